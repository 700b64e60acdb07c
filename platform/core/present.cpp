#include "platform/core/present.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/core/screen.h"

namespace plat::core {
namespace {

// A picture of the screen kept up to date: the visible page's rows as last
// converted, and the colours they went through. Only the rows drawn on since
// (as the drawing reported them) are compared again, and only those that
// differ are converted, so a picture identical to the last one is known to
// be so.
struct Picture {
  Frame frame;
  std::vector<std::uint8_t> rows;  // the page's pixels, width * bpp bytes a row
  int bpp = 0;
  std::array<ColorValue, 256> colours{};
  const void* page = nullptr;  // the page it was taken from
  std::uint64_t taken = 0;     // ScreenChanges() then: rows drawn on since are looked at again
};

constexpr int kAllRows = 1 << 30;
// Changed rows this close together are handed out as one span.
constexpr int kJoinGap = 8;

struct PresentState {
  std::function<void(Frame&)> capture;
  std::function<std::uint64_t()> changes;
  bool explicitMode = false;
  int holds = 0;
  std::uint64_t frames = 0;
  std::function<void()> onFrame;
  // The picture Display showed last (explicit mode) and the live one, which
  // stays as it was at the outermost lock while held.
  Picture kept;
  Picture live;
  std::uint64_t liveChanges = ~std::uint64_t{0};
  std::uint64_t version = 1;
  // Rows that may differ from what TakeChangedRows last handed out.
  std::vector<RowSpan> changed{{0, kAllRows}};
};

PresentState& S() {
  static PresentState state;
  return state;
}

// By default pictures come from the screen model's visible page.
std::uint64_t SourceChanges() { return S().changes ? S().changes() : ScreenChanges(); }

// A picture from a source of the tests' own: taken whole, compared whole.
void RowsChanged(int from, int to) {
  std::vector<RowSpan>& changed = S().changed;
  // Rows come top to bottom within a picture: a row next to the last span
  // (or nearly) extends it, since a few rows more cost less than another copy.
  if (!changed.empty() && from >= changed.back().first && from <= changed.back().second + kJoinGap) {
    changed.back().second = std::max(changed.back().second, to);
    return;
  }
  changed.emplace_back(from, to);
}

// A new picture in every row (another screen, the kept picture shown in
// place of the live one, ...).
void NewPicture() {
  ++S().version;
  RowsChanged(0, kAllRows);
}

bool CaptureFromSource(Picture& into) {
  Frame fresh;
  S().capture(fresh);
  const bool changed = fresh.width != into.frame.width || fresh.height != into.frame.height ||
                       fresh.pixels != into.frame.pixels;
  if (changed) {
    into.frame = std::move(fresh);
    RowsChanged(0, kAllRows);
  }
  into.rows.clear();
  into.bpp = 0;
  return changed;
}

// The visible page into `into`, converting only the rows that differ from
// the ones converted last; true when the picture changed.
bool Capture(Picture& into) {
  if (S().capture) return CaptureFromSource(into);
  const Screen& screen = CurrentScreen();
  const Surface page = screen.open ? SurfaceOf(screen.VisiblePage()) : Surface{};
  if (!page.Valid()) {
    const bool changed = into.frame.width != 0 || into.frame.height != 0 || !into.frame.pixels.empty();
    into = Picture{};
    if (changed) RowsChanged(0, kAllRows);
    return changed;
  }
  std::array<ColorValue, 256> colours{};
  if (page.bpp == 1) {
    // Only the entries the screen shows: an index past them shows as its low bits.
    const unsigned mask = screen.colours >= 256 ? 255u : static_cast<unsigned>(screen.colours - 1);
    for (unsigned i = 0; i < 256; ++i) colours[i] = screen.palette[i & mask] | 0xFF000000u;
  }
  const auto rowBytes = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.bpp);
  const void* pageId = screen.VisiblePage();
  const bool whole = into.frame.width != page.width || into.frame.height != page.height || into.bpp != page.bpp ||
                     (page.bpp == 1 && colours != into.colours);
  // Another page (a page switch, a new screen) is compared in every row.
  const bool anyRow = whole || into.page != pageId;
  const std::uint64_t since = into.taken;
  into.page = pageId;
  into.taken = ScreenChanges();
  if (whole) {
    into.frame.width = page.width;
    into.frame.height = page.height;
    into.frame.pixels.resize(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height));
    into.rows.resize(rowBytes * static_cast<std::size_t>(page.height));
    into.bpp = page.bpp;
    into.colours = colours;
    RowsChanged(0, kAllRows);
  }
  bool changed = whole;
  for (int y = 0; y < page.height; ++y) {
    const std::uint8_t* row = page.Row(y);
    std::uint8_t* seen = into.rows.data() + rowBytes * static_cast<std::size_t>(y);
    if (!whole && ((!anyRow && !RowChangedSince(screen.visible, y, since)) || std::memcmp(row, seen, rowBytes) == 0))
      continue;
    std::memcpy(seen, row, rowBytes);
    std::uint32_t* out = into.frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width);
    if (page.bpp == 1) {
      for (int x = 0; x < page.width; ++x) out[x] = colours[row[x]];
    } else if (page.bpp == 4) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(row);
      for (int x = 0; x < page.width; ++x) out[x] = p[x] | 0xFF000000u;
    } else {
      std::fill(out, out + page.width, 0xFF000000u);  // no 16-bit screens are shown
    }
    RowsChanged(y, y + 1);
    changed = true;
  }
  return changed;
}

}  // namespace

