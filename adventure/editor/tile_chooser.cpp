// The picture of a tile slot, chosen from thumbnails of the tile folder.
#include "adventure/common/panel.h"
#include "adventure/common/pix_tile.h"
#include "adventure/editor/dialogs.h"
#include "adventure/editor/prompts.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr int kLargeThumbnails = 40;  // shown at 32 pixels while fewer match
constexpr int kSmallThumbnails = 80;  // at most this many at 16 pixels

bool StartsWith(const ByteString& name, const ByteString& letters) {
  return name.compare(0, letters.size(), letters) == 0;
}

// The name without its extension, at most 8 characters.
ByteString Label(const ByteString& name) {
  return v2::StringLeft(v2::StringLeft(name, static_cast<std::int64_t>(name.size()) - 4), 8);
}

// Thumbnails of the files starting with `letters`: up to 39 at 32 pixels,
// else the first 80 at 16 pixels.
void ShowThumbnails(const ByteString& letters) {
  int size = 32;
  for (;;) {
    DrawPanel(0, 16, 64, 640, 400, 1, 14, 0);
    int n = 0;
    bool again = false;
    for (const ByteString& name : tileFileList) {
      if (!StartsWith(name, letters)) continue;
      if (size == 32) {
        DrawTile(name, 16 + 72 * (n % 8), 64 + 64 * (n / 8), 32);
        PrintAt(7 + 4 * (n / 8), 3 + 9 * (n % 8), Label(name));
        if (++n == kLargeThumbnails) {
          size = 16;
          again = true;
          break;
        }
      } else {
        if (n >= kSmallThumbnails) break;
        DrawTile(name, 16 + 72 * (n % 8), 64 + 32 * (n / 8), 16);
        PrintAt(6 + 2 * (n / 8), 3 + 9 * (n % 8), Label(name));
        ++n;
      }
    }
    if (!again) return;
  }
}

void ClearQuestionRow() { PrintAt(3, 3, ByteString(37, ' ')); }

}  // namespace

NextStep TileChooser() {
  BeginDialog();
  const int slot = editorState.selectedTile;
  for (bool chosen = false; !chosen;) {
    DialogPanel(3, 3, 25, 40);
    const ByteString letters = AskFreeText(3, "Enter first letter");
    if (letters == "back") break;
    for (;;) {
      ShowThumbnails(letters);
      ClearQuestionRow();
      const ByteString stem = AskText(3, "Enter filename", TextKind::MapStem, {ClearQuestionRow, 4});
      if (stem == "back") break;
      DrawTile(stem + ".pix", 160, 112, 64);
      if (AskNumber(4, "Is this correct (0-No 1-Yes)") == 1) {
        editorMap.tileNames[slot] = stem;
        chosen = true;
        break;
      }
    }
  }
  // However it is left, the chooser counts as an edit and picks the tile tool.
  EndDialog();
  editorState.tool = PlaceTile;
  v2::SetColor(15, 0);
  v2::ClearScreen();
  editorState.changed = 1;
  return NextStep::RebuildSheets;
}

}  // namespace adventure::editor
