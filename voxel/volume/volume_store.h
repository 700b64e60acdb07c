// The volume store: every voxel volume of the editor, each held as a GL 3D
// texture, a RAM copy, or both, always named by its index in `volumes`
// (index 0 is the document). Nested locks decide when textures are uploaded.
#pragma once

#include <cstdint>
#include <vector>

#include "voxel/volume/gl_seam.h"
#include "voxel/volume/grow_array.h"
#include "voxel/volume/vec3i.h"

namespace voxel {

enum StorageMode : int32_t { TextureAndRam = 0, TextureOnly = 1, RamOnly = 2 };

// Face-flag bits of a layer (one byte per layer along each axis).
inline constexpr uint8_t ExposedHigh = 1;
inline constexpr uint8_t ExposedLow = 2;

// No side is ever larger than this, nor than the GL's 3D texture limit.
inline constexpr int32_t kMaxVolumeSide = 1024;

struct Volume {
  uint32_t textureName = 0;
  int32_t sizeX = 0, sizeY = 0, sizeZ = 0;
  int32_t storageMode = TextureAndRam;
  int32_t lockCount = 0;
  GrowArray<uint32_t> voxels;  // stored words at (sizeY*z + y)*sizeX + x
  GrowArray<uint8_t> faceFlagsX, faceFlagsY, faceFlagsZ;

  int64_t VoxelCount() const { return int64_t{sizeX} * sizeY * sizeZ; }
  bool HasRam() const { return voxels.UBound() >= 0; }
  bool Inside(const Vec3i& p) const { return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < sizeX && p.y < sizeY && p.z < sizeZ; }
  int64_t IndexOf(const Vec3i& p) const { return (int64_t{sizeY} * p.z + p.y) * sizeX + p.x; }
};

// Appending may move the records: hold indexes, never references, across NewVolume.
extern std::vector<Volume> volumes;

// Largest side a volume may have: kMaxVolumeSide, lowered to the GL's limit
// once a context has been seen by InitVolumes.
int32_t MaxVolumeSide();

void InitVolumes(gl::Lookup lookup, uint32_t sizeExponent);
int32_t NewVolume(int32_t mode);
int32_t NewVolume(Vec3i size, int32_t mode);
int32_t NewVolume(int32_t x, int32_t y, int32_t z, int32_t mode);
void ResizeVolume(Vec3i size);
void ResizeVolume(int32_t x, int32_t y, int32_t z);
void ResizeMainVolume(Vec3i size, uint32_t clearRgb);
void ResizeMainVolume(int32_t x, int32_t y, int32_t z, uint32_t clearRgb);
// The render volume becomes a volume of that size (every side within
// MaxVolumeSide()) holding `voxels` (stored words in volume order, one for
// each cell), framed as ResizeMainVolume
// frames it: the voxels are taken, not copied, and its texture is made from
// them once.
void TakeMainVolume(Vec3i size, GrowArray<uint32_t>&& voxels, uint32_t clearRgb);
Vec3i VolumeSize(int32_t index);
void ReuploadAllTextures();
void SetStorageMode(int32_t mode);

void LockVolume(int32_t index);
void UnlockVolume(int32_t index);
void UnlockVolumeAfterRead(int32_t index);
void LockTarget();
void UnlockTarget();
uint32_t* TargetVoxelData();

void PutVoxel(Vec3i p);
void PutVoxel(Vec3i p, uint32_t argb);
uint32_t GetVoxel(Vec3i p);

// Rebuilds the three face-flag arrays from the RAM copy (none: left as they are).
void BuildFaceFlags(int32_t index);

// Texture helpers shared with the document loader: name, bind, parameters and
// image of a volume's 3D texture (the upload skipped without glTexImage3D).
void SetUpTexture(int32_t index, const void* pixels);
// One texel at p of a bound texture (skipped without glTexSubImage3D).
void UploadTexel(const Vec3i& p, uint32_t word);
void BindVolumeTexture(uint32_t name);

}  // namespace voxel
