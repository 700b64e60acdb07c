// "Buttons.png" as the asset generator writes it beside the program, and the
// pen colour rule: what the tool bar and the colour picker rely on.
#include <gtest/gtest.h>

#include <filesystem>

#include "voxel/editor/color_picker.h"
#include "voxel/png/png_decoder.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

TEST(ButtonsFile, NineCellsOfEightWithTheIconsInsideTheirFrames) {
  const std::string path = (std::filesystem::path(VOXELPAINT_DIR) / "Buttons.png").string();
  int32_t width = 0, height = 0;
  PngDimensions(path.c_str(), &width, &height);
  EXPECT_EQ(width, 72);
  EXPECT_EQ(height, 64);
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  const int32_t v = LoadVolumePng(path.c_str(), 0, RamOnly);
  ASSERT_EQ(VolumeSize(v), Vec3i(72, 8, 8));  // the depth from the file's chunk
  SetTargetVolume(v);
  int32_t frameCells[2] = {0, 0};
  for (int32_t cell = 0; cell < 9; ++cell) {
    int32_t solid = 0;
    for (int32_t z = 0; z < 8; ++z)
      for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x) {
          if (!GetVoxel({8 * cell + x, y, z})) continue;
          ++solid;
          if (cell < 2) ++frameCells[cell];
          // Icons stay inside the frame's rim; the others in front of its back plate.
          if (cell >= 2) {
            EXPECT_TRUE(x >= 1 && x <= 6 && y >= 1 && y <= 6) << "icon " << cell - 2 << " at " << x << "," << y;
          }
          if (cell >= 2 && cell != 4) {
            EXPECT_GE(z, 5) << "icon " << cell - 2;
          }
        }
    EXPECT_GT(solid, 0) << "cell " << cell;
  }
  EXPECT_GT(frameCells[0], 64);
  EXPECT_GT(frameCells[1], 64);
  // The toggle's icon in its "on" state: a red cube frame (z 4 to 7) in
  // front of a solid yellow block (z 0 to 3), nothing else.
  for (int32_t z = 0; z < 8; ++z)
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 32; x < 40; ++x) {
        const bool inBlock = x >= 34 && x <= 37 && y >= 2 && y <= 5;
        const int edges = (x == 34 || x == 37) + (y == 2 || y == 5) + (z == 4 || z == 7);
        const uint32_t want = !inBlock ? 0 : z <= 3 ? 0xFFFFFF00u : edges >= 2 ? 0xFFFF0000u : 0;
        EXPECT_EQ(GetVoxel({x, y, z}), want) << x << "," << y << "," << z;
      }
  ResetVolumeStore();
}

TEST(PenColour, IsOpaqueWithNoChannelOfZero) {
  struct Case {
    uint32_t in, out;
  };
  for (const Case& c : {Case{0, 0}, Case{0xFF00FF00u, 0xFF07FF07u}, Case{0x12345678u, 0xFF345678u},
                        Case{0xFF030405u, 0xFF030405u}, Case{0x00000001u, 0xFF070701u}, Case{0xFF000000u, 0xFF070707u}})
    EXPECT_EQ(PenColorFor(c.in), c.out) << std::hex << c.in;
}

}  // namespace
}  // namespace voxel::editor
