/*
 * Runs the editor once the platform starts; if the platform refuses, its code is returned.
 */
#include "platform/gl.h"
#include "voxel/editor/program.h"

int main(int argc, char** argv) {
  if (const auto refused = plat::gl::Start(argc, argv)) return *refused;
  plat::gl::EndProgram(voxel::editor::VoxelEditorMain(argc, argv));
}
