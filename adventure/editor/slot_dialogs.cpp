// The character file of a character slot and the map beyond each edge.
#include <algorithm>
#include <array>

#include "adventure/editor/dialogs.h"
#include "adventure/editor/prompts.h"

namespace adventure::editor {

namespace {

struct SideTexts {
  const char* format;
  const char* prompt;
};

// By Side: north, east, south, west.
constexpr std::array<SideTexts, 4> kSideTexts = {{
    {"North Map is \\        \\", "Enter new North Map"},
    {"East Map is \\        \\", "Enter new East Map"},
    {"South Map is \\        \\", "Enter new South Map"},
    {"West Map is \\        \\", "Enter new West Map"},
}};

}  // namespace

void NpcFileDialog() {
  BeginDialog();
  const int slot = editorState.selectedNpc;
  ByteString& file = editorMap.characters[slot].name;
  const auto face = [&](int lastRow) {
    DialogPanel(3, 3, lastRow, 40);
    PrintUsingAt(3, 3, "NPC (##) is \\         \\", {slot, file});
  };
  face(5);
  file = AskText(4, "Enter NPC File Name", TextKind::MapStem, {[&] { face(6); }, 5});
  editorState.changed = 1;
  EndDialog();
}

void NeighbourDialog(Side side) {
  BeginDialog();
  Neighbour& neighbour = editorMap.neighbours[side];
  const auto face = [&](int lastRow) {
    DialogPanel(3, 3, lastRow, 40);
    PrintUsingAt(3, 3, kSideTexts[side].format, {neighbour.mapName});
    PrintUsingAt(4, 3, "XStart ## YStart ##", {neighbour.xStart, neighbour.yStart});
  };
  face(8);
  neighbour.mapName = AskText(5, kSideTexts[side].prompt, TextKind::MapStem, {[&] { face(9); }, 8});
  // Start values name a cell of the array (99 and up: the camera stays).
  neighbour.xStart = std::clamp(AskNumber(6, "XStart"), 0, kMaxMapSide - 1);
  neighbour.yStart = std::clamp(AskNumber(7, "YStart"), 0, kMaxMapSide - 1);
  editorState.changed = 1;
  EndDialog();
}

}  // namespace adventure::editor
