/*
 * Builds the editor's pictures by drawing each file on the work page and copying the drawn
 * rectangle back as an image, and reads, writes and lists the editor's files. RebuildSheets clears
 * to colour 0, draws the map's 32 tiles as a sheet 8 wide, then one sprite per character slot
 * stacked in a column. It refreshes the tile folder listing and then switches pages.
 */
#include "adventure/editor/editor_files.h"

#include <array>

#include "adventure/common/npc_file.h"
#include "adventure/common/pix_tile.h"
#include "adventure/editor/editor_state.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

// Entry b is the file of ButtonImage b, so this list and that enum must stay in the same order.
constexpr std::array<const char*, kButtonCount> kButtonFiles = {
    "newbtn.pix",  "openbtn.pix", "savebtn.pix", "arrowdn.pix", "arrowup.pix",  "arrowlt.pix",
    "arrowrt.pix", "xbutton.pix", "placebtn.pix", "brickbtn.pix", "npcbtn.pix", "pbtn2.pix",
    "bbtn2.pix",   "npcbtn2.pix", "0board.pix",  "brickdor.pix", "brickdpn.pix"};

// Frees the image held so far before taking the new one, so a rebuild does not keep both.
void Replace(ImageBuffer*& image, ImageBuffer* fresh) {
  v2::ImageDestroy(image);
  image = fresh;
}

// The work page in colour 0 whatever the text background is (a dialog
// leaves it light grey): pixels a picture leaves undrawn must stay the
// sheets' transparent colour.
void ClearToMask() { v2::DrawLine(0, 0, 639, 479, 0, v2::LineKind::FilledBox); }

}  // namespace

void LoadButtonImages() {
  for (int b = 0; b < kButtonCount; ++b) {
    // Each button is drawn at the corner and copied out, then the screen is cleared for the next
    // one.
    DrawTile(kButtonFiles[b], 0, 0, 32);
    Replace(buttonImages[b], v2::GetImage(0, 0, 31, 31));
    v2::ClearScreen();
  }
}

void LoadEditorMap() {
  v2::ClearScreen();
  ReadMapFile(EditorMapPath(editorState.fileStem), editorMap);
}

void RebuildSheets() {
  ClearToMask();
  // Tile t goes to column t mod 8 and row t div 8; for example, tile 9 lands at (32, 32).
  for (int t = 0; t < kTileSlots; ++t) DrawTile(editorMap.tileNames[t] + ".pix", (t % 8) * 32, (t / 8) * 32, 32);
  Replace(tileSheet, v2::GetImage(0, 0, 255, 127));
  ClearToMask();
  for (int i = 0; i < kCharacterSlots; ++i) {
    const ByteString sprite = ReadNpcThumbnail(EditorNpcPath(editorMap.characters[i].name));
    DrawTile(sprite + ".pix", 0, 32 * i, 32);
  }
  // One 32 pixel wide column; slot i occupies rows 32 i to 32 i + 31.
  Replace(npcIconSheet, v2::GetImage(0, 0, 31, 32 * kCharacterSlots - 1));
  RefreshTileFileList();
  v2::ScreenSet(1, 0);
}

void RefreshTileFileList() {
  tileFileList.clear();
  // Dir with a pattern starts the listing and Dir with no arguments continues it; an empty name
  // ends it.
  for (ByteString name = v2::Dir("tiles\\*", v2::kDirArchive);
       !name.empty() && static_cast<int>(tileFileList.size()) < kMaxTileFiles; name = v2::Dir())
    tileFileList.push_back(name);
}

v2::SaveResult WriteEditorMap() {
  return WriteMapFile(EditorMapPath(editorState.fileStem), editorMap);
}

}  // namespace adventure::editor
