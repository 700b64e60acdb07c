// The map editor: start-up, then passes of its main loop until Escape or
// the close box ends the program.
#pragma once

namespace adventure::editor {

void MapEditorMain();

}  // namespace adventure::editor
