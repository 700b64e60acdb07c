// Drawing contexts: the state every drawing operation reads instead of taking
// it as arguments. One is current: the default one or a pushed one.
#pragma once

#include <cstdint>

#include "voxel/volume/camera.h"
#include "voxel/volume/vec3i.h"

namespace voxel {

struct DrawContext {
  int32_t renderVolume = 0;  // the volume shown and framed; -1 arguments mean this one
  int32_t targetVolume = 0;  // the volume writes, reads and resizes act on
  uint32_t color = 0;        // stored form: bytes R, G, B, A in memory
  int32_t sourceVolume = -1; // read by CopyBox; -1 none
  Camera camera;
  Vec3i pen;
  Vec3i previousPen;
  uint8_t axisMap[3] = {0, 1, 2};  // source axis that runs along each target axis
  uint8_t flipFlags = 0;           // bit j: target axis j runs backwards
};

// Exchanges red and blue: 0xAARRGGBB <-> the stored form (both directions).
inline uint32_t SwapRedBlue(uint32_t c) { return ((c >> 16) & 0xFF) | ((c & 0xFF) << 16) | (c & 0xFF00FF00u); }

DrawContext& CurrentContext();
// -1 while the default context is current, else the pushed context's index.
int32_t CurrentContextIndex();

void SetDrawColor(uint32_t argb);
void SetTargetVolume(int32_t index);
void SetSourceVolume(int32_t index);
// Appends a context for volume index (-1: the current render volume), makes it
// current and aims its camera at the volume. Returns its index.
int32_t PushContext(int32_t index);
void SelectContext(int32_t index);

// Back to the start-up state: default context only, no volumes (for tests and
// the end of the program).
void ResetVolumeStore();

}  // namespace voxel
