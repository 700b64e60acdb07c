// The credits, the three controls pages and the story.
#include <string>

#include "duel/pictures.h"
#include "duel/screens.h"
#include "duel/sounds.h"
#include "duel/state.h"
#include "duel/texts.h"
#include "platform/v1/graphics.h"
#include "platform/v1/text.h"
#include "platform/v1/window.h"

namespace duel {

using namespace plat::v1;

namespace {

constexpr int kWhite = 15;

// Sets the colour and the position before each print; the end decides whether the cursor moves on
// to the next line.
void PrintAt(int row, int column, std::string_view text, int colour, PrintEnd end = PrintEnd::Line) {
  SetColor(static_cast<plat::ColorValue>(colour));
  Locate(row, column);
  PrintString(std::string(text), end);
}

void PrintAll(std::span<const TextAt> texts) {
  for (const TextAt& t : texts) PrintAt(t.row, t.column, t.text, t.colour);
}

// Only the credits and the first controls page set the mode; the later pages just clear the screen
// and keep that mode.
void FreshMenuScreen() {
  ScreenMode(13);
  SetScreenPalette("menu");
  ClearScreen();
}

// Each picture replaces the previous one in game.currentPicture.
void Draw(const char* file, int x, int y) {
  game.currentPicture = LoadPictureOnce(file, 0);
  PutImage(game.currentPicture, x, y);
}

// Enter goes on; any other key shows the page again.
Screen EnterGoesTo(Screen next, Screen self) {
  Display();
  return WaitForKey({kEnter}) == kEnter ? next : self;
}

}  // namespace

Screen ShowCredits() {
  FreshMenuScreen();
  Draw("ZELBORNE/menu/team.png", 0, 0);
  // The theme starts only with music off and not yet started, so a redrawn page does not restart
  // it.
  if (!game.musicOn && !game.themeStarted) LoopTheme();
  int row = 1;
  for (std::string_view text : CreditRows()) PrintAt(row++, 21, CentredCredit(text), kWhite);
  PrintAt(24, 1, kSignature, kWhite, PrintEnd::Stay);
  Display();
  // Leaving stops the theme and clears the flag, so the next visit starts it again.
  if (WaitForKey({kEnter}) == kEnter) {
    if (!game.musicOn) StopTheme();
    game.themeStarted = false;
    return Screen::MainMenu;
  }
  // Marks the theme as playing so the redraw does not start it a second time.
  game.themeStarted = true;
  return Screen::Credits;
}

Screen ShowControlKeys() {
  FreshMenuScreen();
  Draw("ZELBORNE/menu/playerA.png", 0, -16);
  Draw("ZELBORNE/menu/playerB.png", 280, -16);
  PrintAll(ControlKeysPage());
  return EnterGoesTo(Screen::MovingControls, Screen::ControlKeys);
}

Screen ShowMovingControls() {
  ClearScreen();
  // The picture goes between the first text row and the rest.
  PrintAll(MovingControlsPage().first(1));
  Draw("ZELBORNE/menu/controls1.gif", 100, 40);
  PrintAll(MovingControlsPage().subspan(1));
  return EnterGoesTo(Screen::FightingControls, Screen::MovingControls);
}

Screen ShowFightingControls() {
  ClearScreen();
  // The picture goes after the first two text rows.
  PrintAll(FightingControlsPage().first(2));
  Draw("ZELBORNE/menu/controls2.gif", 100, 40);
  PrintAll(FightingControlsPage().subspan(2));
  return EnterGoesTo(Screen::MainMenu, Screen::FightingControls);
}

Screen ShowStory() {
  ClearScreen();
  PrintAll(StoryRows());
  return EnterGoesTo(Screen::MainMenu, Screen::Story);
}

}  // namespace duel
