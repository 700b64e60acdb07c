#include "voxel/editor/editor.h"

#include <GL/gl.h>

#include <algorithm>

#include "voxel/editor/input_state.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {

void InitEditor(EditorState& editor) {
  editor = EditorState{};
  editor.size = VolumeSize(-1);
  const Vec3i& s = editor.size;
  editor.viewDistance = (static_cast<double>(s.x) + s.y + s.z + std::max({s.x, s.y, s.z})) / 2.0;
  editor.orbitTarget = FloorDiv(editor.size * 65536, 2);
}

void DrawEditor(EditorState& editor) {
  BeginFrame(0, 0, FrameNoClear);
  DrawVolume(-1);
  glDisable(GL_LIGHTING);
  glColor4ub(255, 255, 255, 255);
  DrawWireBox({0, 0, 0}, editor.size);
}

void RestorePreview(EditorState& editor) {
  SetTargetVolume(-1);
  if (editor.hover == 0) PutVoxel(editor.cursor, static_cast<uint32_t>(editor.savedColor));
}

void DrawWireBox(Vec3i a, Vec3i b) {
  auto v = [](int32_t x, int32_t y, int32_t z) {
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  };
  glBegin(GL_LINES);
  for (auto [x, y] : {std::pair{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}}) {
    v(x, y, a.z);
    v(x, y, b.z);
  }
  for (auto [x, z] : {std::pair{a.x, a.z}, {b.x, a.z}, {a.x, b.z}, {b.x, b.z}}) {
    v(x, a.y, z);
    v(x, b.y, z);
  }
  for (auto [y, z] : {std::pair{a.y, a.z}, {b.y, a.z}, {a.y, b.z}, {b.y, b.z}}) {
    v(a.x, y, z);
    v(b.x, y, z);
  }
  glEnd();
}

std::string Caption(const EditorState& editor, const std::string& documentName, bool withCursor) {
  std::string text = ToText(editor.size) + " " + documentName;
  if (withCursor && editor.hover == 0 && editor.cursor != Vec3i(-1, -1, -1)) text += " " + ToText(editor.cursor);
  return text;
}

}  // namespace voxel::editor
