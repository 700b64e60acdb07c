#include "platform/gl.h"
#include "voxel/editor/program.h"

int main(int argc, char** argv) {
  plat::gl::Start(argc, argv);
  plat::gl::EndProgram(voxel::editor::VoxelEditorMain(argc, argv));
}
