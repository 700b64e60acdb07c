// The title, the main menu, the stage choice and the two options.
#include "duel/pictures.h"
#include "duel/screens.h"
#include "duel/sounds.h"
#include "duel/state.h"
#include "platform/v1/graphics.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v1/window.h"

namespace duel {

using namespace plat::v1;

namespace {

// Each picture is loaded in mode 0, so it is matched to the screen palette that is named when it
// is first asked for.
constexpr const char* kTitlePicture = "ZELBORNE/menu/titre.gif";
constexpr const char* kMenuPicture = "ZELBORNE/menu/menu.gif";
constexpr const char* kStagePicture = "ZELBORNE/menu/stage.gif";
constexpr const char* kMusicPicture = "ZELBORNE/menu/music.gif";
constexpr const char* kDisplayPicture = "ZELBORNE/menu/display.gif";

// The small option pictures lie over the menu at this corner.
constexpr int kOptionX = 73, kOptionY = 85;

// Gives the key code that WaitForKey compares against: Digit(3) is '3', code 51.
int Digit(int d) { return '0' + d; }

// Mode 13 and the "menu" palette name must come before any menu picture is loaded. LoadPictureOnce
// matches a mode-0 picture to the palette named at that moment, and reloads it when the name
// differs.
void MenuScreen() {
  ScreenMode(13);
  SetScreenPalette("menu");
}

// Puts the picture into the rectangle from (0,0) to (319,199), which is the whole screen. The
// caller shows it with Display.
void DrawWhole(const char* file) {
  game.currentPicture = LoadPictureOnce(file, 0);
  PutImage(game.currentPicture, 0, 0, 319, 199);
}

// Lays the option picture, at its stored size, over whatever the screen already holds, normally
// the main menu, and shows it at once.
void DrawOption(const char* file) {
  game.currentPicture = LoadPictureOnce(file, 0);
  PutImage(game.currentPicture, kOptionX, kOptionY);
  Display();
}

// A new game starts from the menus: the keys typed there are dropped, so that
// an Escape typed on a menu does not end the fight's first frame.
Screen NewGame() {
  // Each InKey call takes one key off the buffer, so the loop stops once the buffer is empty.
  while (!InKey().empty()) {
  }
  return Screen::RoundSetUp;
}

}  // namespace

// Keys are checked in list order, not in the order they were pressed. If '1' and '2' are both
// held, RunMusicOption's list {2, 1} returns '2'.
int WaitForKey(std::initializer_list<int> keys) {
  Sleep();
  for (int key : keys) {
    if (KeyDown(key)) return key;
  }
  return 0;
}

// With the music option off, the theme loops only across the title's waits and is stopped before
// the main menu. With it on, the theme RunMusicOption started keeps playing.
Screen ShowTitleScreen() {
  MenuScreen();
  DrawWhole(kTitlePicture);
  Display();
  if (!game.musicOn) LoopTheme();
  Sleep(4);
  Display();
  Sleep();
  if (!game.musicOn) StopTheme();
  return Screen::MainMenu;
}

// Loops until one of the seven digits is held. Any other key, or a digit let go before the check,
// gives 0 and waits again without redrawing.
Screen RunMainMenu() {
  MenuScreen();
  ClearScreen();
  DrawWhole(kMenuPicture);
  Display();
  for (;;) {
    switch (WaitForKey({Digit(1), Digit(2), Digit(3), Digit(4), Digit(5), Digit(6), Digit(7)})) {
      case '1':
        // A one-player game always uses the throne stage and level 0, and goes straight to the
        // round set-up.
        game.stageName = StageName::trone;
        game.opponentLevel = 0;
        game.gameMode = GameMode::solo;
        game.sorcererFight = false;
        game.roundTimer = 0;  // runs unshown in a one-player game
        return NewGame();
      case '2':
        // Two players pick the stage next, and the round clock starts at 65.
        game.opponentLevel = 0;
        game.gameMode = GameMode::vs;
        game.roundTimer = 65;
        game.sorcererFight = false;
        return Screen::ChooseStage;
      case '3': return Screen::MusicOption;
      case '4': return Screen::ControlKeys;
      case '5': return Screen::Story;
      case '6': return Screen::Credits;
      case '7': return Screen::Quit;
      default: break;  // wait again, drawing nothing
    }
  }
}

// An unlisted key returns this same screen, so the option picture is drawn again and the wait
// repeats.
Screen ChooseStage() {
  DrawOption(kStagePicture);
  switch (WaitForKey({Digit(1), Digit(2), Digit(6)})) {
    case '1': game.stageName = StageName::plaine; return NewGame();
    case '2': game.stageName = StageName::trone; return NewGame();
    case '6': return Screen::MainMenu;
    default: return Screen::ChooseStage;
  }
}

Screen RunMusicOption() {
  DrawOption(kMusicPicture);
  switch (WaitForKey({Digit(2), Digit(1)})) {
    // The musicOn checks stop the theme from being started twice or stopped when it is not
    // playing. Either choice goes on to the display option.
    case '2':
      if (!game.musicOn) {
        game.musicOn = true;
        LoopTheme();
      }
      return Screen::DisplayOption;
    case '1':
      if (game.musicOn) StopTheme();
      game.musicOn = false;
      game.themeStarted = false;
      return Screen::DisplayOption;
    default: return Screen::MusicOption;
  }
}

// fullscreenSetting records that '1' was last chosen. Choosing '1' again goes straight back to the
// menu. The first switch returns to the title, which sets mode 13 and the menu palette again. '2'
// undoes the setting only if it was set.
Screen RunDisplayOption() {
  DrawOption(kDisplayPicture);
  switch (WaitForKey({Digit(1), Digit(2)})) {
    case '1':
      if (game.fullscreenSetting) return Screen::MainMenu;
      game.fullscreenSetting = true;
      SetFullscreen(0);
      return Screen::Title;
    case '2':
      if (game.fullscreenSetting) {
        SetFullscreen(1);
        game.fullscreenSetting = false;
      }
      return Screen::MainMenu;
    default: return Screen::DisplayOption;
  }
}

}  // namespace duel
