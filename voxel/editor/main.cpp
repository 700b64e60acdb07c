#include "voxel/editor/program.h"

int main(int argc, char** argv) { return voxel::editor::VoxelEditorMain(argc, argv); }
