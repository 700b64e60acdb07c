// The program frame of the voxel editor: start-up, the frame loop one pass at
// a time, and the end with the document saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "voxel/editor/editor.h"

namespace voxel::editor {

class Program {
 public:
  // The exit status when the program cannot start, else -1.
  int Start(int argc, char** argv);
  // One pass of the frame loop; false once the user asked to end.
  bool Step();
  // Withdraws the editor's temporary changes, saves the document and closes
  // the window; the exit status.
  int Finish();

 private:
  EditorState editor_;
  double lastFrameTime_ = 0;
  std::optional<uint64_t> loadedFingerprint_;  // set when a file was opened
};

// The program's end, plat::gl started first.
int VoxelEditorMain(int argc, char** argv);

}  // namespace voxel::editor
