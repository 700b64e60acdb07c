// New, Open and Save, and the question that guards unsaved edits.
#include <optional>

#include "adventure/editor/dialogs.h"
#include "adventure/editor/editor_files.h"
#include "adventure/editor/prompts.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

void SmallPanel() { DialogPanel(3, 3, 5, 40); }

// True when the user chose to save (whether or not he then left the
// question for the name), which ends the New or Open that asked.
bool AskToSave() {
  SmallPanel();
  if (editorState.changed != 1) return false;
  PrintAt(3, 3, "Map has changes since last save.");
  if (AskNumber(4, "Do you wish to save? (0-No 1-Yes)") != 1) return false;
  SaveMapDialog();
  return true;
}

}  // namespace

NextStep NewMap() {
  BeginDialog();
  const bool saved = AskToSave();
  EndDialog();
  if (saved) return NextStep::Pass;
  SetNewMapDefaults(editorMap);
  return NextStep::RebuildSheets;
}

NextStep OpenMapDialog() {
  BeginDialog();
  if (AskToSave()) {
    EndDialog();
    return NextStep::Pass;
  }
  SmallPanel();
  const std::optional<ByteString> stem = AskFileName(3, "Map File name to Open? ", {SmallPanel, 4});
  EndDialog();
  // Left without a name: the map stays as it is.
  if (!stem) return NextStep::Pass;
  editorState.fileStem = *stem;
  return NextStep::LoadMap;
}

void SaveMapDialog() {
  BeginDialog();
  SmallPanel();
  const std::optional<ByteString> stem = AskFileName(3, "Map File name to Save? ", {SmallPanel, 4});
  if (!stem) {
    EndDialog();
    return;
  }
  editorState.fileStem = *stem;
  if (const v2::SaveResult saved = WriteEditorMap()) {
    editorState.changed = 0;
  } else {
    // The flag stays set and the old file as it was; say so, and why,
    // before going on.
    DialogPanel(3, 3, 6, 60);
    PrintAt(4, 3, "Not saved: cannot write maps\\" + editorState.fileStem + ".ma3");
    PrintAt(5, 3, saved.reason);
    v2::Sleep(2500);
    while (!v2::InKey().empty()) {
    }
  }
  EndDialog();
}

}  // namespace adventure::editor
