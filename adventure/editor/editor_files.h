// The editor's files: the map it reads and writes, and the pictures it
// builds from the map's tile and character files and from its buttons.
#pragma once

#include "platform/v2/files.h"

namespace adventure::editor {

// Draws each button picture at the top-left corner and keeps a copy.
void LoadButtonImages();

// Reads "maps\" + fileStem + ".ma3" into editorMap. A missing file gives an
// empty map; the cells beyond what the file holds keep their values.
void LoadEditorMap();

// Builds tileSheet and npcIconSheet from the files the map names, lists the
// tile folder again, then draws on page 1 and shows page 0.
void RebuildSheets();

// The plain files of "tiles\" in the platform's order, at most 1000.
void RefreshTileFileList();

// Writes editorMap to "maps\" + fileStem + ".ma3" (see WriteMapFile: the
// old map is replaced only once the new one is whole). On failure the old
// file is as it was and the result says why.
plat::v2::SaveResult WriteEditorMap();

}  // namespace adventure::editor
