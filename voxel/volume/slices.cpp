#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "voxel/volume/camera.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

enum class Cull { None, Flags, FlagsOrBoxSide };

// The two quads of a layer across each axis. Per vertex and component:
// 0 the box's low bound, 1 its high bound, 2 the quad's own plane (the layer
// for the low quad, the layer + 1 for the high one). Every quad is wound
// counter-clockwise seen from the side its normal points to.
struct QuadShape {
  float normal[3];
  uint8_t corner[4][3];
};
struct AxisQuads {
  QuadShape low, high;
};

// Indexed by axis 0 x, 1 y, 2 z.
constexpr AxisQuads kQuads[3] = {
    {{{-1, 0, 0}, {{2, 0, 0}, {2, 0, 1}, {2, 1, 1}, {2, 1, 0}}},
     {{1, 0, 0}, {{2, 0, 1}, {2, 0, 0}, {2, 1, 0}, {2, 1, 1}}}},
    {{{0, -1, 0}, {{0, 2, 0}, {1, 2, 0}, {1, 2, 1}, {0, 2, 1}}},
     {{0, 1, 0}, {{0, 2, 1}, {1, 2, 1}, {1, 2, 0}, {0, 2, 0}}}},
    {{{0, 0, -1}, {{0, 0, 2}, {0, 1, 2}, {1, 1, 2}, {1, 0, 2}}},
     {{0, 0, 1}, {{0, 1, 2}, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}}}},
};

const GrowArray<uint8_t>& FlagsOf(const Volume& v, int axis) {
  return axis == 0 ? v.faceFlagsX : axis == 1 ? v.faceFlagsY : v.faceFlagsZ;
}

struct Box {
  int32_t lo[3], end[3], size[3];
};

void EmitQuad(const QuadShape& q, const Box& box, int axis, int32_t plane, float layerCoordinate) {
  glNormal3f(q.normal[0], q.normal[1], q.normal[2]);
  for (const auto& corner : q.corner) {
    float vertex[3], tex[3];
    for (int c = 0; c < 3; ++c) {
      const int32_t at = corner[c] == 0 ? box.lo[c] : corner[c] == 1 ? box.end[c] : plane;
      vertex[c] = static_cast<float>(at);
      tex[c] = c == axis ? layerCoordinate : static_cast<float>(static_cast<double>(at) / box.size[c]);
    }
    glTexCoord3f(tex[0], tex[1], tex[2]);
    glVertex3f(vertex[0], vertex[1], vertex[2]);
  }
}

// Axes in the order z, y, x; the low quad of a layer before its high one.
// Along each axis the layers nearest the eye come first, so that the depth
// test rejects what they hide before it is textured (the picture is the same
// in any order but where two faces meet at exactly the same depth).
void DrawLayers(const Volume& v, Vec3i lo, Vec3i end, Cull cull) {
  const Box box{{lo.x, lo.y, lo.z}, {end.x, end.y, end.z}, {v.sizeX, v.sizeY, v.sizeZ}};
  double modelview[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  const Vec3d eye = EyeInModelSpace(modelview);
  const double eyeAt[3] = {eye.x, eye.y, eye.z};
  glBegin(GL_QUADS);
  for (int axis = 2; axis >= 0; --axis) {
    const GrowArray<uint8_t>& flags = FlagsOf(v, axis);
    const int32_t n = box.size[axis];
    auto layer = [&](int32_t i) {
      const uint8_t f = cull == Cull::None ? ExposedLow | ExposedHigh : i < flags.Length() ? flags.Data()[i] : 0;
      const bool boxSide = cull == Cull::FlagsOrBoxSide;
      const float c = static_cast<float>((i + 0.5) / n);
      if ((f & ExposedLow) || (boxSide && i == box.lo[axis])) EmitQuad(kQuads[axis].low, box, axis, i, c);
      if ((f & ExposedHigh) || (boxSide && i == box.end[axis] - 1)) EmitQuad(kQuads[axis].high, box, axis, i + 1, c);
    };
    // The layer the eye is in (or the nearest), then outward on both sides:
    // a ray meets the layers of one side only.
    const double e = std::isfinite(eyeAt[axis]) ? eyeAt[axis] : 0;
    const int32_t first = static_cast<int32_t>(std::clamp<double>(std::floor(e), box.lo[axis], box.end[axis] - 1));
    for (int32_t i = first; i >= box.lo[axis]; --i) layer(i);
    for (int32_t i = first + 1; i < box.end[axis]; ++i) layer(i);
  }
  glEnd();
}

Vec3i SizeOf(const Volume& v) { return {v.sizeX, v.sizeY, v.sizeZ}; }

}  // namespace

void DrawSlices(const Volume& v) { DrawLayers(v, {}, SizeOf(v), Cull::None); }
void DrawSlicesCulled(const Volume& v) { DrawLayers(v, {}, SizeOf(v), Cull::Flags); }
void DrawSlicesBox(const Volume& v, Vec3i lo, Vec3i end) { DrawLayers(v, lo, end, Cull::None); }
void DrawSlicesBoxCulled(const Volume& v, Vec3i lo, Vec3i end) { DrawLayers(v, lo, end, Cull::FlagsOrBoxSide); }

}  // namespace voxel
