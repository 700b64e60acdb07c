// Everything outside a fight: the title, the menus, the options and the
// information pages. Each screen draws, waits for the player and hands back
// the screen that follows, so moving between screens never nests calls.
#pragma once

#include <initializer_list>

namespace duel {

enum class Screen {
  Title,
  MainMenu,
  ChooseStage,
  MusicOption,
  DisplayOption,
  Credits,
  ControlKeys,
  MovingControls,
  FightingControls,
  Story,
  Quit,
  RoundSetUp,  // ResetRound and LoadStage
  Fight,       // the frame loop
};

inline constexpr int kEnter = 13;

// The one wait of every screen: until a key is pressed, then the first key of
// the list (in its order) that is held at that moment; 0 when none of them is.
int WaitForKey(std::initializer_list<int> keys);

Screen ShowTitleScreen();
Screen RunMainMenu();
Screen ChooseStage();
Screen RunMusicOption();
Screen RunDisplayOption();
Screen ShowCredits();
Screen ShowControlKeys();
Screen ShowMovingControls();
Screen ShowFightingControls();
Screen ShowStory();

}  // namespace duel
