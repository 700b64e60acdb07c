// The chess program's data table, as the platform's data reader takes it:
// the menu bar's definition first, then the engine's board tables.
#pragma once

#include <string>
#include <string_view>

namespace chess::ui {

// Titles, their items and "*" after each drop-down; "!" ends the bar.
inline constexpr std::string_view kMenuDefinition[] = {
    "&File", "&New Game...#CTRL+O", "-E&xit#CTRL+Q", "*", "&Board", "&Flip...", "*", "!",
};

// Menu item ids (title * 100 + item).
inline constexpr int kMenuNewGame = 101;
inline constexpr int kMenuExit = 102;
inline constexpr int kMenuFlip = 201;

// The whole table as program-listing text: the menu texts quoted, one line;
// then initialBoard, centreTable, pawnTableWhite, pawnTableBlack and a
// trailing 0, ten numbers a line.
std::string ChessDataTable();

}  // namespace chess::ui
