/*
 * Runs the game as a chain of screens. StartUp sets mode 13, the menu palette, the window and the
 * settings. Then each RunScreen call hands back the next screen, starting from the title. The
 * round set-up resets the round and loads the stage, and a fight runs frames until RunFrame asks
 * for a new round or the menu.
 */
#include "duel/program.h"

#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel/round_setup.h"
#include "duel/state.h"
#include "platform/v1/end.h"
#include "platform/v1/graphics.h"
#include "platform/v1/window.h"

namespace duel {

using namespace plat::v1;

namespace {

// Frames until one hands the fight over to the round set-up or the menu.
Screen RunFight() {
  for (;;) {
    // NextFrame keeps the loop going, and each of the other two results leaves the fight.
    switch (RunFrame()) {
      case FrameEnd::NextFrame: break;
      case FrameEnd::NewRound: return Screen::RoundSetUp;
      case FrameEnd::MainMenu: return Screen::MainMenu;
    }
  }
}

}  // namespace

void StartUp() {
  ScreenMode(13);
  SetScreenPalette("menu");
  SetWindowTitle("GORTHAVEX ZELBORNE");
  // The icon is loaded after the "menu" name is set, so it is matched to the menu palette and
  // cached under it.
  SetWindowIcon(LoadPictureOnce("ZELBORNE/menu/icone.gif", 0));
  game.fullscreenSetting = false;
  game.musicOn = false;
  game.themeStarted = false;
  // Scores are cleared only here. ResetRound leaves them, so they carry over from one round and
  // one game to the next.
  game.a.score = game.b.score = 0;
}

Screen RunScreen(Screen screen) {
  switch (screen) {
    case Screen::Title: return ShowTitleScreen();
    case Screen::MainMenu: return RunMainMenu();
    case Screen::ChooseStage: return ChooseStage();
    case Screen::MusicOption: return RunMusicOption();
    case Screen::DisplayOption: return RunDisplayOption();
    case Screen::Credits: return ShowCredits();
    case Screen::ControlKeys: return ShowControlKeys();
    case Screen::MovingControls: return ShowMovingControls();
    case Screen::FightingControls: return ShowFightingControls();
    case Screen::Story: return ShowStory();
    case Screen::Quit: EndProgramAfterKey();
    case Screen::RoundSetUp:
      // The reset must come first. LoadStage then renames the screen palette after the stage.
      ResetRound();
      LoadStage();
      return Screen::Fight;
    case Screen::Fight: return RunFight();
  }
  return Screen::MainMenu;
}

void DuelMain() {
  StartUp();
  Screen screen = Screen::Title;
  for (;;) {
    screen = RunScreen(screen);
  }
}

}  // namespace duel