void SetScreenSource(std::function<void(Frame&)> capture, std::function<std::uint64_t()> changes) {
  PresentState& s = S();
  s.capture = std::move(capture);
  s.changes = std::move(changes);
  s.liveChanges = ~std::uint64_t{0};
  NewPicture();
}

void PresentNow() {
  PresentState& s = S();
  // Switching to what Display shows, or a frame unlike the last one, is a
  // new picture for the window; the same frame again is not.
  const bool switched = !s.explicitMode;
  s.explicitMode = true;
  const bool changed = Capture(s.kept);
  if (switched)
    NewPicture();
  else if (changed)
    ++s.version;
  CountFrame();
}

void SetAutomaticPresentation() {
  if (!S().explicitMode) return;
  S().explicitMode = false;
  S().liveChanges = ~std::uint64_t{0};
  NewPicture();
}


void HoldPresentation() {
  PresentState& s = S();
  if (s.holds == 0 && !s.explicitMode) ShownFrame();  // the picture to hold, brought up to date
  ++s.holds;
}

void ReleasePresentation() {
  PresentState& s = S();
  if (s.holds == 0) return;
  if (--s.holds == 0) {
    // The live picture still is the one held: the next look compares the
    // screen with it, and the window shows it again only if they differ.
    s.liveChanges = ~std::uint64_t{0};
    CountFrame();
  }
}

int PresentationHolds() { return S().holds; }

void CountFrame() {
  ++S().frames;
  if (S().onFrame) S().onFrame();
}

void SetFrameHook(std::function<void()> hook) { S().onFrame = std::move(hook); }
std::uint64_t FramesPresented() { return S().frames; }

const Frame& ShownFrame() {
  PresentState& s = S();
  if (s.explicitMode) return s.kept.frame;
  if (s.holds > 0) return s.live.frame;
  const std::uint64_t changes = SourceChanges();
  if (changes != s.liveChanges) {
    if (Capture(s.live)) ++s.version;
    s.liveChanges = changes;
  }
  return s.live.frame;
}

std::uint64_t ShownVersion() {
  ShownFrame();  // brings the live picture up to date when it is the one shown
  return S().version;
}

std::vector<RowSpan> TakeChangedRows() {
  PresentState& s = S();
  const int height = ShownFrame().height;
  std::vector<RowSpan> spans = std::move(s.changed);
  s.changed.clear();
  std::sort(spans.begin(), spans.end());
  std::vector<RowSpan> rows;
  for (auto [from, to] : spans) {
    to = std::min(to, height);
    if (from >= to) continue;
    if (!rows.empty() && from <= rows.back().second + kJoinGap)
      rows.back().second = std::max(rows.back().second, to);
    else
      rows.emplace_back(from, to);
  }
  return rows;
}

void ResetPresentation() {
  auto capture = std::move(S().capture);
  auto changes = std::move(S().changes);
  S() = PresentState{};
  S().capture = std::move(capture);
  S().changes = std::move(changes);
}

}  // namespace plat::core
