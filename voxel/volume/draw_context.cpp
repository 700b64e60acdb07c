/*
 * Holds the default drawing context and a stack of pushed ones, with current naming the one in use
 * (-1 for the default). The setters change only the current context and ignore volume indices the
 * store does not hold.
 */
#include "voxel/volume/draw_context.h"

#include "voxel/volume/grow_array.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

DrawContext defaultContext;
GrowArray<DrawContext> contextStack;
// Pushed contexts are named by index: growing the stack moves them.
int32_t current = -1;

bool ValidVolume(int32_t i) { return i >= 0 && i < static_cast<int32_t>(volumes.size()); }

}  // namespace

DrawContext& CurrentContext() { return current < 0 ? defaultContext : contextStack.At(current); }
int32_t CurrentContextIndex() { return current; }

void SetDrawColor(uint32_t argb) {
  DrawContext& c = CurrentContext();
  c.color = SwapRedBlue(argb);
  // Choosing a colour also drops the source volume, so CopyBox does nothing until SetSourceVolume
  // is called again.
  c.sourceVolume = -1;
}

void SetTargetVolume(int32_t index) {
  DrawContext& c = CurrentContext();
  if (index == -1) index = c.renderVolume;
  if (ValidVolume(index)) c.targetVolume = index;
}

void SetSourceVolume(int32_t index) {
  DrawContext& c = CurrentContext();
  if (index == -1) index = c.renderVolume;
  if (ValidVolume(index)) c.sourceVolume = index;
}

int32_t PushContext(int32_t index) {
  if (index == -1) index = CurrentContext().renderVolume;
  contextStack.RedimPreserve(contextStack.UBound() + 1);
  if (!ValidVolume(index)) index = 0;
  current = contextStack.UBound();
  DrawContext& c = CurrentContext();
  c.renderVolume = c.targetVolume = index;
  if (ValidVolume(index)) {
    const Volume& v = volumes[index];
    c.camera.target = Vec3d(v.sizeX / 2.0, v.sizeY / 2.0, v.sizeZ / 2.0);
    // The eye sits on the +z side of the centre, (sizeX + sizeY) / 2 + sizeZ from it along the
    // default forward; a 64-cube puts the target at z 32 and the eye at z 160.
    c.camera.position = Vec3d(v.sizeX / 2.0, v.sizeY / 2.0, (static_cast<double>(v.sizeX) + v.sizeY) / 2 + 1.5 * v.sizeZ);
  }
  return current;
}

void SelectContext(int32_t index) { current = index < -1 || index > contextStack.UBound() ? -1 : index; }

void ResetVolumeStore() {
  current = -1;
  contextStack.Erase();
  defaultContext = DrawContext{};
  volumes.clear();
}

}  // namespace voxel
