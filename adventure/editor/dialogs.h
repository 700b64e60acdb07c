// The keyboard dialogs the editor opens over its screen from a click.
#pragma once

#include "adventure/common/map_file.h"
#include "adventure/editor/editor_state.h"

namespace adventure::editor {

// New and Open first offer to save unsaved edits; a save ends them there
// (the pass goes on with the same map). Otherwise New makes the 20 x 15 map
// and goes on at RebuildSheets, Open reads the typed stem at LoadMap.
// Escape or an empty name leave Open's question, and the map as it was.
NextStep NewMap();
NextStep OpenMapDialog();
// Asks for the stem to save as and writes the map; the change flag is
// cleared only once the file is written. Escape or an empty name leave the
// question with nothing written.
void SaveMapDialog();

// The map's name, description, dimensions and song.
void MapPropertiesMenu();
// The selected warp's target, hero position and camera cell.
void WarpMenu();
// A picture for the selected tile slot from thumbnails of the tile folder;
// always goes on at RebuildSheets.
NextStep TileChooser();
// The character file of the selected character slot.
void NpcFileDialog();
// The map beyond one edge and its start values.
void NeighbourDialog(Side side);

}  // namespace adventure::editor
