/*
 * Draws one whole editor frame in a fixed order: the checker background, the tool bar, the black
 * view, the map cells, warp signs and characters, the view border, the palette column and
 * character column, and the status lines last. Map cells come from tileSheet, and character icons
 * come from npcIconSheet one per row. Map pixel positions go to the screen as x + 32 - 32
 * scrollCol and y + 64 - 32 scrollRow. Text positions use 16 pixel rows and 8 pixel columns.
 */
#include "adventure/editor/editor_screen.h"

#include <cmath>

#include "adventure/editor/editor_state.h"
#include "adventure/editor/print_using.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr plat::ColorValue kBlack = 0, kLightGreen = 10, kLightRed = 12, kYellow = 14, kWhite = 15;
// The two colours of the checker background.
constexpr plat::ColorValue kPatternEven = 54, kPatternOdd = 55;

struct ButtonPlace {
  ButtonImage image;
  int x, y;
};

// Drawn transparent, in this order, before the view.
constexpr ButtonPlace kNewOpenSave[] = {{kNewButton, 0, 0}, {kOpenButton, 32, 0}, {kSaveButton, 64, 0}};
// Indexed by EditorTool, so tool 2 is the third button at x = 96 + 64.
constexpr ButtonImage kToolButtons[] = {kPlaceTileButton, kBrickButton, kPlaceNpcButton, kPlaceWarpButton};
constexpr ButtonImage kToolPressed[] = {kPlaceTilePressed, kBrickPressed, kPlaceNpcPressed, kPlaceWarpPressed};
constexpr ButtonPlace kPropertiesAndViewArrows[] = {
    {kPropertiesButton, 224, 0}, {kArrowUp, 272, 32}, {kArrowDown, 272, 448},
    {kArrowLeft, 0, 240},        {kArrowRight, 544, 240}};

void Box(int x1, int y1, int x2, int y2, plat::ColorValue colour) {
  v2::DrawLine(x1, y1, x2, y2, colour, v2::LineKind::Box);
}
void FilledBox(int x1, int y1, int x2, int y2, plat::ColorValue colour) {
  v2::DrawLine(x1, y1, x2, y2, colour, v2::LineKind::FilledBox);
}
void PutButton(ButtonImage image, int x, int y, v2::PutMode mode) { v2::PutImage(x, y, buttonImages[image], mode); }

// Cell `index` of a sheet `perRow` cells wide, 32 pixels each, put at (x, y).
void PutSheetCell(const ImageBuffer* sheet, int index, int perRow, int x, int y, v2::PutMode mode) {
  // Index 9 on a sheet 8 wide is cut from (32, 32); on the character sheet, with perRow 1, index i
  // is cut from (0, 32 i).
  const int sx = (index % perRow) * 32, sy = (index / perRow) * 32;
  v2::PutImage(x, y, sheet, mode, sx, sy, sx + 31, sy + 31);
}

int RoundToInt(double value) { return static_cast<int>(std::nearbyint(value)); }

void PrintNumberAt(double row, double column, int number) {
  PrintUsingLine(RoundToInt(row), RoundToInt(column), "##", {number});
}

// Whether map pixel (x, y) lies where the view shows signs and characters.
bool InSignRange(int x, int y) {
  const int left = 32 * editorState.scrollCol, top = 32 * editorState.scrollRow;
  // The test is inclusive, so it covers 16 columns from left to left + 480 and 12 rows from top to
  // top + 352, the view's own cells.
  return x >= left && x <= left + 480 && y >= top && y <= top + 352;
}

void DrawBackground() {
  // Squares of 64 pixels, 10 across and 8 down, with alternating colours.
  for (int i = 0; i < 80; ++i) {
    const int c = i % 10, r = i / 10;
    FilledBox(64 * c, 64 * r, 64 * c + 64, 64 * r + 64, (r + c) % 2 == 0 ? kPatternEven : kPatternOdd);
  }
}

void DrawToolBar() {
  FilledBox(0, 0, 639, 32, kBlack);
  Box(0, 0, 639, 32, kWhite);
  for (const ButtonPlace& b : kNewOpenSave) PutButton(b.image, b.x, b.y, v2::PutModeTrans);
  for (int tool = 0; tool < 4; ++tool) PutButton(kToolButtons[tool], 96 + 32 * tool, 0, v2::PutModeTrans);
  const int tool = editorState.tool;
  // Only the tool in use gets its pressed picture, drawn opaque over the plain one.
  if (tool >= 0 && tool < 4) PutButton(kToolPressed[tool], 96 + 32 * tool, 0, v2::PutModePset);
  for (const ButtonPlace& b : kPropertiesAndViewArrows) PutButton(b.image, b.x, b.y, v2::PutModeTrans);
}

void DrawViewCells() {
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      const int v = editorMap.cells.Get(editorState.scrollCol + c, editorState.scrollRow + r);
      const int x = 32 + 32 * c, y = 64 + 32 * r;
      // Tile 0 goes under every cell first, so the transparent pixels of a tile show tile 0.
      PutSheetCell(tileSheet, 0, 8, x, y, v2::PutModeTrans);
      // The last two digits give the tile, folded into the 32 sheet slots: 205 draws tile 5, and
      // 135 draws 35 mod 32 = 3.
      PutSheetCell(tileSheet, (v % 100) % 32, 8, x, y, v2::PutModeTrans);
      // Bricked cells, 200 and up, are outlined in white.
      if (v >= 200) Box(x, y, x + 31, y + 31, kWhite);
    }
  }
}

