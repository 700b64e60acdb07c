// Where the mouse buttons act: the areas of the screen in the order they
// are tested (x and y inclusive), each with its action.
#pragma once

#include <optional>
#include <span>

namespace adventure::editor {

enum class ClickAction {
  PaintTile, BrickCell, PlaceCharacter, PlaceWarpSign, UnbrickCell,
  SelectWarp, ViewUp, ViewDown, ViewLeft, ViewRight, PaletteUp, PaletteDown, SelectTile, SelectNpc,
  New, Open, Save, ToolPlaceTile, ToolBrick, ToolPlaceNpc, ToolPlaceWarp, Properties, CloseBox,
  WarpMenu, ChooseTile, ChooseNpcFile, NorthNeighbour, SouthNeighbour, WestNeighbour, EastNeighbour,
};

struct ClickArea {
  int x1, y1, x2, y2;
  int tool;  // the tool the area is for, or kAnyTool
  ClickAction action;
};
inline constexpr int kAnyTool = -1;

// The first area holding (x, y) for the current tool, if any.
std::optional<ClickArea> FindClickArea(std::span<const ClickArea> table, int x, int y, int tool);

std::span<const ClickArea> LeftClickAreas();
std::span<const ClickArea> RightClickAreas();

}  // namespace adventure::editor
