/*
 * Fills one table of GL entry points through a caller's lookup, replacing every slot on each call,
 * and hands it out read-only to the store's code.
 */
#include "voxel/volume/gl_seam.h"

namespace voxel::gl {
namespace {

EntryPoints entryPoints;

template <typename F>
void Fetch(Lookup lookup, F& slot, const char* name) {
  // Each address is cast to the slot's function-pointer type; a null lookup leaves the slot null.
  slot = lookup ? reinterpret_cast<F>(lookup(name)) : nullptr;
}

}  // namespace

const EntryPoints& Gl() { return entryPoints; }

void LoadEntryPoints(Lookup lookup) {
  EntryPoints& e = entryPoints;
  Fetch(lookup, e.GenTextures, "glGenTextures");
  Fetch(lookup, e.DeleteTextures, "glDeleteTextures");
  Fetch(lookup, e.BindTexture, "glBindTexture");
  Fetch(lookup, e.TexParameteri, "glTexParameteri");
  Fetch(lookup, e.GetTexImage, "glGetTexImage");
  Fetch(lookup, e.ClearColor, "glClearColor");
  Fetch(lookup, e.MatrixMode, "glMatrixMode");
  Fetch(lookup, e.LoadMatrixd, "glLoadMatrixd");
  Fetch(lookup, e.GetIntegerv, "glGetIntegerv");
  Fetch(lookup, e.GetDoublev, "glGetDoublev");
  Fetch(lookup, e.TexImage3D, "glTexImage3D");
  Fetch(lookup, e.TexSubImage3D, "glTexSubImage3D");
}

}  // namespace voxel::gl
