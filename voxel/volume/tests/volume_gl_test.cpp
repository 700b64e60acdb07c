// The store on a real GL: SDL's offscreen video driver with Mesa (EGL).
#include <cstring>
#include <vector>

#include "real_gl.h"

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

class StoreOnRealGl : public testing::RealGl {
 protected:
  // The texels of a volume's texture as the GL holds them.
  static std::vector<uint32_t> ReadTexture(int32_t index) {
    const Volume& v = volumes[index];
    std::vector<uint32_t> texels(size_t(v.VoxelCount()), 0x12345678u);
    gl::Gl().BindTexture(GL_TEXTURE_3D, v.textureName);
    gl::Gl().GetTexImage(GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    gl::Gl().BindTexture(GL_TEXTURE_3D, 0);
    return texels;
  }
};

TEST_F(StoreOnRealGl, UploadsAndReadsBackAVolume) {
  ASSERT_NE(gl::Gl().TexImage3D, nullptr);
  ASSERT_NE(gl::Gl().TexSubImage3D, nullptr);
  ResizeMainVolume(8, 4, 6, 0x202020);
  ASSERT_NE(volumes[0].textureName, 0u);
  EXPECT_EQ(ReadTexture(0), std::vector<uint32_t>(8 * 4 * 6, 0));

  // A locked fill is uploaded whole at the unlock...
  SetDrawColor(0xFF102030u);
  LockTarget();
  DrawBoxLattice({0, 0, 0}, {7, 3, 5}, 2);
  FillTriangle3D({0, 0, 5}, {7, 0, 5}, {0, 3, 5});
  UnlockTarget();
  std::vector<uint32_t> ram(volumes[0].voxels.Data(), volumes[0].voxels.Data() + 8 * 4 * 6);
  EXPECT_EQ(ReadTexture(0), ram);
  uint8_t bytes[4];
  std::memcpy(bytes, &ram[0], 4);
  EXPECT_EQ(bytes[0], 0x10);
  EXPECT_EQ(bytes[1], 0x20);
  EXPECT_EQ(bytes[2], 0x30);
  EXPECT_EQ(bytes[3], 0xFF);

  // ...a single unlocked voxel as one texel.
  PutVoxel({3, 2, 1}, 0x80FFEEDDu);
  ram = std::vector<uint32_t>(volumes[0].voxels.Data(), volumes[0].voxels.Data() + 8 * 4 * 6);
  EXPECT_EQ(ReadTexture(0), ram);

  // A texture-only volume reads its voxels back from the GL.
  SetStorageMode(TextureOnly);
  EXPECT_FALSE(volumes[0].HasRam());
  EXPECT_EQ(GetVoxel({3, 2, 1}), 0x80FFEEDDu);
  EXPECT_EQ(GetVoxel({0, 0, 0}), 0xFF102030u);

  // After a context change every texture comes back from RAM.
  SetStorageMode(TextureAndRam);
  ReuploadAllTextures();
  EXPECT_EQ(ReadTexture(0), ram);
}

}  // namespace
}  // namespace voxel
