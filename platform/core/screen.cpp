#include "platform/core/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace plat::core {

namespace {

// Never destroyed: the pages stay valid for anything that runs at exit.
Screen& TheScreen() {
  static Screen* screen = new Screen;
  return *screen;
}

std::uint64_t& Changes() {
  static std::uint64_t changes = 0;
  return changes;
}

// When the rows of each page were last drawn on, as ScreenChanges() values:
// per row, for the whole page, and for everything (NoteChange).
struct PageStamps {
  std::vector<std::uint64_t> rows;
  std::uint64_t whole = 0;
};
struct Stamps {
  std::vector<PageStamps> pages;
  std::uint64_t all = 0;
};
// Never destroyed, like the screen: a screen closed at exit still stamps.
// Kept in place rather than on the heap, and holding nothing while no screen
// is open, so that a library with the platform inside it (Dravnoth) leaves
// nothing behind when it is unloaded.
Stamps& TheStamps() {
  alignas(Stamps) static unsigned char place[sizeof(Stamps)];
  static Stamps* stamps = new (place) Stamps;
  return *stamps;
}

// A row stamp for every row of every page of the screen as it is now.
void ResetStamps() {
  const Screen& s = TheScreen();
  Stamps& st = TheStamps();
  if (s.pages.empty()) {
    st.pages = std::vector<PageStamps>();
    return;
  }
  st.pages.assign(s.pages.size(), PageStamps{});
  for (std::size_t i = 0; i < s.pages.size(); ++i)
    st.pages[i].rows.assign(static_cast<std::size_t>(std::max(SurfaceOf(s.pages[i]).height, 0)), 0);
}

// The page's stamps, or null when `target` is not one of the screen's pages.
PageStamps* StampsOf(const void* target) {
  const Screen& s = TheScreen();
  Stamps& st = TheStamps();
  for (std::size_t i = 0; i < s.pages.size(); ++i) {
    if (s.pages[i] != target) continue;
    if (st.pages.size() != s.pages.size()) {
      // Pages the stamps do not know: every row of them counts as changed.
      ResetStamps();
      st.all = ++Changes();
    }
    return &st.pages[i];
  }
  return nullptr;
}

std::function<DesktopSize()>& DesktopQuery() {
  static std::function<DesktopSize()> query;
  return query;
}

void FreePages(Screen& s) {
  if (s.ownsPages)
    for (ImageBuffer* p : s.pages) DestroyImage(p);
  s.pages.clear();
}

}  // namespace

const Screen& CurrentScreen() { return TheScreen(); }
Screen& MutableScreen() { return TheScreen(); }

bool OpenScreen(const ScreenSpec& spec) {
  CloseScreen();
  Screen& s = TheScreen();
  const int pageCount = spec.pages < 1 ? 1 : spec.pages;
  std::vector<ImageBuffer*> pages;
  for (int i = 0; i < pageCount; ++i) {
    ImageBuffer* page = CreateImage(spec.width, spec.height, spec.bytesPerPixel, 0);
    if (page == nullptr) {
      for (ImageBuffer* p : pages) DestroyImage(p);
      NoteChange();
      return false;
    }
    pages.push_back(page);
  }
  s.open = true;
  s.mode = spec.mode;
  s.width = spec.width;
  s.height = spec.height;
  s.bytesPerPixel = spec.bytesPerPixel;
  s.colours = spec.colours;
  s.pages = std::move(pages);
  s.ownsPages = true;
  s.work = s.visible = 0;
  s.palette = DefaultPalette(spec.scaling);
  s.window = spec.window;
  s.cellHeight = spec.cellHeight;
  ResetStamps();
  NoteChange();
  return true;
}

bool AdoptScreen(ImageBuffer* image, int mode, int cellHeight, WindowKind window) {
  const Surface surf = SurfaceOf(image);
  if (!surf.Valid()) return false;
  CloseScreen();
  Screen& s = TheScreen();
  s.open = true;
  s.mode = mode;
  s.width = surf.width;
  s.height = surf.height;
  s.bytesPerPixel = surf.bpp;
  s.colours = 256;
  s.pages = {image};
  s.ownsPages = false;
  s.work = s.visible = 0;
  s.palette = DefaultPalette(PaletteScaling::Rounded);
  s.window = window;
  s.cellHeight = cellHeight;
  ResetStamps();
  NoteChange();
  return true;
}

void CloseScreen() {
  Screen& s = TheScreen();
  FreePages(s);
  s = Screen{};
  ResetStamps();
  NoteChange();
}

void SetPages(int work, int visible) {
  Screen& s = TheScreen();
  const int n = static_cast<int>(s.pages.size());
  if (work >= 0 && work < n) s.work = work;
  if (visible >= 0 && visible < n) s.visible = visible;
  NoteChange();
}

std::uint64_t ScreenChanges() { return Changes(); }

void NoteChange() { TheStamps().all = ++Changes(); }

void NoteDrawn(const void* target) {
  if (PageStamps* page = StampsOf(target)) page->whole = ++Changes();
}

void NoteRowsDrawn(const void* target, long long top, long long bottom) {
  PageStamps* page = StampsOf(target);
  if (page == nullptr) return;
  const std::uint64_t now = ++Changes();
  const long long from = std::max(top, 0LL), to = std::min(bottom, static_cast<long long>(page->rows.size()));
  for (long long y = from; y < to; ++y) page->rows[static_cast<std::size_t>(y)] = now;
}

bool RowChangedSince(int page, int y, std::uint64_t since) {
  const Stamps& st = TheStamps();
  if (st.all > since) return true;
  if (page < 0 || static_cast<std::size_t>(page) >= st.pages.size()) return true;
  const PageStamps& p = st.pages[static_cast<std::size_t>(page)];
  if (p.whole > since) return true;
  return y < 0 || static_cast<std::size_t>(y) >= p.rows.size() || p.rows[static_cast<std::size_t>(y)] > since;
}

void RgbOf(const ImageBuffer* page, std::vector<std::uint32_t>& out) {
  const Surface surf = SurfaceOf(page);
  out.clear();
  if (!surf.Valid()) return;
  const Screen& s = TheScreen();
  out.resize(static_cast<size_t>(surf.width) * static_cast<size_t>(surf.height));
  std::uint32_t* dst = out.data();
  for (int y = 0; y < surf.height; ++y) {
    const std::uint8_t* row = surf.Row(y);
    if (surf.bpp == 1) {
      const ColorValue mask = s.colours >= 256 ? 255 : static_cast<ColorValue>(s.colours - 1);
      for (int x = 0; x < surf.width; ++x) *dst++ = s.palette[row[x] & mask] | 0xFF000000u;
    } else if (surf.bpp == 4) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(row);
      for (int x = 0; x < surf.width; ++x) *dst++ = p[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < surf.width; ++x) *dst++ = 0xFF000000u;
    }
  }
}

void VisibleRgb(std::vector<std::uint32_t>& out) { RgbOf(TheScreen().VisiblePage(), out); }

void SetDesktopQuery(std::function<DesktopSize()> query) { DesktopQuery() = std::move(query); }

DesktopSize Desktop() {
  if (DesktopQuery()) return DesktopQuery()();
  DesktopSize d{1024, 768, 32};
  if (const char* env = std::getenv("SUITE_DESKTOP")) {
    int w = 0, h = 0;
    if (std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      d.width = w;
      d.height = h;
    }
  }
  return d;
}

}  // namespace plat::core
