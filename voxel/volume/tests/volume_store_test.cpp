/*
 * Runs the volume store on the fake GL, with a reset store and fake for each test, and reads the
 * fake's counts of full uploads, single-texel uploads and read-backs. The tests follow voxels
 * between RAM words and texture texels under the three storage modes, nested locks, resizing and
 * its clamps, framing of the camera by the main volume, recreation of textures after a context
 * change, face flags, and running without a GL or without its 3D entry points.
 */
#include <cstring>

#include "store_fixture.h"
#include "voxel/volume/drawing.h"

namespace voxel {
namespace {

using testing::Fake;
using testing::StoreTest;

class VolumeStore : public StoreTest {};

// A colour given as 0xAARRGGBB is stored so that its bytes in memory read 10 20 30 FF, red first.
TEST_F(VolumeStore, ColourWordsHoldRedGreenBlueAlphaInMemory) {
  ResizeMainVolume(4, 4, 4, 0);
  SetDrawColor(0xFF102030u);
  PutVoxel({1, 2, 3});
  PutVoxel({0, 0, 0}, 0x80AABBCCu);
  const Volume& v = volumes[0];
  uint8_t bytes[4];
  std::memcpy(bytes, &v.voxels.Data()[v.IndexOf({1, 2, 3})], 4);
  EXPECT_EQ(bytes[0], 0x10);
  EXPECT_EQ(bytes[1], 0x20);
  EXPECT_EQ(bytes[2], 0x30);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(GetVoxel({1, 2, 3}), 0xFF102030u);
  EXPECT_EQ(GetVoxel({0, 0, 0}), 0x80AABBCCu);
  EXPECT_EQ(CurrentContext().color, SwapRedBlue(0xFF102030u));  // the second form leaves it
  // Reads outside the volume on either side give 0.
  EXPECT_EQ(GetVoxel({4, 0, 0}), 0u);
  EXPECT_EQ(GetVoxel({0, -1, 0}), 0u);
  // The texture got the same bytes, one texel at a time.
  EXPECT_EQ(Fake().texelUploads, 2);
  EXPECT_EQ(Fake().textures[v.textureName].texels[v.IndexOf({1, 2, 3})], v.voxels.Data()[v.IndexOf({1, 2, 3})]);
}

// Writes under a lock stay in RAM. The texture is sent whole only when the count returns to zero,
// and a surplus unlock leaves the count at 0.
TEST_F(VolumeStore, NestedLocksUploadOnceAtTheOutermostUnlock) {
  ResizeMainVolume(4, 4, 4, 0);
  const uint32_t name = volumes[0].textureName;
  Fake().ResetCounts();
  LockVolume(0);
  LockVolume(0);
  SetDrawColor(0xFFFFFFFFu);
  PutVoxel({1, 1, 1});
  EXPECT_EQ(Fake().texelUploads, 0);
  EXPECT_EQ(Fake().textures[name].texels[volumes[0].IndexOf({1, 1, 1})], 0u);
  UnlockVolume(0);
  EXPECT_EQ(Fake().fullUploads, 0);
  UnlockVolume(0);
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(Fake().textures[name].texels[volumes[0].IndexOf({1, 1, 1})], 0xFFFFFFFFu);
  UnlockVolume(0);  // a third unlock does nothing
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(volumes[0].lockCount, 0);
  // A read-only lock uploads nothing.
  LockVolume(0);
  UnlockVolumeAfterRead(0);
  EXPECT_EQ(Fake().fullUploads, 1);
  // The data pointer is given only while the target is locked.
  EXPECT_EQ(TargetVoxelData(), nullptr);
  LockTarget();
  EXPECT_EQ(TargetVoxelData(), volumes[0].voxels.Data());
  UnlockTarget();
}

// The pen moves even for a cell outside the volume. A volume made without sizes has no texture,
// becomes the target and ignores writes.
TEST_F(VolumeStore, PenMovesEvenOutsideAndUnsizedVolumesIgnoreWrites) {
  ResizeMainVolume(4, 4, 4, 0);
  PutVoxel({2, 2, 2});
  PutVoxel({-1, 0, 0});
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(2, 2, 2));
  EXPECT_EQ(CurrentContext().pen, Vec3i(-1, 0, 0));

