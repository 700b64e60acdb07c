// The title screen of a dungeon game, drawn line by line in the font.
#include <array>

#include "fontdemo/demo.h"
#include "fontdemo/font_engine.h"

namespace fontdemo {

namespace {

struct IntroText {
  int call;
  std::string_view text;
};

// Calls not listed draw nothing and only move the cursor down a row. The
// blank-only texts do the same in the transparent mode.
constexpr std::array kIntroTexts = {
    IntroText{2, "   "},
    IntroText{3, "    "},
    IntroText{4, "   "},
    IntroText{6, "           Vast Sunken Catacomb"},
    IntroText{8, "   "},
    IntroText{10, "   The Search for the Crown of Thessyl"},
    IntroText{12, "   "},
    IntroText{14, "   "},
    IntroText{16, "   Introduction"},
    IntroText{18, "   "},
    IntroText{20, "   Vast Sunken Catacomb is a rogue-like game where one explores randomly built"},
    IntroText{22, "   dungeon levels, fighting evil creatures and building up one's character whilst"},
    IntroText{24, "   gaining experience. Unlike some rogue-likes, a few stones must be sought and "},
    IntroText{26, "   collected, and on the last level lies the crown, which one must retrieve in"},
    IntroText{28, "   order to leave the dungeon."},
    IntroText{30, "   "},
    IntroText{32, "   Objective"},
    IntroText{34, "   "},
    IntroText{36, "   You are the heir to the throne of Thessyl. Before you can take your throne back"},
    IntroText{38, "   from the evil wizard Vendrik, you must enter the Vast Sunken Catacomb and retrieve"},
    IntroText{40, "   the crown of Thessyl and the five stones of power, which lie hidden deep within "},
    IntroText{42, "   the dungeon. The crown is rumoured to be on level 25, and you must gather the "},
    IntroText{44, "   stones and the crown to defeat Vendrik and regain the crown."},
    IntroText{46, "   "},
    IntroText{48, "   "},
    IntroText{50, "   "},
    IntroText{52, "   "},
    IntroText{54, "   press space"},
};

// The last line is white, the others yellow.
constexpr int kFirstWhiteCall = 53;

}  // namespace

std::string_view IntroLine(int call) {
  for (const IntroText& line : kIntroTexts)
    if (line.call == call) return line.text;
  return {};
}

void ShowIntro() {
  using namespace plat::v2;
  SetColor(0xFFFFFF00u, 0xFF006432u);
  SetFontColors(0xFFFFFF00u, 0xFF006496u);
  fontScale = 0.58f;
  lineRows = 1;
  fontBgMode = 1;
  ClearScreen();
  for (int call = 1; call <= kIntroLines; ++call) {
    if (call == kFirstWhiteCall) SetFontColors(0xFFFFFFFFu, 0xFF006432u);
    FontPrint(ByteString(IntroLine(call)), 1.0f, -1, "");
  }
  Sleep(200);
  Sleep();
}

}  // namespace fontdemo
