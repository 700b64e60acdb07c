// The texts of the information screens, with their rows and columns.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace duel {

struct TextAt {
  int row, column;
  std::string_view text;
  int colour;
};

// The credits' 23 rows, printed from column 21, each centred in 20 characters.
std::span<const std::string_view> CreditRows();
inline constexpr std::string_view kSignature = "ZB edition";
// A credit row centred by blanks in 20 characters, the odd blank on the right.
std::string CentredCredit(std::string_view text);

// Controls page 1 (keys), 2 (moves, around controls1.gif) and 3 (attacks,
// around controls2.gif).
std::span<const TextAt> ControlKeysPage();
std::span<const TextAt> MovingControlsPage();
std::span<const TextAt> FightingControlsPage();

std::span<const TextAt> StoryRows();

}  // namespace duel
