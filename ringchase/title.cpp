/*
 * Runs the title screen and the splash screen. TitleScreen waits through two short pauses that
 * only Escape cuts short, draws the heading, the mode box, the start line, the three thumbnails in
 * XOR and the catch-rule options, then calls TitlePass until a button is pressed below the start
 * line or Escape is down. Each pass reads the mouse into player.mouse[0] and redraws only when the
 * pointer or buttons changed or key 1 or W is held; TitlePassState carries that redraw one pass
 * further and reports Escape back. Mode clicks, the cursor and inertia switches and catch-rule
 * clicks (through OptionsClick) are all applied inside that redraw.
 */
#include "ringchase/title.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ringchase/player.h"
#include "platform/v2/graphics.h"
#include "platform/v2/input.h"
#include "platform/v2/text.h"
#include "platform/v2/timing.h"

namespace ringchase {
namespace {

constexpr plat::ScanCode kEscape = 1;
constexpr plat::ScanCode kKeyOne = 2;
constexpr plat::ScanCode kKeyW = 17;
constexpr ColorValue kOptionColor = 0xFFA0BEFA;
constexpr ColorValue kModeColor = 0xFFE1E196;

struct CatchRule {
  const char* label;
  float factor;
};
// The index here is setup.catchIndex and the option's row on screen; the factor is copied into
// setup.catchFactor.
constexpr std::array<CatchRule, 3> kCatchRules = {{{"touch", 1.0f}, {"2hand touch", 0.9f}, {"tackle", 0.8f}}};

void DrawModeName(const ScreenGeometry& geometry, const GameSetup& setup) {
  plat::v2::DrawText(geometry.centerX - 60, 16, "GAME MODE:" + setup.modes[setup.mode].name, kModeColor);
}

// With centreY 240 the line sits at y = 168; TitlePass starts the game only for a button pressed
// below it.
double StartLineY(const ScreenGeometry& geometry) { return 0.7 * geometry.centerY; }

// The title's opening pauses, which keys do not cut short; Escape ends them
// (true), so that the game can be left from its first frame.
bool PauseUnlessEscape(int milliseconds) {
  // Escape is polled every 10 ms; the last slice is shortened, so 205 ms waits 20 x 10 ms and then
  // 5 ms.
  constexpr int kStep = 10;
  for (int waited = 0; waited < milliseconds; waited += kStep) {
    if (plat::v2::KeyDown(kEscape)) return true;
    plat::v2::SleepUninterrupted(std::min(kStep, milliseconds - waited));
  }
  // A check after the last sleep catches Escape pressed during it.
  return plat::v2::KeyDown(kEscape) != 0;
}

}  // namespace

bool TitleScreen(Player& player, const ScreenGeometry& geometry, const Gallery& gallery, GameSetup& setup) {
  using namespace plat::v2;
  const int cx = geometry.centerX, width = geometry.width, height = geometry.height;
  if (PauseUnlessEscape(200)) return true;
  ClearScreen();
  SetMouse(cx, geometry.centerY, 0);
  DrawText(cx - 36, 0, "skarnwell", 0xFFA0BEFA);
  DrawText(cx - 196, 8, "collect and escape with as many rings as possible", 0xFF96FA96);
  if (PauseUnlessEscape(500)) return true;

  DrawLine(1, 30, width - 1, 50, 0xFFFF0000, plat::v2::LineKind::Box);
  DrawModeName(geometry, setup);
  SetColor(0xFF969696);
  Locate(5, 14);
  PrintString("use the mouse buttons inside the box to change game mode");
  DrawLine(0, StartLineY(geometry), width, StartLineY(geometry), 0xFF00FA00);
  Locate(33, 28);
  SetColor(0xFFFFFFFF);
  PrintString("start");
  DrawText(168, 288, "left mouse button to continue, rmb for splashscreen", 0xFFC89696);
  // Thumbnails go side by side from two thirds of the screen's height down, at x = 0, width / 3
  // and 2 x width / 3.
  for (int i = 0; i <= 2; ++i) PutImage(Cint(width * i / 3.0), Cint(height * 2 / 3.0), gallery.thumbnails[i], PutModeXor);
  for (int i = 0; i <= 2; ++i) DrawOption(geometry, i);
  ClearOptionMarks(geometry);
  DrawOption(geometry, setup.catchIndex);

  TitlePassState state;
  // Each pass sleeps 20 ms, so this loop does not spin.
  while (!TitlePass(player, geometry, setup, state)) {
  }
  return state.escape;
}

bool TitlePass(Player& player, const ScreenGeometry& geometry, GameSetup& setup, TitlePassState& state) {
  using namespace plat::v2;
  MouseSample& m = player.mouse[0];
  MouseSample reading;
  int wheel = 0;
  GetMouse(reading.x, reading.y, wheel, reading.buttons);
  const bool keyOne = KeyDown(kKeyOne) != 0;
  const bool keyW = KeyDown(kKeyW) != 0;
  // Compared against the previous pass's sample in mouse[0], before it is overwritten.
  const bool repeat = reading.x == m.x && reading.y == m.y && reading.buttons == m.buttons;
  const bool draw = state.mustDraw || keyOne || keyW || !repeat;
  // Remembering a held key makes the pass after its release draw once more, even with a still
  // pointer.
  state.mustDraw = keyOne || keyW;

  // The cursor is erased at the old point before the sample is replaced, then drawn at the new
  // one.
  if (draw) DrawCursor(player, 0xFF000000, 0);
  m.x = reading.x;
  m.y = reading.y;
  m.buttons = reading.buttons;
  if (draw) {
    DrawCursor(player, 0xFFFFFFFF, 0);
    // Only buttons 1, 2 or 4 alone change the mode; any other combination still clears and redraws
    // the same name.
    if (m.y < 50 && m.buttons != 0) {
      if (m.buttons == 1) setup.mode = kModeEscape;
      if (m.buttons == 2) setup.mode = kModeMaxRun;
      if (m.buttons == 4) setup.mode = kModeSurvival;
      // "GAME MODE:" is 80 pixels wide from centreX - 60, so the name begins at centreX + 20; this
      // black box clears 64 pixels of it.
      DrawLine(geometry.centerX + 20, 16, geometry.centerX + 84, 24, 0xFF000000, LineKind::FilledBox);
      DrawModeName(geometry, setup);
    }
    Locate(17, 20);
    PrintString("press 1 for cursor");
    if (keyOne) {
      // Bitwise not switches between 0 and -1; every drawing pass with the key held switches it
      // again.
      setup.showCursor = static_cast<std::int8_t>(~setup.showCursor);
      Locate(19, 20);
      PrintByte(setup.showCursor);
    }
    if (keyW) {
      player.inertia = static_cast<std::int8_t>(~player.inertia);
      Locate(5, 2);
      // The colour stays set, so later prints such as the help line come out in it.
      SetColor(0xFF787832);
      PrintByte(player.inertia, PrintEnd::Zone);
      PrintString("inertia");
    }
    OptionsClick(player, setup, geometry);
  }
  Sleep(20);
  state.escape = KeyDown(kEscape) != 0;
  // Escape is read after the sleep, and any button below the start line ends the title too.
  return (m.buttons != 0 && m.y > StartLineY(geometry)) || state.escape;
}

void OptionsClick(const Player& player, GameSetup& setup, const ScreenGeometry& geometry) {
  const MouseSample& m = player.mouse[0];
  if (m.buttons != 0) {
    // Rows lie at centreY / 2 + 10 i; with centreY 240 they are 120, 130 and 140, and y = 135,
    // exactly 5 from two rows, matches neither.
    const double row = geometry.centerY * 0.5;
    for (int i = 0; i <= 2; ++i) {
      if (std::abs(m.y - row - 10 * i) < 5) {
        setup.catchFactor = kCatchRules[i].factor;
        setup.catchIndex = static_cast<std::uint8_t>(i);
      }
    }
  }
  // Marks are redrawn on every call, click or not.
  ClearOptionMarks(geometry);
  DrawOption(geometry, setup.catchIndex);
}

void ClearOptionMarks(const ScreenGeometry& geometry) {
  for (int i = 0; i <= 2; ++i)
    plat::v2::DrawCircle(geometry.centerX - 20, geometry.centerY * 0.5 + 10 * i, 4, 0xFF000000, true);
}

void DrawOption(const ScreenGeometry& geometry, int index) {
  plat::v2::DrawCircle(geometry.centerX - 20, geometry.centerY * 0.5 + 10 * index, 5, kOptionColor, true);
  plat::v2::DrawText(geometry.centerX - 120, Cint(geometry.centerY * 0.5 + 6 * index), kCatchRules[index].label,
                     kOptionColor);
}

// Clears the screen, prints three credit lines on row 1, leaves the text cursor on row 3 and holds
// for 5.5 seconds.
void SplashScreen() {
  using namespace plat::v2;
  ClearScreen();
  SetColor(0xFFC89696);
  Locate(1, 1);
  PrintString("Vellichord");
  SetColor(0xFF787832);
  Locate(1, 12);
  PrintString("Tamsort' Quillane v1.0");
  SetColor(0xFF96FA96);
  Locate(1, 35);
  PrintString("by Amberlit Quarreler");
  Locate(3, 1);
  Sleep(5500);
}

}  // namespace ringchase
