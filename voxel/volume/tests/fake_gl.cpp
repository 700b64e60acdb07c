/*
 * Implements the fake GL entry points as free functions over one shared FakeGl record. Texture
 * names come from a counter, and the bound name decides which FakeTexture the uploads and
 * read-backs touch. Each upload, read-back and delete call bumps a counter that tests inspect
 * through Fake(). FakeLookup maps GL function names to these functions, so the code under test
 * fetches them the way it would from a driver.
 */
#include "fake_gl.h"

namespace voxel::testing {
namespace {

// The one record every entry point reads and writes. It lives for the whole process, so counts
// carry over between tests unless ResetCounts is called.
FakeGl fake;

void GenTextures(GLsizei n, GLuint* names) {
  // Names come from nextName, which starts at 1, so 0 is never handed out; the counter only rises,
  // so deleted names are not reused.
  for (GLsizei i = 0; i < n; ++i) names[i] = fake.nextName++;
}
void DeleteTextures(GLsizei n, const GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) fake.textures.erase(names[i]);
  // Counts once per call, not once per name: deleting three textures in one call adds 1.
  ++fake.deletes;
}
void BindTexture(GLenum, GLuint name) { fake.bound = name; }
void TexParameteri(GLenum, GLenum, GLint) {}
void GetTexImage(GLenum, GLint, GLenum, GLenum, void* out) {
  ++fake.readBacks;
  // operator[] makes an empty entry for a name that was never uploaded, so reading it back copies
  // nothing and leaves out untouched.
  const FakeTexture& t = fake.textures[fake.bound];
  if (!t.texels.empty()) std::memcpy(out, t.texels.data(), t.texels.size() * 4);
}
void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  fake.clear[0] = r;
  fake.clear[1] = g;
  fake.clear[2] = b;
  fake.clear[3] = a;
}
void MatrixMode(GLenum mode) { fake.matrixMode = mode; }
void LoadMatrixd(const GLdouble* m) { std::memcpy(fake.loaded, m, sizeof fake.loaded); }
void GetIntegerv(GLenum what, GLint* out) {
  if (what == GL_VIEWPORT) std::memcpy(out, fake.viewport, sizeof fake.viewport);
  if (what == GL_MAX_3D_TEXTURE_SIZE) *out = fake.max3d;
}
void GetDoublev(GLenum what, GLdouble* out) {
  if (what == GL_MODELVIEW_MATRIX) std::memcpy(out, fake.modelview, sizeof fake.modelview);
  if (what == GL_PROJECTION_MATRIX) std::memcpy(out, fake.projection, sizeof fake.projection);
}
void TexImage3D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLsizei d, GLint, GLenum, GLenum, const void* pixels) {
  ++fake.fullUploads;
  FakeTexture& t = fake.textures[fake.bound];
  t.w = w;
  t.h = h;
  t.d = d;
  // Holds w * h * d texels, widened to size_t before multiplying; a 4 x 3 x 2 upload gives 24
  // entries.
  t.texels.assign(size_t(w) * h * d, 0xDEADBEEFu);  // undefined contents without pixels
  if (pixels) std::memcpy(t.texels.data(), pixels, t.texels.size() * 4);
}
void TexSubImage3D(GLenum, GLint, GLint x, GLint y, GLint z, GLsizei, GLsizei, GLsizei, GLenum, GLenum,
                   const void* pixel) {
  ++fake.texelUploads;
  // Keeps the position of each single-texel write in call order, so tests can check the order in
  // which the store uploads changed cells.
  fake.texelOrder.push_back({x, y, z});
  FakeTexture& t = fake.textures[fake.bound];
  // Row-major with x fastest: in a 4 x 3 x 2 texture, cell (1, 2, 1) is at (3 * 1 + 2) * 4 + 1 =
  // 21. Exactly one 4-byte texel is written; the size arguments are ignored.
  std::memcpy(&t.texels[(size_t(t.h) * z + y) * t.w + x], pixel, 4);
}

}  // namespace

FakeGl& Fake() { return fake; }

void* FakeLookup(const char* name) {
  static const std::map<std::string, void*> table = {
      {"glGenTextures", reinterpret_cast<void*>(GenTextures)},
      {"glDeleteTextures", reinterpret_cast<void*>(DeleteTextures)},
      {"glBindTexture", reinterpret_cast<void*>(BindTexture)},
      {"glTexParameteri", reinterpret_cast<void*>(TexParameteri)},
      {"glGetTexImage", reinterpret_cast<void*>(GetTexImage)},
      {"glClearColor", reinterpret_cast<void*>(ClearColor)},
      {"glMatrixMode", reinterpret_cast<void*>(MatrixMode)},
      {"glLoadMatrixd", reinterpret_cast<void*>(LoadMatrixd)},
      {"glGetIntegerv", reinterpret_cast<void*>(GetIntegerv)},
      {"glGetDoublev", reinterpret_cast<void*>(GetDoublev)},
      {"glTexImage3D", reinterpret_cast<void*>(TexImage3D)},
      {"glTexSubImage3D", reinterpret_cast<void*>(TexSubImage3D)},
  };
  const std::string n(name);
  // With with3d cleared, the two 3D entry points resolve to null even though they are in the
  // table, as on a driver without 3D textures.
  if (!fake.with3d && (n == "glTexImage3D" || n == "glTexSubImage3D")) return nullptr;
  auto it = table.find(n);
  // Names not in the table also give null.
  return it == table.end() ? nullptr : it->second;
}

}  // namespace voxel::testing