  const int32_t fresh = NewVolume(TextureAndRam);
  EXPECT_EQ(CurrentContext().targetVolume, fresh);
  EXPECT_EQ(VolumeSize(fresh), Vec3i(0, 0, 0));
  EXPECT_EQ(volumes[fresh].textureName, 0u);
  PutVoxel({0, 0, 0}, 0xFFFFFFFFu);
  EXPECT_EQ(GetVoxel({0, 0, 0}), 0u);
}

TEST_F(VolumeStore, ResizeEmptiesAndClampsEachSide) {
  const int32_t v = NewVolume(32, 32, 32, TextureAndRam);
  PutVoxel({5, 5, 5}, 0xFF000001u);
  // Resizing the target clears its contents, so the earlier voxel reads back as 0.
  ResizeVolume(16, 16, 16);
  EXPECT_EQ(VolumeSize(v), Vec3i(16, 16, 16));
  EXPECT_EQ(GetVoxel({5, 5, 5}), 0u);
  // Sides below 1 become 1.
  ResizeVolume(0, -3, 2);
  EXPECT_EQ(VolumeSize(v), Vec3i(1, 1, 2));
  ResizeVolume(5000, 1, 1);
  EXPECT_EQ(VolumeSize(v), Vec3i(kMaxVolumeSide, 1, 1));
  // Capping x leaves kMaxVolumeSide * 1 * 1 words.
  EXPECT_EQ(volumes[v].voxels.Length(), kMaxVolumeSide);

  // The GL's own limit is lower: it wins.
  ResetVolumeStore();
  Fake().max3d = 256;
  InitVolumes(testing::FakeLookup, 0);
  NewVolume(300, 2, 700, RamOnly);
  // Both sides over the fake's 3D limit of 256 are cut to it, even for a RAM-only volume.
  EXPECT_EQ(VolumeSize(-2), Vec3i(256, 2, 256));
}

TEST_F(VolumeStore, VolumeSizeResolvesMinusOneAndBadIndexes) {
  ResizeMainVolume(3, 4, 5, 0);
  NewVolume(6, 7, 8, RamOnly);
  // -1 gives the main volume 0. -2 and the out-of-range 99 both give volume 1, which here is both
  // the target and the last volume made.
  EXPECT_EQ(VolumeSize(-1), Vec3i(3, 4, 5));
  EXPECT_EQ(VolumeSize(-2), Vec3i(6, 7, 8));
  EXPECT_EQ(VolumeSize(99), Vec3i(6, 7, 8));
  EXPECT_EQ(VolumeSize(0), Vec3i(3, 4, 5));
}

TEST_F(VolumeStore, ResizeMainVolumeFramesTheCamera) {
  NewVolume(2, 2, 2, RamOnly);  // the target is elsewhere and stays so
  ResizeMainVolume(32, 32, 32, 0x336699);
  const Camera& c = CurrentContext().camera;
  // The camera aims at the volume's centre and sits straight out along +z. For a 32 cube it sits
  // 64 beyond the centre.
  EXPECT_EQ(c.target, Vec3d(16, 16, 16));
  EXPECT_EQ(c.position, Vec3d(16, 16, 80));
  EXPECT_EQ(VolumeSize(0), Vec3i(32, 32, 32));
  EXPECT_EQ(CurrentContext().targetVolume, 1);
  // The background 0x336699 becomes the clear colour, one byte per channel over 255, with alpha 1.
  EXPECT_FLOAT_EQ(Fake().clear[0], 0x33 / 255.0f);
  EXPECT_FLOAT_EQ(Fake().clear[2], 0x99 / 255.0f);
  EXPECT_FLOAT_EQ(Fake().clear[3], 1.0f);

  ResizeMainVolume(10, 20, 30, 0);
  EXPECT_EQ(c.target, Vec3d(5, 10, 15));
  EXPECT_EQ(c.position, Vec3d(5, 10, 15 + 45));
  ResizeMainVolume(7, 1, 1, 0);
  EXPECT_EQ(c.target, Vec3d(3.5, 0.5, 0.5));
  // Over the side cap: framed on the volume as it was made.
  ResizeMainVolume(2000, 4, 4, 0);
  EXPECT_EQ(VolumeSize(0), Vec3i(kMaxVolumeSide, 4, 4));
  // 1024 / 2 = 512.
  EXPECT_EQ(c.target, Vec3d(512, 2, 2));
  EXPECT_EQ(c.position, Vec3d(512, 2, 2 + 1028));
}

TEST_F(VolumeStore, ReuploadAllTexturesRecreatesEveryTexture) {
  ResizeMainVolume(2, 2, 2, 0);
  PutVoxel({1, 1, 1}, 0xFF00FF00u);
  const int32_t ram = NewVolume(2, 2, 2, RamOnly);
  const uint32_t oldName = volumes[0].textureName;
  Fake().textures.clear();  // the context was replaced
  ReuploadAllTextures();
  // Every volume with a texture gets a new name; a RAM-only volume keeps 0.
  EXPECT_NE(volumes[0].textureName, oldName);
  EXPECT_EQ(volumes[ram].textureName, 0u);
  const auto& texels = Fake().textures[volumes[0].textureName].texels;
  ASSERT_EQ(texels.size(), 8u);
  // 2 * 2 * 2 texels of 4 bytes match the RAM words byte for byte.
  EXPECT_EQ(std::memcmp(texels.data(), volumes[0].voxels.Data(), 32), 0);
}

TEST_F(VolumeStore, TextureOnlyVolumesLiveInTheirTexture) {
  const int32_t v = NewVolume(3, 2, 2, TextureAndRam);
  PutVoxel({2, 1, 1}, 0xFF112233u);
  SetStorageMode(TextureOnly);
  EXPECT_FALSE(volumes[v].HasRam());
  // Layer x = 2 holds the only voxel and is exposed on both sides, while empty layer 0 gets no
  // flag.
  EXPECT_EQ(volumes[v].faceFlagsX.Get(2), ExposedHigh | ExposedLow);
  EXPECT_EQ(volumes[v].faceFlagsX.Get(0), 0);

  // Reading locks, reads the texture back and drops the copy again.
  Fake().ResetCounts();
  EXPECT_EQ(GetVoxel({2, 1, 1}), 0xFF112233u);
  // A read does one read-back and no upload, then drops the RAM copy again.
  EXPECT_EQ(Fake().readBacks, 1);
  EXPECT_EQ(Fake().fullUploads, 0);
  EXPECT_FALSE(volumes[v].HasRam());

  // An unlocked write goes to the texture only.
  PutVoxel({0, 0, 0}, 0xFF445566u);
  EXPECT_EQ(Fake().texelUploads, 1);
  EXPECT_EQ(GetVoxel({0, 0, 0}), 0xFF445566u);

  // A locked write is uploaded whole and the flags rebuilt.
  LockTarget();
  PutVoxel({0, 1, 0}, 0xFF000001u);
  UnlockTarget();
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(volumes[v].faceFlagsY.Get(1), ExposedHigh | ExposedLow);
  EXPECT_EQ(GetVoxel({0, 1, 0}), 0xFF000001u);

  SetStorageMode(RamOnly);
  EXPECT_EQ(volumes[v].textureName, 0u);
  EXPECT_EQ(GetVoxel({2, 1, 1}), 0xFF112233u);
  SetStorageMode(TextureAndRam);
  EXPECT_NE(volumes[v].textureName, 0u);
  // Returning to TextureAndRam makes a new texture filled from RAM, with each texel in the
  // red-first byte order.
  EXPECT_EQ(Fake().textures[volumes[v].textureName].texels[volumes[v].IndexOf({2, 1, 1})], SwapRedBlue(0xFF112233u));
}

TEST_F(VolumeStore, FaceFlagsMarkExposedLayers) {
  const int32_t v = NewVolume(4, 1, 1, RamOnly);
  LockTarget();
  uint32_t* w = TargetVoxelData();
  w[1] = w[2] = 7;  // cells x = 1, 2
  UnlockTarget();
  // The words go straight into RAM under the lock, and the flags are then built explicitly.
  BuildFaceFlags(v);
  // Layers 1 and 2 share a hidden boundary, so layer 1 is exposed only below and layer 2 only
  // above. The single y layer meets the volume edge on both sides.
  const std::vector<uint8_t> want = {0, ExposedLow, ExposedHigh, 0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(volumes[v].faceFlagsX.Get(i), want[i]) << i;
  EXPECT_EQ(volumes[v].faceFlagsY.Get(0), ExposedHigh | ExposedLow);
}

TEST_F(VolumeStore, WorksWithoutAnyGl) {
  ResetVolumeStore();
  // Without a lookup no texture is made, and the second argument 3 here yields a main volume of 8
  // per side.
  InitVolumes(nullptr, 3);
  EXPECT_EQ(VolumeSize(0), Vec3i(8, 8, 8));
  EXPECT_EQ(volumes[0].textureName, 0u);
  SetDrawColor(0xFFFFFFFFu);
  PutVoxel({1, 2, 3});
  DrawLine3D({0, 0, 0}, {7, 7, 7});
  EXPECT_EQ(GetVoxel({1, 2, 3}), 0xFFFFFFFFu);
  // The diagonal from (0, 0, 0) to (7, 7, 7) passes through (4, 4, 4).
  EXPECT_EQ(GetVoxel({4, 4, 4}), 0xFFFFFFFFu);
}

TEST_F(VolumeStore, MissingThreeDEntryPointsSkipUploadsOnly) {
  ResetVolumeStore();
  Fake() = testing::FakeGl{};
  Fake().with3d = false;
  InitVolumes(testing::FakeLookup, 2);
  // Without the 3D entry points a texture name is still made, but no upload happens and RAM alone
  // holds the voxel.
  EXPECT_NE(volumes[0].textureName, 0u);
  PutVoxel({1, 1, 1}, 0xFF0000FFu);
  EXPECT_EQ(Fake().fullUploads + Fake().texelUploads, 0);
  EXPECT_EQ(GetVoxel({1, 1, 1}), 0xFF0000FFu);
}

}  // namespace
}  // namespace voxel
