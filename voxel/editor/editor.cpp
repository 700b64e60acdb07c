/*
 * Sets up and draws the editor's state. InitEditor builds the guide grid, the colour picker, the
 * tool bar, a RAM-only backup volume of the document's size and a 4 x 4 x 4 marker outlined in the
 * start pen colour, then loads the buttons picture. DrawEditor draws the document, whole or only
 * the kept part of a section cut, then the marker, the guide grid, the wire boxes and the tool
 * bar. Caption builds the window text from the same state.
 */
#include "voxel/editor/editor.h"

#include <GL/gl.h>

#include <algorithm>

#include "platform/core/trace_load.h"
#include "voxel/editor/document.h"
#include "voxel/editor/input_state.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {

uint32_t PenColor(const EditorState& e) { return e.colorPicker.color; }
int32_t CurrentTool(const EditorState& e) { return e.toolBar.selected; }

// The returned box is inclusive, so on side 1 the cut plane's own cells are left out by the minus
// one; any other side keeps the cut cells through to the last cell.
void KeptPart(const EditorState& e, Vec3i& lo, Vec3i& hi) {
  if (e.sectionSide == 1) {
    lo = Vec3i(0, 0, 0);
    hi = e.sectionCut - Vec3i(1, 1, 1);
  } else {
    lo = e.sectionCut;
    hi = e.size - Vec3i(1, 1, 1);
  }
}

void InitEditor(EditorState& e) {
  e = EditorState{};
  InitGuideGrid(e.guideGrid);
  InitColorPicker(e.colorPicker);
  InitToolBar(e.toolBar);
  e.size = VolumeSize(-1);
  e.backupVolume = NewVolume(e.size, RamOnly);
  ColorPickerSetColor(e.colorPicker, kStartPen);
  e.markerVolume = NewVolume(4, 4, 4, TextureAndRam);
  SetDrawColor(PenColor(e));
  DrawBoxOutline({0, 0, 0}, {3, 3, 3});
  // Without the file the buttons volume stays empty: no tool bar, but the
  // keys still choose the tools. A file stating a size no button picture has
  // is refused from its header and is as good as missing. Either is said
  // once, as any picture that could not be loaded.
  DocumentStatus buttons = DocumentStatus::Readable;
  e.toolBar.buttonsVolume = LoadVolumePng(kButtonsFile, 0, RamOnly, kButtonsMaxSide, &buttons);
  if (buttons != DocumentStatus::Readable)
    plat::core::ReportLoadFailure("picture", kButtonsFile, DocumentProblem(buttons, kButtonsMaxSide));
  e.toolBar.cellSize = Vec3i(8, 8, 8);
  e.toolBar.buttonCount = 7;
  e.toolBar.selected = ToolPencil;
  const Vec3i& s = e.size;
  // Half of the three sides plus the longest; for a 32 x 32 x 32 document, (96 + 32) / 2 = 64.
  e.viewDistance = (static_cast<double>(s.x) + s.y + s.z + std::max({s.x, s.y, s.z})) / 2.0;
  // orbitTarget is 16.16 fixed point, so this is the document's centre: a side of 32 gives 16 *
  // 65536 = 1048576.
  e.orbitTarget = FloorDiv(e.size * 65536, 2);
}

void DrawEditor(EditorState& e) {
  BeginFrame(0, 0, FrameNoClear);
  Vec3i lo, hi;
  // While the section tool is current the whole document shows, so the cut can be placed against
  // it.
  if (e.sectionAxis == 0 || CurrentTool(e) == ToolSectionCut) {
    DrawVolume(-1);
  } else {
    KeptPart(e, lo, hi);
    DrawVolumeBox(-1, lo, hi);
  }
  // The marker fills the cursor cell exactly at a quarter of its scale.
  if (e.hover == HoverCell && e.cursor != Vec3i(-1, -1, -1)) {
    // The marker is drawn at a quarter of its scale, so the cursor cell times 4 lands on that
    // cell: cell (2, 3, 5) becomes (8, 12, 20).
    const Vec3i at = e.cursor * 4;
    // Keeps the normals unit length for lighting under the uniform 0.25 scale.
    glEnable(GL_RESCALE_NORMAL);
    glScaled(0.25, 0.25, 0.25);
    glTranslated(at.x, at.y, at.z);
    DrawVolume(e.markerVolume);
    glTranslated(-at.x, -at.y, -at.z);
    glDisable(GL_RESCALE_NORMAL);
  }
  GuideGridDraw(e.guideGrid, inputState.windowWidth, inputState.windowHeight);
  // Lighting is switched off so that glColor4ub alone colours the lines: yellow for the cut box,
  // white for the document.
  glDisable(GL_LIGHTING);
  glColor4ub(255, 255, 0, 255);
  if (e.sectionAxis != 0) {
    if (e.sectionSide == 1)
      DrawWireBox({0, 0, 0}, e.sectionCut);
    else
      DrawWireBox(e.sectionCut, e.size);
  }
  glColor4ub(255, 255, 255, 255);
  DrawWireBox({0, 0, 0}, e.size);
  ToolBarDraw(e.toolBar);
}

void DrawWireBox(Vec3i a, Vec3i b) {
  auto v = [](int32_t x, int32_t y, int32_t z) {
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  };
  // Three loops of four edges each, parallel to z, to y and to x.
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

std::string Caption(const EditorState& e, const std::string& documentName, bool withCursor) {
  std::string text = ToText(e.size) + " " + documentName;
  // (-1, -1, -1) marks a cursor on no cell, so it is never shown.
  if (withCursor && e.hover == HoverCell && e.cursor != Vec3i(-1, -1, -1)) text += " " + ToText(e.cursor);
  return text;
}

}  // namespace voxel::editor
