// The renderer on fixed-function OpenGL: frame set-up (clear, projection,
// view, lights, render state) and volumes drawn as stacks of textured slice
// quads, one pair per voxel layer along each axis, the empty texels thrown
// away by the alpha test.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"

namespace voxel {

struct Volume;

// BeginFrame flags: a set bit skips that step.
inline constexpr uint32_t FrameNoClear = 1;
inline constexpr uint32_t FrameNoLights = 2;
inline constexpr uint32_t FrameNoCamera = 4;
inline constexpr uint32_t FrameNoState = 8;

// Projection constants.
inline constexpr double kFieldOfView = 45.0;
inline constexpr double kTallWindowFactor = 0.4142135623730946;  // tan 22.5 degrees
inline constexpr float kNearPlane = 1.0f;
inline constexpr float kFarPlane = 2048.0f;

// Viewport and projection run only when width and height are both non-zero.
void BeginFrame(int32_t width, int32_t height, uint32_t flags);
// Wider than tall: 45 degrees vertically; otherwise 45 degrees horizontally.
void SetProjection(int32_t width, int32_t height, float zNear, float zFar);
// Vertical field of view in degrees that SetProjection uses for a window.
double FieldOfViewFor(int32_t width, int32_t height);
void SetupLights();

// Volume index -1: the current context's render volume; bad indexes draw nothing.
void DrawVolume(int32_t volumeIndex);
// An inclusive cell box, corners in any order; they come back sorted and
// clamped to the volume (callers that need theirs pass copies).
void DrawVolumeBox(int32_t volumeIndex, Vec3i& lo, Vec3i& hi);
// BeginFrame followed by DrawVolume of the current render volume.
void DrawFrame(int32_t width, int32_t height, uint32_t flags);

// The slice drawers behind the two above; end is exclusive.
void DrawSlices(const Volume& v);
void DrawSlicesCulled(const Volume& v);
void DrawSlicesBox(const Volume& v, Vec3i lo, Vec3i end);
void DrawSlicesBoxCulled(const Volume& v, Vec3i lo, Vec3i end);

}  // namespace voxel
