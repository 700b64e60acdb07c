/*
 * Holds the fixed texts of the information screens as constexpr arrays: the credit rows, the three
 * controls pages and the story. Each controls and story entry is placed by row and column and
 * carries one colour. The getters hand out spans over these static arrays, which stay valid for
 * the whole run. CentredCredit pads or cuts a credit row to the 20 characters the credits print.
 */
#include "duel/texts.h"

#include <array>

namespace duel {

namespace {

// The trailing empty rows print as blank credit rows; CentredCredit turns each one into 20 blanks.
constexpr std::array<std::string_view, 23> kCredits{
    "GORTHAVEX", "Zelborne edition", "2026", "",
    "design and code", "the Zelborne team", "",
    "pictures", "drawn by the", "asset generator", "",
    "music and sounds", "synthesised by the", "asset generator", "",
    "thanks to", "every player", "", "", "", "", "", ""};

// Every entry below uses this one colour index.
constexpr int kWhite = 15;

// Glyphs 24 to 27 of the built-in font are the arrows up, down, right, left.
// The gamepad lines are white like the rest: dark red on black could hardly be read.
constexpr std::array<TextAt, 17> kKeys{{
    {2, 13, "CONTROLS KEYS", kWhite},
    {10, 1, " PLAYER A", kWhite},
    {12, 1, "UP............A", kWhite},
    {13, 1, "DOWN..........Q", kWhite},
    {14, 1, "LEFT..........H", kWhite},
    {15, 1, "RIGHT.........J", kWhite},
    {17, 1, "ATTACK....SPACE", kWhite},
    {18, 1, " or GAMEPAD 1", kWhite},
    {10, 25, "        PLAYER B", kWhite},
    {12, 25, "UP.............\x18", kWhite},
    {13, 25, "DOWN...........\x19", kWhite},
    {14, 25, "LEFT...........\x1b", kWhite},
    {15, 25, "RIGHT..........\x1a", kWhite},
    {17, 25, "ATTACK.....SHIFT", kWhite},
    {18, 25, " or GAMEPAD 2", kWhite},
    {20, 10, "ABORT GAME...........ESC", kWhite},
    {22, 10, "GOTO MENU..........ENTER", kWhite},
}};

// Labels of page 2. A two-word label takes two rows in one column, such as "move"/"back" at column
// 9. The array size must match the entry count: more entries would not build, and fewer would
// leave trailing entries with empty text at row 0, column 0.
constexpr std::array<TextAt, 15> kMoving{{
    {2, 13, "MOVING CONTROLS", kWhite},
    {5, 19, "jump", kWhite},
    {7, 8, "protect", kWhite},
    {8, 11, "head", kWhite},
    {7, 27, "protect", kWhite},
    {8, 27, "body", kWhite},
    {12, 9, "move", kWhite},
    {13, 9, "back", kWhite},
    {12, 29, "move", kWhite},
    {13, 29, "forward", kWhite},
    {18, 11, "roll", kWhite},
    {19, 11, "back", kWhite},
    {18, 27, "roll", kWhite},
    {19, 27, "front", kWhite},
    {21, 18, "crouch", kWhite},
}};

// Page 3 is laid out like page 2, with a second heading row, "(with attack key)", under the title.
constexpr std::array<TextAt, 16> kFighting{{
    {2, 13, "FIGHTING CONTROLS", kWhite},
    {3, 13, "(with attack key)", kWhite},
    {5, 16, "neck chop", kWhite},
    {7, 9, "spider", kWhite},
    {8, 9, "spin", kWhite},
    {7, 27, "head", kWhite},
    {8, 27, "butt", kWhite},
    {12, 7, "flying", kWhite},
    {13, 9, "neck", kWhite},
    {14, 9, "chop", kWhite},
    {12, 29, "body", kWhite},
    {13, 29, "chop", kWhite},
    {18, 7, "overhead", kWhite},
    {19, 11, "chop", kWhite},
    {19, 27, "kick ", kWhite},
    {21, 17, "leg chop", kWhite},
}};

// The story starts every row at column 1. The skipped rows 11, 14, 19 and 22 leave blank lines
// between paragraphs.
constexpr std::array<TextAt, 18> kStory{{
    {2, 1, "The sorcerer Vorn has stolen the Bell", kWhite},
    {3, 1, "of Ashmere, whose ringing keeps the", kWhite},
    {4, 1, "winter fever from the valley towns.", kWhite},
    {5, 1, "He swears to give it back only to a", kWhite},
    {6, 1, "fighter who defeats, one after the", kWhite},
    {7, 1, "other, the eight stone guardians of", kWhite},
    {8, 1, "his arena. Whoever loses stays there", kWhite},
    {9, 1, "as a statue, and the sorcerer laughs", kWhite},
    {10, 1, "at every new challenger.", kWhite},
    {12, 1, "Many came from the towns below.", kWhite},
    {13, 1, "None of them returned.", kWhite},
    {15, 1, "Now a gorthavex, a sellsword from the", kWhite},
    {16, 1, "salt marshes of the south, walks to", kWhite},
    {17, 1, "the arena gate with a long blade and", kWhite},
    {18, 1, "nothing left to lose.", kWhite},
    {20, 1, "Will the bell of Ashmere ring again", kWhite},
    {21, 1, "before the first snow?", kWhite},
    {23, 1, "Only your blade can tell.", kWhite},
}};

}  // namespace

// The span views the static array, so it stays valid after the call and the caller owns nothing.
std::span<const std::string_view> CreditRows() { return kCredits; }

// The result is always 20 characters: spare is 0 for text of 20 or more, and substr keeps the
// first 20. For "GORTHAVEX" (9 characters), spare is 11, giving 5 blanks on the left and 6 on the
// right. "design and code" (15) gets 2 and 3.
std::string CentredCredit(std::string_view text) {
  const size_t spare = text.size() < 20 ? 20 - text.size() : 0;
  const size_t left = spare / 2;
  return std::string(left, ' ') + std::string(text.substr(0, 20)) + std::string(spare - left, ' ');
}

// Each page getter, like StoryRows, returns a span over its static array in the order of the
// entries above.
std::span<const TextAt> ControlKeysPage() { return kKeys; }
std::span<const TextAt> MovingControlsPage() { return kMoving; }
std::span<const TextAt> FightingControlsPage() { return kFighting; }
std::span<const TextAt> StoryRows() { return kStory; }

}  // namespace duel
