// The screens outside a fight, driven by scripted keys on the virtual clock:
// which screen follows which, the theme, the options, the texts and the quit
// prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duel/program.h"
#include "duel/texts.h"
#include "duel_testing.h"
#include "platform/core/window.h"
#include "platform/v1/input.h"

namespace duel {
namespace {

using testing::DuelSession;

// Each key a second after the one before, from t = 1.
void TypeKeys(DuelSession& run, const std::vector<std::string>& keys) {
  double t = 1;
  for (const std::string& k : keys) run.Input().At(t++).Key(k);
}

// The screens that follow `start` until a fight is about to begin or `count`
// screens have been shown.
std::vector<Screen> Walk(DuelSession& run, Screen start, size_t count) {
  std::vector<Screen> seen;
  run.Run([&] {
    StartUp();
    Screen s = start;
    while (seen.size() < count && s != Screen::RoundSetUp) {
      s = RunScreen(s);
      seen.push_back(s);
    }
  });
  return seen;
}

struct FlowCase {
  const char* name;
  Screen start;
  std::vector<std::string> keys;
  std::vector<Screen> screens;
  std::vector<std::string> sounds;
};

using S = Screen;
const std::string kOpen = "open ZELBORNE/sound/theme.ogg";

class ScreenFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ScreenFlow, KeysLeadFromScreenToScreen) {
  const FlowCase& c = GetParam();
  DuelSession run;
  TypeKeys(run, c.keys);
  EXPECT_EQ(Walk(run, c.start, c.screens.size()), c.screens);
  EXPECT_EQ(run.Sounds(), c.sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Duel, ScreenFlow,
    ::testing::Values(
        // An unlisted key on the main menu is ignored; the listed ones lead on.
        FlowCase{"MenuIgnoresOtherKeys", S::MainMenu, {"8", "x", "3"}, {S::MusicOption}, {}},
        FlowCase{"MenuToStory", S::MainMenu, {"5", "x", "Enter"}, {S::Story, S::Story, S::MainMenu}, {}},
        FlowCase{"Controls",
                 S::MainMenu,
                 {"4", "x", "Enter", "Space", "Enter", "Enter"},
                 {S::ControlKeys, S::ControlKeys, S::MovingControls, S::MovingControls, S::FightingControls,
                  S::MainMenu},
                 {}},
        FlowCase{"StageChoiceBackToMenu", S::MainMenu, {"2", "x", "6"}, {S::ChooseStage, S::ChooseStage, S::MainMenu},
                 {}},
        FlowCase{"StageChoiceStartsRound", S::MainMenu, {"2", "1"}, {S::ChooseStage, S::RoundSetUp}, {}},
        FlowCase{"OnePlayer", S::MainMenu, {"1"}, {S::RoundSetUp}, {}},
        FlowCase{"QuitKey", S::MainMenu, {"7"}, {S::Quit}, {}},
        // The credits start the theme once; redrawing on another key does not
        // restart it, Enter stops it.
        FlowCase{"CreditsTheme",
                 S::MainMenu,
                 {"6", "x", "y", "Enter"},
                 {S::Credits, S::Credits, S::Credits, S::MainMenu},
                 {kOpen, "loop", "stop"}},
        // Music on: the theme plays through the credits untouched; off again stops it.
        FlowCase{"MusicOnThroughCredits",
                 S::MainMenu,
                 {"3", "x", "2", "2", "6", "x", "Enter", "3", "1", "2"},
                 {S::MusicOption, S::MusicOption, S::DisplayOption, S::MainMenu, S::Credits, S::Credits, S::MainMenu,
                  S::MusicOption, S::DisplayOption, S::MainMenu},
                 {kOpen, "loop", "stop"}},
        // Music off while it is off touches nothing.
        FlowCase{"MusicOffWhileOff", S::MainMenu, {"3", "1", "2"}, {S::MusicOption, S::DisplayOption, S::MainMenu},
                 {}},
        // Full screen shows the title again, with the theme; asking for it
        // again goes to the menu; the window comes back to the menu.
        FlowCase{"DisplayModes",
                 S::MainMenu,
                 {"3", "1", "1", "x", "y", "3", "1", "1", "3", "1", "2"},
                 {S::MusicOption, S::DisplayOption, S::Title, S::MainMenu, S::MusicOption, S::DisplayOption,
                  S::MainMenu, S::MusicOption, S::DisplayOption, S::MainMenu},
                 {kOpen, "loop", "stop"}}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

TEST(DuelScreens, MenuKeysSetTheGame) {
  struct Case {
    std::vector<std::string> keys;
    GameMode mode;
    StageName stage;
    int timer;
  };
  for (const Case& c : {Case{{"1"}, GameMode::solo, StageName::trone, 0},
                        Case{{"2", "1"}, GameMode::vs, StageName::plaine, 65},
                        Case{{"2", "2"}, GameMode::vs, StageName::trone, 65}}) {
    DuelSession run;
    game.opponentLevel = 5;
    game.sorcererFight = true;
    game.roundTimer = 33;
    TypeKeys(run, c.keys);
    Walk(run, Screen::MainMenu, 5);
    EXPECT_EQ(game.gameMode, c.mode);
    EXPECT_EQ(game.stageName, c.stage);
    EXPECT_EQ(game.roundTimer, c.timer);
    EXPECT_EQ(game.opponentLevel, 0);
    EXPECT_FALSE(game.sorcererFight);
  }
}

TEST(DuelScreens, FullScreenFollowsTheDisplayOption) {
  DuelSession run;
  TypeKeys(run, {"1", "1", "x", "y", "3", "1", "2"});
  std::vector<bool> fullscreen;
  run.Run([&] {
    StartUp();
    Screen s = Screen::MusicOption;
    for (int i = 0; i < 6; ++i) {
      s = RunScreen(s);
      fullscreen.push_back(plat::core::Window().fullscreen);
    }
  });
  EXPECT_EQ(fullscreen, (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_FALSE(game.fullscreenSetting);
}

TEST(DuelScreens, TitleWaitsFourSecondsThenForAKey) {
  struct Case {
    std::vector<double> keys;
    double themeStopsAt;
  };
  // A key during the four seconds cuts them short, and one more key is awaited.
  for (const Case& c : {Case{{1, 2}, 2}, Case{{6}, 6}}) {
    DuelSession run;
    for (double t : c.keys) run.Input().At(t).Key("x");
    EXPECT_EQ(Walk(run, Screen::Title, 1), std::vector<Screen>{Screen::MainMenu});
    EXPECT_EQ(run.Sounds(), (std::vector<std::string>{kOpen, "loop", "stop"}));
    const auto& trace = run.Session().Trace();
    auto stop = std::find_if(trace.begin(), trace.end(), [](const auto& e) { return e.text.rfind("stop", 0) == 0; });
    ASSERT_NE(stop, trace.end());
    EXPECT_NEAR(stop->time, c.themeStopsAt, 0.01);
  }
}

// The key that leaves the title acts there only: the main menu then waits
// for a key of its own, whichever key left the title.
TEST(DuelScreens, TheKeyThatLeftTheTitleDoesNotActOnTheMenu) {
  for (const char* key : {"Enter", "1", "2", "7"}) {
    DuelSession run;
    run.Input().At(5).Key(key).At(7).Key("x").At(9).Key("3");
    EXPECT_EQ(Walk(run, Screen::Title, 2), (std::vector<Screen>{Screen::MainMenu, Screen::MusicOption})) << key;
  }
}

// A key pressed on a screen and held as the focus goes acts there alone:
// let go away from the window, or held on through the return (the
// keyboard's repeats after it are no press), it ends no wait of the screens
// after it; a tap complete before the loss counts as ever. The keys typed
// after the return (6 at 4 s, 3 at 5 s) lead on as usual.
TEST(DuelScreens, AKeyHeldIntoAFocusLossActsOnNoScreenAfterTheReturn) {
  // Pressed at 1 s, the focus lost at 1.5 s.
  const auto held = [](const std::string& key, bool heldOn) {
    std::string lines = "at 1 press " + key + "\nat 1.5 focus-lost\n";
    if (!heldOn) return lines + "at 2 release " + key + "\n";
    for (double t = 2.2; t < 2.6; t += 0.04) lines += "at " + std::to_string(t) + " repeat " + key + "\n";
    return lines + "at 2.8 release " + key + "\n";
  };
  struct Case {
    const char* what;
    Screen start;
    std::string keys;
    std::vector<Screen> screens;
  };
  const Case cases[] = {
      {"a menu key let go away", S::MainMenu, held("2", false), {S::ChooseStage, S::MainMenu, S::MusicOption}},
      {"a menu key held on", S::MainMenu, held("2", true), {S::ChooseStage, S::MainMenu, S::MusicOption}},
      {"a menu key tapped before the loss", S::MainMenu, "at 1 key 2 0\nat 1 focus-lost\n",
       {S::ChooseStage, S::MainMenu, S::MusicOption}},
      {"Alt held on", S::MainMenu, held("Alt", true), {S::Credits, S::Credits}},
      {"the key that cut the title's seconds, held on", S::Title, held("x", true), {S::MainMenu, S::MusicOption}},
  };
  for (const Case& c : cases) {
    DuelSession run;
    ASSERT_EQ(run.Session().AddScript(c.keys + "at 4 key 6\nat 5 key 3\n"), "");
    EXPECT_EQ(Walk(run, c.start, c.screens.size()), c.screens) << c.what;
  }
}

// Taps typed in one instant, faster than the menus are drawn, move the menus
// one step each, in the order typed.
TEST(DuelScreens, EachTapOfABurstMovesOneMenuStep) {
  DuelSession run;
  run.Input().At(5).Key("Enter");
  for (int pair = 0; pair < 10; ++pair) run.Input().At(6).Key("2", 0).At(6).Key("6", 0);
  std::vector<Screen> expected{Screen::MainMenu};
  for (int pair = 0; pair < 10; ++pair) {
    expected.push_back(Screen::ChooseStage);
    expected.push_back(Screen::MainMenu);
  }
  EXPECT_EQ(Walk(run, Screen::Title, expected.size()), expected);
}

// A macro's "2 6" pairs (xdotool key --delay 0) as a real window gets them:
// the 6 may come in with the 2 that ends the main menu's wait, and its release
// a moment later, while the stage choice is drawn or as it looks at the keys.
// Every pair picks its entry and then one in the menu after it.
TEST(DuelScreens, AMacrosPairsMoveTwoMenuStepsWhateverTheirOrder) {
  struct Case {
    const char* what;
    double releaseSix, pressSix, releaseTwo;  // after the 2's press
  };
  const Case cases[] = {
      {"all in one instant", 0, 0, 0},
      {"the 6 let go a moment later", 0.00015, 0, 0},
      {"the 6 let go 0.3 ms later", 0.0003, 0, 0},
      {"the 6 let go 10 ms later", 0.01, 0, 0},
      {"the 6 let go 40 ms later", 0.04, 0, 0},
      {"a tenth of a millisecond apart", 0.0003, 0.0002, 0.0001},
      {"a millisecond apart", 0.003, 0.002, 0.001},
  };
  for (const Case& c : cases) {
    DuelSession run;
    std::string script = "at 5 key Enter\n";
    for (double t : {6.0, 6.3, 6.6}) {
      const auto at = [t](double after) { return "at " + std::to_string(t + after); };
      script += at(0) + " press 2\n" + at(c.releaseTwo) + " release 2\n";
      script += at(c.pressSix) + " press 6\n" + at(c.releaseSix) + " release 6\n";
    }
    ASSERT_EQ(run.Session().AddScript(script), "");
    std::vector<Screen> expected{Screen::MainMenu};
    for (int pair = 0; pair < 3; ++pair) {
      expected.push_back(Screen::ChooseStage);
      expected.push_back(Screen::MainMenu);
    }
    EXPECT_EQ(Walk(run, Screen::Title, expected.size()), expected) << c.what;
  }
}

TEST(DuelScreens, PagesShowTheirTexts) {
  const std::uint32_t white = 0xFFFFFFFFu;
  struct Case {
    Screen screen;
    int row, column;
    std::string text;
  };
  for (const Case& c : {Case{Screen::Credits, 1, 21, CentredCredit("GORTHAVEX")},
                        Case{Screen::Credits, 24, 1, "ZB edition"},
                        Case{Screen::ControlKeys, 12, 25, "UP.............\x18"},
                        Case{Screen::ControlKeys, 22, 10, "GOTO MENU..........ENTER"},
                        // The gamepad lines as readable as the keys above them.
                        Case{Screen::ControlKeys, 18, 1, " or GAMEPAD 1"},
                        Case{Screen::ControlKeys, 18, 25, " or GAMEPAD 2"},
                        Case{Screen::MovingControls, 21, 18, "crouch"},
                        Case{Screen::FightingControls, 3, 13, "(with attack key)"},
                        Case{Screen::Story, 23, 1, "Only your blade can tell."}}) {
    DuelSession run;
    TypeKeys(run, {"x"});
    Walk(run, c.screen, 1);
    EXPECT_TRUE(testing::FrameShowsText(run.Session().Shown(), c.row, c.column, c.text, white)) << c.text;
  }
}

TEST(DuelScreens, CreditRowsAreCentredInTwentyColumns) {
  EXPECT_EQ(CentredCredit("2026"), "        2026        ");
  EXPECT_EQ(CentredCredit("GORTHAVEX"), "     GORTHAVEX      ");  // the odd blank on the right
  EXPECT_EQ(CentredCredit(""), std::string(20, ' '));
  EXPECT_EQ(CreditRows().size(), 23u);
  for (std::string_view row : CreditRows()) EXPECT_LE(row.size(), 20u);
  for (const TextAt& t : StoryRows()) EXPECT_LE(t.text.size(), 40u);
}

// The whole program: "7" shows the prompt on the last row; keys typed before
// it do not end the program, the next one does, with status 0.
TEST(DuelProgram, QuitShowsThePromptAndEndsOnTheNextKey) {
  DuelSession run;
  run.Input().At(1).Key("Enter");  // leaves the title during its wait...
  run.Input().At(2).Key("Enter");  // ...and after it
  run.Input().At(3).Type("ab");
  run.Input().At(4).Key("7");
  run.Input().At(6).Key("x");
  EXPECT_EQ(run.Run([] { DuelMain(); }), 0);
  EXPECT_NEAR(run.Session().Seconds(), 6, 0.01);
  EXPECT_TRUE(testing::FrameShowsText(run.Session().Shown(), 25, 1, "Press any key to continue", 0xFFFFFFFFu));
}

TEST(DuelProgram, CloseButtonEndsWithStatusZero) {
  for (double closeAt : {0.5, 3.0, 8.0}) {  // the title, the menu, a fight
    DuelSession run;
    run.Input().At(1).Key("Enter").At(2).Key("Enter").At(3).Key("1");
    run.Input().At(closeAt).Close();
    EXPECT_EQ(run.Run([] { DuelMain(); }), 0) << closeAt;
    EXPECT_NEAR(run.Session().Seconds(), closeAt, 0.05);
  }
}

// An Escape typed on a menu must not end the fight the menu starts: typed
// before the menu's key, or a moment after it (a macro's "1 Escape", or a
// quick hand), as the fight is being set up.
TEST(DuelProgram, KeysTypedOnMenusDoNotReachTheFight) {
  struct Case {
    const char* what;
    const char* script;
  };
  const Case cases[] = {
      {"Escape, then one player", "at 1 key Escape\nat 2 key 1\n"},
      {"one player, Escape 1 ms later", "at 2 key 1\nat 2.001 key Escape\n"},
      {"one player, Escape 20 ms later", "at 2 key 1\nat 2.02 key Escape\n"},
      {"a stage, Escape 1 ms later", "at 1 key 2\nat 2 key 1\nat 2.001 key Escape\n"},
      {"a stage, Escape 20 ms later", "at 1 key 2\nat 2 key 1\nat 2.02 key Escape\n"},
      {"a stage, Escape 60 ms later", "at 1 key 2\nat 2 key 1\nat 2.06 key Escape 0\n"},
      {"a stage and Escape let go together", "at 1 key 2\nat 2 press 1\nat 2.001 press Escape\n"
                                             "at 2.002 release 1\nat 2.003 release Escape\n"},
  };
  for (const Case& c : cases) {
    DuelSession run;
    ASSERT_EQ(run.Session().AddScript(std::string(c.script) + "at 5 key Escape\n"), "");
    double fightLeftAt = 0;
    run.Run([&] {
      StartUp();
      Screen s = Screen::MainMenu;
      while (s != Screen::Fight) s = RunScreen(s);
      s = RunScreen(s);
      EXPECT_EQ(s, Screen::MainMenu) << c.what;
      fightLeftAt = run.Session().Seconds();
    });
    EXPECT_NEAR(fightLeftAt, 5, 0.05) << c.what;
  }
}

}  // namespace
}  // namespace duel
