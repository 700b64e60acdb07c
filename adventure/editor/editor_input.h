// What a held mouse button does on one pass of the main loop.
#pragma once

#include "adventure/editor/editor_state.h"

namespace adventure::editor {

// The left button alone at (x, y): paint with the current tool, select,
// scroll, pick a tool or open New, Open, Save or the properties menu.
NextStep HandleLeftButton(int x, int y);
// The right button alone: un-brick a cell, or open the warp menu, the tile
// chooser, the character file dialog or a neighbour dialog.
NextStep HandleRightButton(int x, int y);

}  // namespace adventure::editor
