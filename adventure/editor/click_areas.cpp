#include "adventure/editor/click_areas.h"

#include "adventure/editor/editor_state.h"

namespace adventure::editor {

namespace {

using enum ClickAction;

// Some areas are smaller than their pictures: the view's up arrow reacts in
// its lower half only (the warp selector's row lies over the rest), the close
// box in the upper half of what lies on the screen.
constexpr ClickArea kLeft[] = {
    {32, 64, 543, 447, PlaceTile, PaintTile},
    {32, 64, 543, 447, Brick, BrickCell},
    {32, 64, 543, 447, PlaceNpc, PlaceCharacter},
    {32, 64, 543, 447, PlaceWarp, PlaceWarpSign},
    {264, 32, 391, 47, kAnyTool, SelectWarp},
    {272, 48, 303, 63, kAnyTool, ViewUp},
    {272, 448, 303, 479, kAnyTool, ViewDown},
    {0, 240, 31, 271, kAnyTool, ViewLeft},
    {544, 240, 575, 271, kAnyTool, ViewRight},
    {576, 32, 607, 63, kAnyTool, PaletteUp},
    {576, 448, 607, 479, kAnyTool, PaletteDown},
    {576, 64, 607, 447, kAnyTool, SelectTile},
    {608, 64, 639, 447, kAnyTool, SelectNpc},
    {0, 0, 31, 31, kAnyTool, New},
    {32, 0, 63, 31, kAnyTool, Open},
    {64, 0, 95, 31, kAnyTool, Save},
    {96, 0, 127, 31, kAnyTool, ToolPlaceTile},
    {128, 0, 159, 31, kAnyTool, ToolBrick},
    {160, 0, 191, 31, kAnyTool, ToolPlaceNpc},
    {192, 0, 223, 31, kAnyTool, ToolPlaceWarp},
    {224, 0, 255, 31, kAnyTool, Properties},
    {624, 0, 639, 15, kAnyTool, CloseBox},
};

constexpr ClickArea kRight[] = {
    {32, 64, 543, 447, Brick, UnbrickCell},
    {264, 32, 391, 47, kAnyTool, WarpMenu},
    {576, 64, 607, 447, kAnyTool, ChooseTile},
    {608, 64, 639, 447, kAnyTool, ChooseNpcFile},
    {272, 48, 303, 63, kAnyTool, NorthNeighbour},
    {272, 448, 303, 479, kAnyTool, SouthNeighbour},
    {0, 240, 31, 271, kAnyTool, WestNeighbour},
    {544, 240, 575, 271, kAnyTool, EastNeighbour},
};

}  // namespace

std::optional<ClickArea> FindClickArea(std::span<const ClickArea> table, int x, int y, int tool) {
  for (const ClickArea& area : table) {
    if (x < area.x1 || x > area.x2 || y < area.y1 || y > area.y2) continue;
    if (area.tool != kAnyTool && area.tool != tool) continue;
    return area;
  }
  return std::nullopt;
}

std::span<const ClickArea> LeftClickAreas() { return kLeft; }
std::span<const ClickArea> RightClickAreas() { return kRight; }

}  // namespace adventure::editor
