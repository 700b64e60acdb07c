/*
 * Implements RealGl's two helpers on the live context. One reads the colour buffer back as packed
 * 0xRRGGBB words; the other maps a model-space point to window coordinates with gluProject, using
 * the current matrices and viewport.
 */
#include "real_gl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

namespace voxel::testing {

std::vector<uint32_t> RealGl::ReadPixels(int width, int height) {
  // Waits until all queued drawing has finished before reading.
  glFinish();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // Byte alignment keeps rows tightly packed, so width * height * 4 bytes hold the whole image.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint32_t> out(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = uint32_t{rgba[4 * i]} << 16 | uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
  return out;
}

bool RealGl::Project(double x, double y, double z, int& wx, int& wy) {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble px, py, pz;
  if (gluProject(x, y, z, model, projection, viewport, &px, &py, &pz) != GL_TRUE) return false;
  // Uses floor rather than truncation, so a point just left of or below the viewport maps to -1,
  // not 0.
  wx = static_cast<int>(std::floor(px));
  wy = static_cast<int>(std::floor(py));
  return true;
}

}  // namespace voxel::testing