void DrawWarpSigns() {
  const int sc = editorState.scrollCol, sr = editorState.scrollRow;
  for (int w = 0; w < kWarpSlots; ++w) {
    const Warp& warp = editorMap.warps[w];
    if (!InSignRange(warp.x, warp.y)) continue;
    // The number sits at the sign's top-left corner. A warp at (64, 32) with no scroll prints at
    // row 32 / 16 + 5 = 7, column 64 / 8 + 5 = 13.
    PrintNumberAt(warp.y / 16.0 + 5 - 2 * sr, warp.x / 8.0 + 5 - 4 * sc, w);
    const int x = warp.x + 32 - 32 * sc, y = warp.y + 64 - 32 * sr;
    Box(x, y, x + 31, y + 31, kYellow);
  }
}

void DrawCharacters() {
  const int sc = editorState.scrollCol, sr = editorState.scrollRow;
  for (int i = 0; i < kCharacterSlots; ++i) {
    const MapCharacter& ch = editorMap.characters[i];
    if (!InSignRange(ch.x, ch.y)) continue;
    const int x = ch.x + 32 - 32 * sc, y = ch.y + 64 - 32 * sr;
    // Drawn opaque, so the icon hides the map cell under it.
    PutSheetCell(npcIconSheet, i, 1, x, y, v2::PutModePset);
    // Two text columns further right than a warp's number, so a character and a warp on the same
    // cell do not overwrite each other.
    PrintNumberAt(ch.y / 16.0 + 5 - 2 * sr, ch.x / 8.0 + 7 - 4 * sc, i);
    Box(x, y, x + 31, y + 31, kLightGreen);
  }
}

void DrawPalette() {
  for (int i = 0; i < kPaletteRows; ++i) {
    const int y = 64 + 32 * i;
    const int t = editorState.paletteScroll + i;
    // Row i of the palette shows tile id paletteScroll + i.
    PutSheetCell(tileSheet, t, 8, 576, y, v2::PutModePset);
    if (t == editorState.selectedTile) Box(576, y, 607, y + 31, kWhite);
    PutSheetCell(npcIconSheet, i, 1, 608, y, v2::PutModePset);
    if (i == editorState.selectedNpc) Box(608, y, 639, y + 31, kWhite);
  }
  Box(576, 64, 607, 448, kWhite);
  Box(608, 64, 639, 448, kWhite);
}

void DrawTexts(int mouseX, int mouseY) {
  const MapEditorState& s = editorState;
  PrintUsingLine(4, 1, "XS: ###   YS: ###", {s.scrollCol, s.scrollRow});
  v2::Locate(1, 34);
  v2::PrintString(editorMap.name + " - " + s.fileStem + ".ma3");
  PrintUsingLine(2, 34, "\\                                      \\", {editorMap.description});
  v2::Locate(3, 34);
  v2::PrintString("0123456789ABCDEF");
  // The same cell as CellAt, worked out from pixels: with no scroll, mouseX = 40 gives floor(8 /
  // 32) = 0. Points left of the view give negative cells.
  const int p = static_cast<int>(std::floor((32.0 * s.scrollCol + mouseX - 32) / 32));
  const int q = static_cast<int>(std::floor((32.0 * s.scrollRow + mouseY - 64) / 32));
  // Each axis prints the cell's map pixel, the cell, and its column or row within the view.
  PrintUsingLine(29, 1, "X: #### Tile ## (##) Y: #### Tile ## (##)",
               {p * 32, p, p - s.scrollCol, q * 32, q, q - s.scrollRow});
  v2::SetColor(kLightRed);
  // The selected warp's hex digit is printed again in red over its place in the digit strip above.
  v2::Locate(3, 34 + s.selectedWarp);
  v2::PrintString(v2::IntToHex(s.selectedWarp));
  v2::SetColor(kWhite);
}

}  // namespace

void DrawEditorFrame(int mouseX, int mouseY) {
  v2::SetColor(kWhite);
  v2::ClearScreen();
  DrawBackground();
  DrawToolBar();
  FilledBox(32, 64, 543, 447, kBlack);
  PutButton(kArrowUp, 576, 32, v2::PutModeTrans);
  PutButton(kArrowDown, 576, 448, v2::PutModeTrans);
  FilledBox(576, 64, 607, 448, kBlack);
  FilledBox(608, 64, 639, 448, kBlack);
  PutButton(kCloseBox, 624, 0, v2::PutModeTrans);
  DrawViewCells();
  DrawWarpSigns();
  DrawCharacters();
  // The border goes on after the signs and characters, so it stays on top of them.
  Box(32, 64, 543, 447, kWhite);
  DrawPalette();
  DrawTexts(mouseX, mouseY);
}

}  // namespace adventure::editor
