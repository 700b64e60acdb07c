// The editor's tools as a user meets them: clicks and drags at pixels over
// known cells of an 800 x 600 view that looks down -z at a 32^3 document,
// whose empty space is floored by the guide grid's plane at z = -1.
#include <string>

#include "editor_session.h"
#include "voxel/editor/input_state.h"
#include "voxel/volume/drawing.h"

namespace voxel::editor {
namespace {

using testing::Cells;
using testing::Drawn;
using testing::Merged;

class Tools : public testing::EditorSession {
 protected:
  // The pixel over the front (+z) face of cell (x, y, z).
  std::pair<int, int> OverCell(int32_t x, int32_t y, int32_t z) { return Over({x + 0.5, y + 0.5, z + 1.0}); }
  void ClickCell(int32_t x, int32_t y, int32_t z) {
    const auto [mx, my] = OverCell(x, y, z);
    Click(mx, my);
  }
  void MoveToCell(int32_t x, int32_t y, int32_t z) {
    const auto [mx, my] = OverCell(x, y, z);
    Move(mx, my);
  }
};

constexpr uint32_t kRed = 0xFFFF0707u, kBlue = 0xFF0707FFu;

TEST_F(Tools, APencilClickAddsOneCellInFrontOfTheFaceClicked) {
  MoveToCell(16, 16, -1);  // the grid's floor under empty space
  EXPECT_EQ(editor.hover, HoverCell);
  EXPECT_EQ(editor.cursor, Vec3i(16, 16, 0));
  EXPECT_EQ(DocumentCells(), Cells{});  // the marker only: the cell stays empty
  ClickCell(16, 16, -1);
  EXPECT_EQ(editor.cursor, Vec3i(16, 16, 1));  // the marker jumps in front of the new cell
  ClickCell(16, 16, 0);
  EXPECT_EQ(SavedCells(), (Cells{{{16, 16, 0}, kRed}, {{16, 16, 1}, kRed}}));
}

TEST_F(Tools, PaintOverAndTheEraserActOnTheClickedCell) {
  Open({32, 32, 32}, {{{16, 16, 0}, kRed}, {{17, 16, 0}, kRed}});
  Key('3');  // paint over
  ColorPickerSetColor(editor.colorPicker, kBlue);
  ClickCell(16, 16, 0);
  EXPECT_EQ(editor.cursor, Vec3i(16, 16, 0));
  EXPECT_EQ(SavedCells(), (Cells{{{16, 16, 0}, kBlue}, {{17, 16, 0}, kRed}}));
  // The eraser: the solid cell in either mode.
  Key('3');
  ColorPickerSetColor(editor.colorPicker, 0);
  ClickCell(17, 16, 0);
  EXPECT_EQ(SavedCells(), (Cells{{{16, 16, 0}, kBlue}}));
}

TEST_F(Tools, APaintOverDragColoursEveryCellOnItsPath) {
  Cells row;
  for (int32_t x = 8; x <= 20; ++x) row[{x, 16, 0}] = kRed;
  Open({32, 32, 32}, row);
  Key('3');
  ColorPickerSetColor(editor.colorPicker, kBlue);
  auto [x0, y0] = OverCell(8, 16, 0);
  auto [x1, y1] = OverCell(20, 16, 0);
  Move(x0, y0);
  Press(sdl1::ButtonLeft, x0, y0);
  for (int i = 1; i <= 24; ++i) Move(x0 + (x1 - x0) * i / 24, y0);
  Release(sdl1::ButtonLeft, x1, y1);
  Cells blue;
  for (int32_t x = 8; x <= 20; ++x) blue[{x, 16, 0}] = kBlue;
  EXPECT_EQ(SavedCells(), blue);
}

TEST_F(Tools, ALinePreviewFollowsThePointerAndLeavesNoTraceUntilDrawn) {
  const Cells start = {{{10, 10, 0}, kBlue}, {{13, 11, 0}, kBlue}};
  Open({32, 32, 32}, start);
  Key('5');
  ClickCell(4, 8, -1);
  EXPECT_EQ(editor.clickCount, 1);
  EXPECT_EQ(editor.clickedPoints[0], Vec3i(4, 8, 0));
  // The preview: the line from the cursor to the first point, in the pen
  // colour over whatever lay there, with the cursor's own cell empty.
  MoveToCell(22, 14, -1);
  Cells preview = Merged(start, Drawn(kRed, [] { DrawLine3D({22, 14, 0}, {4, 8, 0}); }));
  preview.erase({22, 14, 0});
  EXPECT_EQ(DocumentCells(), preview);
  MoveToCell(20, 24, -1);
  EXPECT_EQ(DocumentCells().count({13, 11, 0}), 1u);
  EXPECT_EQ(DocumentCells().at({13, 11, 0}), kBlue);  // the old preview's cells came back
  EXPECT_EQ(SavedCells(), start);                      // what would be saved: no trace

  // The second click draws what the last preview showed, its cursor end too.
  ClickCell(20, 24, -1);
  EXPECT_EQ(editor.clickCount, 0);
  EXPECT_EQ(SavedCells(), Merged(start, Drawn(kRed, [] { DrawLine3D({20, 24, 0}, {4, 8, 0}); })));
}

TEST_F(Tools, ATriangleLeavesExactlyThePreviewedCells) {
  Key('6');
  ClickCell(2, 3, -1);
  ClickCell(25, 6, -1);
  MoveToCell(12, 27, -1);
  Cells triangle = Drawn(kRed, [] { FillTriangle3D({12, 27, 0}, {2, 3, 0}, {25, 6, 0}); });
  Cells preview = triangle;
  preview.erase({12, 27, 0});
  EXPECT_EQ(DocumentCells(), preview);
  ClickCell(12, 27, -1);
  EXPECT_EQ(SavedCells(), triangle);
}

TEST_F(Tools, ChangingToolsTakesAPendingPreviewBack) {
  const Cells start = {{{9, 9, 0}, kBlue}};
  Open({32, 32, 32}, start);
  Key('5');
  ClickCell(9, 9, 0);
  MoveToCell(20, 20, -1);
  ASSERT_NE(DocumentCells(), start);
  Key('6');  // the triangle tool: the line and its points go
  EXPECT_EQ(editor.clickCount, 0);
  EXPECT_EQ(DocumentCells(), start);
}

TEST_F(Tools, TheEyedropperTakesACellsColourByThePensRules) {
  Open({32, 32, 32}, {{{16, 16, 0}, 0xFFFF0000u}, {{18, 16, 0}, 0x80336699u}});
  Key('2');
  ClickCell(16, 16, 0);
  EXPECT_EQ(editor.colorPicker.color, 0xFFFF0707u);  // opaque, no channel of 0
  ClickCell(18, 16, 0);
  EXPECT_EQ(editor.colorPicker.color, 0xFF336699u);
  ClickCell(5, 5, -1);  // a grid cell in empty space: the eraser
  EXPECT_EQ(editor.colorPicker.color, 0u);
  EXPECT_EQ(SavedCells(), (Cells{{{16, 16, 0}, 0xFFFF0000u}, {{18, 16, 0}, 0x80336699u}}));
}

TEST_F(Tools, TheSectionCutHidesALayerRangeButKeepsItInTheFile) {
  Cells stairs;
  for (int32_t z = 0; z < 4; ++z) stairs[{14, 15, z}] = kBlue;
  for (int32_t z = 0; z < 2; ++z) stairs[{15, 15, z}] = kRed;
  Open({32, 32, 32}, stairs);
  Key('7');
  ClickCell(15, 15, 1);  // the +z face of a cell in layer 1 keeps layers 0 and 1
  EXPECT_EQ(editor.sectionAxis, 3);
  EXPECT_EQ(editor.sectionSide, 1);
  EXPECT_EQ(editor.sectionCut, Vec3i(32, 32, 2));
  // With another tool the hidden cells are not picked: over the top of the
  // tall column the cut surface (layer 1) is found.
  Key('4');
  MoveToCell(14, 15, 3);
  EXPECT_EQ(editor.hitCell, Vec3i(14, 15, 1));
  EXPECT_EQ(editor.frontCell, Vec3i(14, 15, 2));
  EXPECT_EQ(SavedCells(), stairs);
  // Clicking the same face again removes the cut.
  Key('7');
  ClickCell(15, 15, 1);
  EXPECT_EQ(editor.sectionAxis, 0);
  EXPECT_EQ(editor.sectionCut, Vec3i(-1, -1, -1));
}

TEST_F(Tools, KeysChooseToolsByTheMainKeyboardsDigitsOnly) {
  struct Case {
    std::string name;
    int32_t sym;
    uint32_t mod;
    int32_t tool;
  };
  const Case cases[] = {
      {"5", '5', 0, ToolLine},           {"Shift+6", '6', 0x1, ToolTriangle},
      {"keypad 4", 260, 0x1000, ToolTriangle}, {"keypad 7", 263, 0, ToolTriangle},
      {"7", '7', 0, ToolSectionCut},     {"2", '2', 0, ToolEyedropper},
      {"4 with Num Lock", '4', 0x1000, ToolPencil}, {"8", '8', 0, ToolPencil},
  };
  for (const Case& c : cases) {
    Key(c.sym, c.mod);
    EXPECT_EQ(CurrentTool(editor), c.tool) << c.name;
  }
  Key('3');
  EXPECT_EQ(editor.addOnFace, 0);
  EXPECT_EQ(CurrentTool(editor), ToolPencil);
}

TEST_F(Tools, EnterResizesOnlyWithoutModifiersAndToADifferentSize) {
  Open({32, 32, 32}, {{{1, 1, 1}, kRed}, {{30, 2, 2}, kBlue}});
  editor.guideGrid.gridSize = Vec3i(20, 40, 32);
  // Enter as the first key on a keyboard whose Num Lock is on.
  inputState.modifiers = sdl1::KmodNum;
  Key(sdl1::key::Return, 0x1000);
  EXPECT_EQ(editor.size, Vec3i(32, 32, 32));
  inputState.modifiers = 0;  // Num Lock off
  editor.guideGrid.gridSize = Vec3i(32, 32, 32);
  Key(sdl1::key::Return);  // the grid's size is the document's: nothing
  EXPECT_EQ(editor.size, Vec3i(32, 32, 32));
  editor.guideGrid.gridSize = Vec3i(20, 40, 32);
  // Num Lock on: the modifier word of the keys before Enter is not 0.
  Send({.type = sdl1::KeyDown, .sym = sdl1::key::NumLock, .mod = 0x1000});
  Send({.type = sdl1::KeyUp, .sym = sdl1::key::NumLock, .mod = 0x1000});
  Key(sdl1::key::Return, 0x1000);
  EXPECT_EQ(editor.size, Vec3i(32, 32, 32));
  Key(sdl1::key::KeypadEnter);
  EXPECT_EQ(editor.size, Vec3i(32, 32, 32));
  inputState.modifiers = 0;  // Num Lock off again
  Key(sdl1::key::Return);
  EXPECT_EQ(editor.size, Vec3i(20, 40, 32));
  EXPECT_EQ(VolumeSize(-1), Vec3i(20, 40, 32));
  EXPECT_EQ(editor.viewDistance, (20 + 40 + 32 + 40) / 2.0);
  EXPECT_EQ(SavedCells(), (Cells{{{1, 1, 1}, kRed}}));  // what lay beyond the new size is gone
}

}  // namespace
}  // namespace voxel::editor
