/*
 * Draws a stored volume, either whole or within a clamped box, by binding its 3D texture according
 * to its storage mode and handing it to the slice renderers. An index of -1 means the current
 * context's render volume, and an out-of-range index draws nothing. DrawByMode chooses between the
 * full and the culled renderer, and a RAM-only volume gets a temporary texture from DrawRamOnly.
 * In every case the binding is reset to 0 at the end.
 */
#include <GL/gl.h>

#include <algorithm>
#include <utility>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/gl_seam.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

int32_t Resolve(int32_t index) { return index == -1 ? CurrentContext().renderVolume : index; }
bool Valid(int32_t index) { return index >= 0 && index < static_cast<int32_t>(volumes.size()); }

// A RAM-only volume owns texture storage only while it is drawn: uploaded,
// drawn, then shrunk to nothing again (the name is kept for the next draw).
template <typename Draw>
void DrawRamOnly(int32_t index, Draw&& draw) {
  // Each draw re-uploads the RAM words. A texture name is created only if the volume has none yet.
  SetUpTexture(index, volumes[index].voxels.Data());
  const Volume& v = volumes[index];
  BindVolumeTexture(v.textureName);
  // Without glTexImage3D nothing is drawn, and the shrink below could not be issued either.
  if (!gl::Gl().TexImage3D) return;
  draw(v);
  // Re-specifying the texture as 0 x 0 x 0 releases its storage but keeps the name.
  gl::Gl().TexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, 0, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

template <typename Full, typename Culled>
void DrawByMode(int32_t index, Full&& full, Culled&& culled) {
  const Volume& v = volumes[index];
  switch (v.storageMode) {
    case TextureAndRam:
      BindVolumeTexture(v.textureName);
      full(v);
      break;
    case TextureOnly:
      BindVolumeTexture(v.textureName);
      // A TextureOnly volume has no RAM copy, so it is drawn with the culled renderer. That
      // renderer relies on the face flags, which volume_store builds whenever RAM is dropped.
      culled(v);
      break;
    case RamOnly:
      DrawRamOnly(index, full);
      break;
    default:
      break;
  }
  BindVolumeTexture(0);
}

}  // namespace

void DrawVolume(int32_t volumeIndex) {
  const int32_t index = Resolve(volumeIndex);
  if (!Valid(index)) return;
  DrawByMode(index, [](const Volume& v) { DrawSlices(v); }, [](const Volume& v) { DrawSlicesCulled(v); });
}

void DrawVolumeBox(int32_t volumeIndex, Vec3i& lo, Vec3i& hi) {
  const int32_t index = Resolve(volumeIndex);
  if (!Valid(index)) return;
  const Volume& v = volumes[index];
  int32_t* l[3] = {&lo.x, &lo.y, &lo.z};
  int32_t* h[3] = {&hi.x, &hi.y, &hi.z};
  const int32_t size[3] = {v.sizeX, v.sizeY, v.sizeZ};
  // Each axis is sorted and then clamped into the volume. The results are written back through lo
  // and hi. For example, lo (5, -3, 2) and hi (1, 4, 9) in an 8³ volume become (1, 0, 2) and (5,
  // 4, 7).
  for (int a = 0; a < 3; ++a)
    if (*l[a] > *h[a]) std::swap(*l[a], *h[a]);
  for (int a = 0; a < 3; ++a) *l[a] = std::max(*l[a], 0);
  for (int a = 0; a < 3; ++a) *h[a] = std::min(*h[a], size[a] - 1);
  // A box wholly outside the volume on some axis draws nothing.
  if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
  // The renderers take an exclusive end, one past the inclusive hi.
  const Vec3i end = hi + Vec3i(1, 1, 1);
  const Vec3i start = lo;
  DrawByMode(
      index, [&](const Volume& vol) { DrawSlicesBox(vol, start, end); },
      [&](const Volume& vol) { DrawSlicesBoxCulled(vol, start, end); });
}

}  // namespace voxel
