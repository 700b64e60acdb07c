/*
 * Builds the duel test helpers on a headless harness session. DuelSession puts the global game
 * back to its start values and tidies the sound trace. The round helpers set up a stage and set
 * the held keys by dropping focus and replaying key presses. The screen checks compare the work
 * page's palette indices, or a presented frame's colours, with a picture or with text in the
 * built-in 8×8 font. StartBout builds on StartRound and HoldKeys, and RunFrames releases its keys
 * after the first frame, so they are held for exactly one frame.
 */
#include "duel_testing.h"

#include "duel/frame.h"
#include "duel/round_setup.h"
#include "platform/core/input.h"
#include "platform/core/keys.h"
#include "platform/core/font.h"
#include "platform/core/image.h"
#include "platform/core/screen.h"
#include "platform/v1/images.h"

namespace duel::testing {

namespace {

// Each pixel of the cells, glyph pixel or not, to the test.
template <typename PixelMatches>
bool TextMatches(int row, int column, std::string_view text, PixelMatches matches) {
  // Rows and columns are 1-based 8×8 cells; for example, the second character at row 2, column 3
  // starts at x0 = (3 - 1 + 1) * 8 = 24 and y0 = 8.
  const plat::core::Font* font = plat::core::BuiltinFont(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* glyph = font->Glyph(static_cast<unsigned char>(text[i]));
    const int x0 = (column - 1 + static_cast<int>(i)) * 8;
    const int y0 = (row - 1) * 8;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Each glyph byte is one pixel row with the leftmost pixel in the top bit, hence 0x80 >>
        // x; the test is handed both glyph and background pixels, so a stray pixel of the colour
        // also fails.
        if (!matches(x0 + x, y0 + y, (glyph[y] & (0x80 >> x)) != 0)) return false;
      }
    }
  }
  return true;
}

}  // namespace

// Resets the global game so that no test sees the state left by an earlier one.
DuelSession::DuelSession() { game = Game{}; }

int DuelSession::Run(const std::function<void()>& code) { return session_.Run(code); }

std::vector<std::string> DuelSession::Sounds() const {
  std::vector<std::string> out;
  // Cuts off the handle part after " -> " and any " (cannot open)" note, and turns every loop or
  // stop line into the bare word, so tests can match fixed strings.
  for (std::string s : session_.TraceOf("sound")) {
    if (auto arrow = s.find(" -> "); arrow != std::string::npos) s.erase(arrow);
    if (auto cannot = s.find(" (cannot open)"); cannot != std::string::npos) s.erase(cannot);
    if (s.rfind("loop", 0) == 0) s = "loop";
    if (s.rfind("stop", 0) == 0) s = "stop";
    out.push_back(s);
  }
  return out;
}

void StartRound(GameMode mode, StageName stage) {
  game.gameMode = mode;
  game.stageName = stage;
  // Only the two-player mode gets a round timer of 65; ResetRound runs before LoadStage.
  game.roundTimer = mode == GameMode::vs ? 65 : 0;
  ResetRound();
  LoadStage();
}

void HoldKeys(const std::vector<std::string_view>& keys) {
  // Losing focus first lets go of every key and the typed keys are cleared, so afterwards exactly
  // the listed keys are down, each looked up by its script name.
  plat::core::InputFocusLost();
  plat::core::ClearTypedKeys();
  for (std::string_view k : keys) plat::core::KeyEvent(*plat::core::KeyByName(k), true);
}

void StartBout(int posA, int posB, GameMode mode) {
  StartRound(mode, StageName::trone);
  game.entrance = false;
  game.a.pos = posA;
  game.b.pos = posB;
  HoldKeys({});
  RunFrame();  // both stand
}

std::vector<Snapshot> RunFrames(int count, std::initializer_list<std::string_view> firstFrameKeys) {
  std::vector<Snapshot> out;
  HoldKeys(std::vector<std::string_view>(firstFrameKeys));
  for (int i = 0; i < count; ++i) {
    // Stops at the first frame that does not end in NextFrame, so fewer than count snapshots can
    // come back.
    if (RunFrame() != FrameEnd::NextFrame) break;
    if (i == 0) HoldKeys({});
    out.push_back({game.frameCounter, game.a, game.b, game.orientation});
  }
  return out;
}

int ScreenIndex(int x, int y) {
  const plat::core::Surface s = plat::core::SurfaceOf(plat::core::CurrentScreen().WorkPage());
  return s.Row(y)[x];
}

bool ScreenShowsText(int row, int column, std::string_view text, int colour) {
  return TextMatches(row, column, text,
                     [&](int x, int y, bool glyph) { return (ScreenIndex(x, y) == colour) == glyph; });
}

bool PictureDrawnAt(plat::ImageHandle picture, int x, int y) {
  const plat::v1::detail::ImageRecord* r = plat::v1::detail::Find(picture);
  if (r == nullptr) return false;
  const plat::core::Surface s = plat::core::SurfaceOf(r->buffer);
  int seen = 0;
  for (int py = 0; py < s.height; ++py) {
    for (int px = 0; px < s.width; ++px) {
      const int sx = x + px, sy = y + py;
      // Only the 320×200 screen is compared: off-screen and transparent pixels are skipped, and
      // seen > 0 means a picture that is wholly off-screen or transparent counts as not drawn.
      if (sx < 0 || sy < 0 || sx >= 320 || sy >= 200) continue;
      const int i = s.Row(py)[px];
      if (i == r->transparent) continue;
      if (ScreenIndex(sx, sy) != i) return false;
      ++seen;
    }
  }
  return seen > 0;
}

bool CellFilled(int row, int column, int colour) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (ScreenIndex((column - 1) * 8 + x, (row - 1) * 8 + y) != colour) return false;
    }
  }
  return true;
}

bool FrameShowsText(const plat::core::Frame& frame, int row, int column, std::string_view text,
                    std::uint32_t rgb) {
  // The frame pixel's top byte is forced to 0xFF before comparing, so rgb must carry 0xFF in its
  // top byte for any pixel to match.
  return TextMatches(row, column, text,
                     [&](int x, int y, bool glyph) { return ((frame.At(x, y) | 0xFF000000u) == rgb) == glyph; });
}

}  // namespace duel::testing
