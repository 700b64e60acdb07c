// The numbered menus: the map's properties and the selected warp.
#include <algorithm>

#include "adventure/common/menu.h"
#include "adventure/editor/dialogs.h"
#include "adventure/editor/prompts.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr int kFirstCell = 0, kLastCell = kMaxMapSide - 1;

ByteString Printed(int n) { return v2::PrintedInt(n); }

// The option typed last, shown again when a dialog redraws itself.
void ShowOption() { PrintAt(8, 3, "Option? " + v2::IntToString(menuCursor)); }

void DrawPropertiesMenu() {
  DialogPanel(3, 3, 12, 60);
  PrintAt(3, 3, "1. Name of Map");
  PrintAt(4, 3, "2. Description of Map");
  PrintAt(5, 3, "3. Dimensions");
  PrintAt(6, 3, "4. Map Song");
  PrintAt(7, 3, "5. Exit Menu");
}

// Shows the current value and reads a new one for one text of the map.
void EditMapText(const ByteString& current, const ByteString& prompt, ByteString& value) {
  const auto face = [&] {
    DrawPropertiesMenu();
    ShowOption();
    PrintAt(10, 3, current + value);
  };
  PrintAt(10, 3, current + value);
  value = AskLine(11, prompt, TextKind::MapText, {face, 9});
}

void DrawWarpMenu(const Warp& warp, int slot) {
  DialogPanel(2, 3, 12, 60);
  PrintAt(2, 3, "Warp Location " + Printed(slot));
  PrintAt(3, 3, "1. Map to Warp To (" + warp.target + ")");
  PrintAt(4, 3, "2. X (" + Printed(warp.heroX) + ") and Y (" + Printed(warp.heroY) + ")");
  PrintAt(5, 3, "3. X (" + Printed(warp.cameraCol) + ") and Y (" + Printed(warp.cameraRow) + ") Start");
  PrintAt(6, 3, "4. Exit Menu");
}

}  // namespace

void MapPropertiesMenu() {
  BeginDialog();
  EditorMap& map = editorMap;
  for (;;) {
    DrawPropertiesMenu();
    menuCursor = AskNumber(8, "Option");
    if (menuCursor == 5) break;
    // What the menu changes is an edit like any other, so New and Open offer to save it.
    if (menuCursor >= 1 && menuCursor <= 4) editorState.changed = 1;
    switch (menuCursor) {
      case 1: EditMapText("Current map name is ", "Enter new map name>", map.name); break;
      case 2: EditMapText("Current map description is ", "Enter new map description>", map.description); break;
      case 3:
        PrintAt(10, 3, "Current map dimensions are " + Printed(map.columns) + " columns and " + Printed(map.rows) +
                           " rows.");
        // The cell array holds 101 of each.
        map.columns = std::clamp(AskNumber(11, "How many columns"), 1, kMaxMapSide);
        map.rows = std::clamp(AskNumber(12, "How many rows"), 1, kMaxMapSide);
        break;
      case 4: EditMapText("Current map song is ", "Enter new map song>", map.song); break;
      default: break;  // not an option: the menu again
    }
  }
  EndDialog();
}

void WarpMenu() {
  BeginDialog();
  const int slot = editorState.selectedWarp;
  Warp& warp = editorMap.warps[slot];
  for (;;) {
    DrawWarpMenu(warp, slot);
    menuCursor = AskNumber(8, "Option");
    if (menuCursor == 4) break;
    if (menuCursor >= 1 && menuCursor <= 3) editorState.changed = 1;
    switch (menuCursor) {
      case 1: {
        const auto face = [&] {
          DrawWarpMenu(warp, slot);
          ShowOption();
        };
        warp.target = AskLine(9, "Map to warp to >", TextKind::MapStem, {face, 11});
        break;
      }
      case 2:
        warp.heroX = AskNumber(9, "X");
        warp.heroY = AskNumber(10, "Y");
        break;
      case 3:
        // A camera cell lies in the cell array.
        warp.cameraCol = std::clamp(AskNumber(9, "XStart"), kFirstCell, kLastCell);
        warp.cameraRow = std::clamp(AskNumber(10, "YStart"), kFirstCell, kLastCell);
        break;
      default: break;
    }
  }
  EndDialog();
}

}  // namespace adventure::editor
