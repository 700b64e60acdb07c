// The store's thin seam to OpenGL: every entry point it uses is fetched by
// name, so that the same code runs on a real context and with none at all
// (every call below is skipped while its entry point is missing).
#pragma once

#include <GL/gl.h>

namespace voxel::gl {

using Lookup = void* (*)(const char* name);

struct EntryPoints {
  void (*GenTextures)(GLsizei, GLuint*) = nullptr;
  void (*DeleteTextures)(GLsizei, const GLuint*) = nullptr;
  void (*BindTexture)(GLenum, GLuint) = nullptr;
  void (*TexParameteri)(GLenum, GLenum, GLint) = nullptr;
  void (*GetTexImage)(GLenum, GLint, GLenum, GLenum, void*) = nullptr;
  void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
  void (*MatrixMode)(GLenum) = nullptr;
  void (*LoadMatrixd)(const GLdouble*) = nullptr;
  void (*GetIntegerv)(GLenum, GLint*) = nullptr;
  void (*GetDoublev)(GLenum, GLdouble*) = nullptr;
  // OpenGL 1.2; uploads are skipped when they are missing.
  void (*TexImage3D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
  void (*TexSubImage3D)(GLenum, GLint, GLint, GLint, GLint, GLsizei, GLsizei, GLsizei, GLenum, GLenum,
                        const void*) = nullptr;
};

const EntryPoints& Gl();
// Fetches every entry point through lookup; a null lookup leaves none.
void LoadEntryPoints(Lookup lookup);

}  // namespace voxel::gl
