/*
 * Holds the editor's run-wide state and resets it to its start-up values. Every picture is freed
 * and its pointer set to null, so no freed picture stays referenced.
 */
#include "adventure/editor/editor_state.h"

namespace adventure::editor {

EditorMap editorMap;
MapEditorState editorState;
ImageBuffer* tileSheet = nullptr;
ImageBuffer* npcIconSheet = nullptr;
std::array<ImageBuffer*, kButtonCount> buttonImages{};
std::vector<ByteString> tileFileList;

void ResetEditor() {
  // The map alone is some 40 kB: reset it in place.
  static const EditorMap kEmpty;
  // Copying from a static empty map avoids building a 40 kB temporary on each call.
  editorMap = kEmpty;
  editorState = MapEditorState{};
  plat::v2::ImageDestroy(tileSheet);
  plat::v2::ImageDestroy(npcIconSheet);
  tileSheet = npcIconSheet = nullptr;
  for (ImageBuffer*& image : buttonImages) {
    plat::v2::ImageDestroy(image);
    image = nullptr;
  }
  tileFileList.clear();
}

}  // namespace adventure::editor
