/*
 * Turns a click into an edit by finding the first matching area for the current tool and switching
 * on its action. Pointer pixels become map cells through the view's origin at pixel (32, 64) and
 * the scroll offsets. Painting, bricking and placing set the change flag. The dialogs' NextStep is
 * returned so the main loop can reload the map or rebuild the sheets; every other action returns
 * Pass.
 */
#include "adventure/editor/editor_input.h"

#include <algorithm>
#include <cmath>

#include "adventure/editor/click_areas.h"
#include "adventure/editor/dialogs.h"
#include "adventure/editor/editor_screen.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace {

// Floors instead of truncating, so -1 gives -1 and not 0.
int FloorDiv32(int v) { return static_cast<int>(std::floor(v / 32.0)); }

// The map cell under the pointer in the view.
struct CellUnder {
  int column, row;
};
CellUnder CellAt(int x, int y) {
  // The view starts one cell right and two cells down on the screen. With the scroll at (3, 1),
  // the point (40, 70) maps to cell (3 + 1 - 1, 1 + 2 - 2) = (3, 1).
  return {editorState.scrollCol + FloorDiv32(x) - 1, editorState.scrollRow + FloorDiv32(y) - 2};
}

int CellValue(CellUnder cell) { return editorMap.cells.Get(cell.column, cell.row); }
void SetCell(CellUnder cell, int value) {
  editorMap.cells.Set(cell.column, cell.row, value);
  editorState.changed = 1;
}

// Palette and character rows start at y = 64, so y = 100 gives 3 - 2 = 1.
int Slot(int y) { return FloorDiv32(y) - 2; }
// The warp digits are 8 pixels wide from x = 264; the area 264..391 gives 0..15, and x = 300 gives
// 4.
int WarpDigit(int x) { return (x - 264) / 8; }

// Scroll limits keep the view inside the map; a map smaller than the view does not scroll.
int MaxScrollCol() { return std::max(editorMap.columns - kViewColumns, 0); }
// A 15-row map allows a row scroll of 15 - 12 = 3; a 10-row map allows 0.
int MaxScrollRow() { return std::max(editorMap.rows - kViewRows, 0); }

}  // namespace

NextStep HandleLeftButton(int x, int y) {
  const auto area = FindClickArea(LeftClickAreas(), x, y, editorState.tool);
  if (!area) return NextStep::Pass;
  MapEditorState& s = editorState;
  const CellUnder cell = CellAt(x, y);
  switch (area->action) {
    // Tile ids are stored as 100 + id: 100..199 is walkable and 200 and up is bricked.
    case ClickAction::PaintTile: SetCell(cell, 100 + s.selectedTile); break;
    // Keeps the tile id and marks the cell bricked: 105 and 205 both become 205.
    case ClickAction::BrickCell: SetCell(cell, CellValue(cell) % 100 + 200); break;
    case ClickAction::PlaceCharacter:
      // Positions are stored in map pixels, 32 per cell.
      editorMap.characters[s.selectedNpc].x = 32 * cell.column;
      editorMap.characters[s.selectedNpc].y = 32 * cell.row;
      s.changed = 1;
      break;
    case ClickAction::PlaceWarpSign:
      editorMap.warps[s.selectedWarp].x = 32 * cell.column;
      editorMap.warps[s.selectedWarp].y = 32 * cell.row;
      s.changed = 1;
      break;
    case ClickAction::SelectWarp: s.selectedWarp = WarpDigit(x); break;
    case ClickAction::ViewUp: s.scrollRow = std::max(s.scrollRow - 1, 0); break;
    case ClickAction::ViewDown: s.scrollRow = std::min(s.scrollRow + 1, MaxScrollRow()); break;
    case ClickAction::ViewLeft: s.scrollCol = std::max(s.scrollCol - 1, 0); break;
    case ClickAction::ViewRight: s.scrollCol = std::min(s.scrollCol + 1, MaxScrollCol()); break;
    case ClickAction::PaletteUp: s.paletteScroll = std::max(s.paletteScroll - 1, 0); break;
    case ClickAction::PaletteDown: s.paletteScroll = std::min(s.paletteScroll + 1, kMaxPaletteScroll); break;
    // With the palette scrolled to 24, the last row selects 11 + 24 = 35.
    case ClickAction::SelectTile: s.selectedTile = Slot(y) + s.paletteScroll; break;
    case ClickAction::SelectNpc: s.selectedNpc = Slot(y); break;
    case ClickAction::New: return NewMap();
    case ClickAction::Open: return OpenMapDialog();
    case ClickAction::Save: SaveMapDialog(); break;
    case ClickAction::ToolPlaceTile: s.tool = PlaceTile; break;
    case ClickAction::ToolBrick: s.tool = Brick; break;
    case ClickAction::ToolPlaceNpc: s.tool = PlaceNpc; break;
    case ClickAction::ToolPlaceWarp: s.tool = PlaceWarp; break;
    case ClickAction::Properties: MapPropertiesMenu(); break;
    // Asks the platform to end the program with status 0.
    case ClickAction::CloseBox: plat::v2::EndProgram(0);
    default: break;
  }
  return NextStep::Pass;
}

NextStep HandleRightButton(int x, int y) {
  const auto area = FindClickArea(RightClickAreas(), x, y, editorState.tool);
  if (!area) return NextStep::Pass;
  MapEditorState& s = editorState;
  switch (area->action) {
    case ClickAction::UnbrickCell: {
      // Walkable again: an edit like the bricking it undoes.
      const CellUnder cell = CellAt(x, y);
      // 205 becomes 105; a cell that is already walkable keeps its value.
      SetCell(cell, CellValue(cell) % 100 + 100);
      break;
    }
    case ClickAction::WarpMenu:
      s.selectedWarp = WarpDigit(x);
      WarpMenu();
      break;
    case ClickAction::ChooseTile:
      s.selectedTile = Slot(y) + s.paletteScroll;
      // Palette ids past the 32 slots have no picture to choose.
      if (s.selectedTile < kTileSlots) return TileChooser();
      break;
    case ClickAction::ChooseNpcFile:
      s.selectedNpc = Slot(y);
      NpcFileDialog();
      break;
    case ClickAction::NorthNeighbour: NeighbourDialog(kNorth); break;
    case ClickAction::SouthNeighbour: NeighbourDialog(kSouth); break;
    case ClickAction::WestNeighbour: NeighbourDialog(kWest); break;
    case ClickAction::EastNeighbour: NeighbourDialog(kEast); break;
    default: break;
  }
  return NextStep::Pass;
}

}  // namespace adventure::editor
