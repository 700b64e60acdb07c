// A stand-in for the GL entry points the store fetches by name: it keeps each
// texture's texels in memory and counts uploads, so that the store's upload
// rules can be checked without a context.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "voxel/volume/vec3i.h"

namespace voxel::testing {

struct FakeTexture {
  int32_t w = 0, h = 0, d = 0;
  std::vector<uint32_t> texels;
};

struct FakeGl {
  std::map<GLuint, FakeTexture> textures;
  GLuint nextName = 1, bound = 0;
  int fullUploads = 0, texelUploads = 0, readBacks = 0, deletes = 0;
  std::vector<Vec3i> texelOrder;
  float clear[4] = {};
  GLint viewport[4] = {0, 0, 640, 480};
  GLdouble modelview[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GLdouble projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  GLenum matrixMode = 0;
  GLdouble loaded[16] = {};
  GLint max3d = 2048;
  bool with3d = true;  // whether glTexImage3D and glTexSubImage3D exist

  void ResetCounts() {
    fullUploads = texelUploads = readBacks = deletes = 0;
    texelOrder.clear();
  }
};

FakeGl& Fake();
// The lookup to hand to InitVolumes: resolves every name against the fake.
void* FakeLookup(const char* name);

}  // namespace voxel::testing
