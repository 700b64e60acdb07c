/*
 * Keeps the global `volumes` list and moves each volume's voxel words between its RAM array and
 * its GL 3D texture according to its storage mode. Most calls act on the context's target volume
 * by index. Locks nest through lockCount. The first lock of a TextureOnly volume reads its texture
 * back, and the last unlock uploads RAM to any textured volume; for TextureOnly it also rebuilds
 * the face flags and drops RAM. Single-voxel writes made while unlocked upload one texel at once.
 * Each GL entry point is checked before use, and the call is skipped when it is absent.
 */
#include "voxel/volume/volume_store.h"

#include <algorithm>

#include "voxel/volume/draw_context.h"

namespace voxel {

std::vector<Volume> volumes;

namespace {

// Reset to kMaxVolumeSide by each InitVolumes before the GL limit is applied.
int32_t maxSide = kMaxVolumeSide;

const gl::EntryPoints& G() { return gl::Gl(); }

// The reference is valid only until `volumes` grows.
Volume& Target() { return volumes[CurrentContext().targetVolume]; }
int32_t TargetIndex() { return CurrentContext().targetVolume; }

void TextureImage(const Volume& v, const void* pixels) {
  if (G().TexImage3D)
    G().TexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, v.sizeX, v.sizeY, v.sizeZ, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void TextureParameters() {
  if (!G().TexParameteri) return;
  G().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  G().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  G().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP);
  G().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  G().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// A null pointer makes TexImage3D allocate the texture without filling it, which is the case for
// TextureOnly volumes outside a lock.
const void* RamPixels(const Volume& v) { return v.HasRam() ? v.voxels.Data() : nullptr; }

void FullUpload(const Volume& v) {
  BindVolumeTexture(v.textureName);
  TextureImage(v, RamPixels(v));
  BindVolumeTexture(0);
}

// A RAM copy of the whole volume, read back from its texture.
void ReadBack(Volume& v) {
  // Passed VoxelCount() - 1, the last index, which matches HasRam's UBound() >= 0 test. For 4x4x4
  // the value is 63.
  v.voxels.Redim(static_cast<int32_t>(v.VoxelCount() - 1));
  BindVolumeTexture(v.textureName);
  // RGBA unsigned bytes is the same format used by every upload, so the words round-trip
  // unchanged.
  if (G().GetTexImage) G().GetTexImage(GL_TEXTURE_3D, 0, GL_RGBA, GL_UNSIGNED_BYTE, v.voxels.Data());
  BindVolumeTexture(0);
}

// A side of 0 becomes 1, and a side of 5000 becomes 1024 or the lower GL limit.
int32_t ClampSide(int32_t s) { return std::clamp(s, 1, MaxVolumeSide()); }

void WriteVoxel(const Vec3i& p, uint32_t word) {
  Volume& v = Target();
  if (!v.Inside(p)) return;
  if (v.HasRam()) v.voxels.Data()[v.IndexOf(p)] = word;
  // While the volume is locked, texels are not uploaded, because the last unlock uploads
  // everything at once. RamOnly volumes have no texture.
  if (v.lockCount == 0 && v.storageMode != RamOnly) {
    BindVolumeTexture(v.textureName);
    UploadTexel(p, word);
    BindVolumeTexture(0);
  }
}

}  // namespace

int32_t MaxVolumeSide() { return maxSide; }

void BindVolumeTexture(uint32_t name) {
  if (G().BindTexture) G().BindTexture(GL_TEXTURE_3D, name);
}

void UploadTexel(const Vec3i& p, uint32_t word) {
  if (G().TexSubImage3D) G().TexSubImage3D(GL_TEXTURE_3D, 0, p.x, p.y, p.z, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &word);
}

void SetUpTexture(int32_t index, const void* pixels) {
  Volume& v = volumes[index];
  if (v.textureName == 0 && G().GenTextures) G().GenTextures(1, &v.textureName);
  BindVolumeTexture(v.textureName);
  TextureParameters();
  TextureImage(v, pixels);
  BindVolumeTexture(0);
}

void InitVolumes(gl::Lookup lookup, uint32_t sizeExponent) {
  gl::LoadEntryPoints(lookup);
  maxSide = kMaxVolumeSide;
  if (G().GetIntegerv) {
    GLint limit = 0;
    G().GetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &limit);
    if (limit > 0) maxSide = std::min<int32_t>(maxSide, limit);
  }
  volumes.clear();
  volumes.emplace_back();
  // Only the low four bits are used. An exponent of 6 gives a 64³ main volume, 15 gives 32768,
  // which ClampSide lowers, and 0 leaves the record at its default size of zero.
  const uint32_t e = sizeExponent & 15;
  if (e != 0) {
    const int32_t side = 1 << e;
    ResizeMainVolume(side, side, side, 0);
  }
}

int32_t NewVolume(int32_t mode) {
  volumes.emplace_back();
  const int32_t index = static_cast<int32_t>(volumes.size()) - 1;
  // The new volume becomes the target, so that ResizeVolume in the sized overloads acts on it.
  CurrentContext().targetVolume = index;
  volumes[index].storageMode = mode;
  return index;
}

int32_t NewVolume(Vec3i size, int32_t mode) {
  const int32_t index = NewVolume(mode);
  ResizeVolume(size);
  return index;
}

int32_t NewVolume(int32_t x, int32_t y, int32_t z, int32_t mode) { return NewVolume(Vec3i(x, y, z), mode); }

void ResizeVolume(int32_t x, int32_t y, int32_t z) { ResizeVolume(Vec3i(x, y, z)); }

void ResizeVolume(Vec3i size) {
  const int32_t index = TargetIndex();
  Volume& v = volumes[index];
  v.sizeX = ClampSide(size.x);
  v.sizeY = ClampSide(size.y);
  v.sizeZ = ClampSide(size.z);
  // The texture is allocated empty first. The lock/unlock pair below then runs the last-unlock
  // path (a full upload, plus face flags and dropping RAM for TextureOnly), but only if the volume
  // was unlocked beforehand.
  if (v.storageMode != RamOnly) SetUpTexture(index, nullptr);
  if (v.storageMode != TextureOnly) v.voxels.Redim(static_cast<int32_t>(v.VoxelCount() - 1));
  if (v.storageMode != RamOnly) {
    LockVolume(index);
    UnlockVolume(index);
  }
}

void ResizeMainVolume(int32_t x, int32_t y, int32_t z, uint32_t clearRgb) { ResizeMainVolume(Vec3i(x, y, z), clearRgb); }

namespace {

void SetClearColor(uint32_t clearRgb) {
  if (G().ClearColor)
    G().ClearColor(((clearRgb >> 16) & 255) / 255.0f, ((clearRgb >> 8) & 255) / 255.0f, (clearRgb & 255) / 255.0f, 1.0f);
}

// Framed on the requested size, but never beyond the sides a volume can have.
void FrameMainVolume(Vec3i size) {
  // Clamped the same way ResizeVolume clamps, so the camera frames the sides the volume actually
  // gets.
  size = Vec3i(std::min(size.x, MaxVolumeSide()), std::min(size.y, MaxVolumeSide()), std::min(size.z, MaxVolumeSide()));
  const double m = std::max({size.x, size.y, size.z});
  Camera& camera = CurrentContext().camera;
  camera.target = Vec3d(size.x / 2.0, size.y / 2.0, size.z / 2.0);
  // The camera sits back along forward by (x + y + z + max) / 2. For 64³ that is 128 units from
  // (32, 32, 32).
  camera.position = camera.target - camera.forward * ((static_cast<double>(size.x) + size.y + size.z + m) / 2);
}

}  // namespace

void ResizeMainVolume(Vec3i size, uint32_t clearRgb) {
  DrawContext& context = CurrentContext();
  const int32_t savedTarget = context.targetVolume;
  // ResizeVolume acts on the target, so the render volume is made the target for the call and the
  // old target is restored afterwards.
  context.targetVolume = context.renderVolume;
  SetClearColor(clearRgb);
  ResizeVolume(size);
  FrameMainVolume(size);
  CurrentContext().targetVolume = savedTarget;
}

void TakeMainVolume(Vec3i size, GrowArray<uint32_t>&& voxels, uint32_t clearRgb) {
  const int32_t index = CurrentContext().renderVolume;
  SetClearColor(clearRgb);
  Volume& v = volumes[index];
  // These sizes are used as given, without ClampSide; voxels must hold one word per cell.
  v.sizeX = size.x;
  v.sizeY = size.y;
  v.sizeZ = size.z;
  // The texture is made from the words before they are moved into the volume.
  if (v.storageMode != RamOnly) SetUpTexture(index, voxels.Data());
  v.voxels = std::move(voxels);
  if (v.storageMode == TextureOnly) {
    BuildFaceFlags(index);
    v.voxels.Erase();
  }
  FrameMainVolume(size);
}

Vec3i VolumeSize(int32_t index) {
  if (index == -1) index = CurrentContext().renderVolume;
  if (index < 0 || index >= static_cast<int32_t>(volumes.size())) index = TargetIndex();
  const Volume& v = volumes[index];
  return {v.sizeX, v.sizeY, v.sizeZ};
}

void ReuploadAllTextures() {
  for (Volume& v : volumes) {
    if (v.storageMode == RamOnly) continue;
    // Each textured volume gets a fresh name and a full upload from RAM; TextureOnly volumes have
    // no RAM, so their new texture is left empty. The last texture stays bound.
    if (G().DeleteTextures) G().DeleteTextures(1, &v.textureName);
    v.textureName = 0;
    if (G().GenTextures) G().GenTextures(1, &v.textureName);
    BindVolumeTexture(v.textureName);
    TextureParameters();
    TextureImage(v, RamPixels(v));
  }
}

void SetStorageMode(int32_t mode) {
  const int32_t index = TargetIndex();
  Volume& v = volumes[index];
  if (mode == v.storageMode) return;
  // Leaving TextureOnly first reads the texture back, so that RAM holds the content.
  if (v.storageMode == TextureOnly) ReadBack(v);
  // Switching to RamOnly deletes the texture. Switching away from RamOnly creates a texture from
  // RAM. Switching between the two textured modes keeps the texture.
  if (mode == RamOnly) {
    if (G().DeleteTextures) G().DeleteTextures(1, &v.textureName);
    v.textureName = 0;
  } else if (v.storageMode == RamOnly) {
    SetUpTexture(index, RamPixels(v));
  }
  if (mode == TextureOnly) {
    BuildFaceFlags(index);
    v.voxels.Erase();
  }
  v.storageMode = mode;
}

void LockVolume(int32_t index) {
  Volume& v = volumes[index];
  // Only the outermost lock reads back, and nested locks just count.
  if (v.lockCount == 0 && v.storageMode == TextureOnly) ReadBack(v);
  ++v.lockCount;
}

void UnlockVolume(int32_t index) {
  Volume& v = volumes[index];
  // Only the outermost unlock uploads or drops RAM.
  if (v.lockCount == 1) {
    if (v.storageMode != RamOnly) FullUpload(v);
    if (v.storageMode == TextureOnly) {
      BuildFaceFlags(index);
      v.voxels.Erase();
    }
  }
  // An unlock at zero leaves the count at zero.
  if (v.lockCount > 0) --v.lockCount;
}

void UnlockVolumeAfterRead(int32_t index) {
  Volume& v = volumes[index];
  // A read changes nothing, so there is no upload and no rebuild of face flags; TextureOnly RAM is
  // simply dropped.
  if (v.lockCount == 1 && v.storageMode == TextureOnly) v.voxels.Erase();
  if (v.lockCount > 0) --v.lockCount;
}

void LockTarget() { LockVolume(TargetIndex()); }
void UnlockTarget() { UnlockVolume(TargetIndex()); }

uint32_t* TargetVoxelData() {
  Volume& v = Target();
  // Null unless locked, so callers must lock first, as ForEachSheetWord does.
  return v.lockCount != 0 ? v.voxels.Data() : nullptr;
}

void PutVoxel(Vec3i p) {
  DrawContext& context = CurrentContext();
  context.previousPen = context.pen;
  context.pen = p;
  // context.color is written without SwapRedBlue, so it must already be in stored order, unlike
  // the argb overload.
  WriteVoxel(p, context.color);
}

void PutVoxel(Vec3i p, uint32_t argb) {
  DrawContext& context = CurrentContext();
  context.previousPen = context.pen;
  context.pen = p;
  WriteVoxel(p, SwapRedBlue(argb));
}

uint32_t GetVoxel(Vec3i p) {
  const int32_t index = TargetIndex();
  // A point outside the volume returns 0 without locking. Inside a TextureOnly volume, each read
  // fetches the whole texture back.
  if (!volumes[index].Inside(p)) return 0;
  LockVolume(index);
  const Volume& v = volumes[index];
  const uint32_t word = v.HasRam() ? v.voxels.Data()[v.IndexOf(p)] : 0;
  UnlockVolumeAfterRead(index);
  return SwapRedBlue(word);
}

}  // namespace voxel
