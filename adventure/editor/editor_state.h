// What the map editor holds for the whole run: the map being edited, the
// editing state, the picture sheets made from the map's files and the
// buttons, and the listing of the tile folder.
#pragma once

#include <array>
#include <vector>

#include "adventure/common/map_file.h"
#include "platform/core/types.h"
#include "platform/v2/graphics.h"

namespace adventure::editor {

using plat::ByteString;
using plat::v2::ImageBuffer;

// One map file's contents; the cells beyond the map keep what they held.
using EditorMap = MapFile;

enum EditorTool { PlaceTile = 0, Brick = 1, PlaceNpc = 2, PlaceWarp = 3 };

struct MapEditorState {
  ByteString fileStem = "heiwa";  // "maps\" + stem + ".ma3"
  int scrollCol = 0;              // map cell shown in view cell (0, 0)
  int scrollRow = 0;
  int tool = PlaceTile;
  int selectedTile = 0;   // 0..35
  int selectedNpc = 0;    // 0..11
  int selectedWarp = 0;   // 0..15
  int paletteScroll = 0;  // 0..24
  int changed = 0;        // 1: edits not saved yet
};

extern EditorMap editorMap;
extern MapEditorState editorState;

// The map's 32 tiles, tile t at ((t mod 8) * 32, (t div 8) * 32).
extern ImageBuffer* tileSheet;
// Row i: the first sprite of character slot i.
extern ImageBuffer* npcIconSheet;

// The seventeen button pictures, in the order they are loaded.
enum ButtonImage {
  kNewButton, kOpenButton, kSaveButton, kArrowDown, kArrowUp, kArrowLeft, kArrowRight, kCloseBox,
  kPlaceTileButton, kBrickButton, kPlaceNpcButton, kPlaceTilePressed, kBrickPressed, kPlaceNpcPressed,
  kPropertiesButton, kPlaceWarpButton, kPlaceWarpPressed, kButtonCount
};
extern std::array<ImageBuffer*, kButtonCount> buttonImages;

// Names of the plain files in "tiles\", at most kMaxTileFiles of them.
inline constexpr int kMaxTileFiles = 1000;
extern std::vector<ByteString> tileFileList;

// Where the main loop goes after a pass: on to the next pass, or back to
// reading the map file, or back to building the sheets.
enum class NextStep { Pass, LoadMap, RebuildSheets };

// The start-up values of everything above (pictures freed).
void ResetEditor();

}  // namespace adventure::editor
