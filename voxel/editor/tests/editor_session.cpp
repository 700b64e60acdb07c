/*
 * Drives the editor inside the test as the main loop would. Send hands each event to the editor's
 * handler, then the global one, then draws a frame; Move, Press and Release build those events
 * from the button mask kept in buttons. Over and OverButton project a point through the current GL
 * matrices to a window position. DocumentCells reads volume 0 directly, SavedCells first takes the
 * preview back, and Drawn computes the cells a drawing call would write so tests can build the
 * result they expect.
 */
#include "editor_session.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "voxel/editor/input_state.h"
#include "voxel/editor/view_input.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor::testing {
namespace {

std::pair<int, int> MouseAt(Vec3d p) {
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble x = 0, y = 0, z = 0;
  gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
  // gluProject counts y up from the bottom, the mouse down from the top: with a height of 600, a
  // projected y of 0.4 floors to 0 and becomes row 599.
  return {static_cast<int>(std::floor(x)), viewport[3] - 1 - static_cast<int>(std::floor(y))};
}

}  // namespace

void EditorSession::SetUp() {
  RealGl::SetUp();
  // A skipped test has no GL context, so nothing else is set up.
  if (IsSkipped()) return;
  // A folder of the test's own holding the buttons as the asset generator
  // wrote them beside the program.
  folder_.emplace(plat::harness::ScratchDir::kEnter);
  std::filesystem::copy_file(std::filesystem::path(VOXELPAINT_DIR) / "Buttons.png", "Buttons.png");
  Open({32, 32, 32});
}

void EditorSession::TearDown() {
  // The folder is left before the GL base tears down, the reverse of SetUp's order.
  folder_.reset();
  RealGl::TearDown();
}

void EditorSession::Open(Vec3i size, const Cells& cells) {
  ResetVolumeStore();
  InitVolumes(SDL_GL_GetProcAddress, 0);
  ResetInputState();
  inputState.windowWidth = W;
  inputState.windowHeight = H;
  // A new Open starts with no button held, whatever the previous events pressed.
  buttons = 0;
  ResizeMainVolume(size, 0);
  SetTargetVolume(-1);
  for (const auto& [c, colour] : cells) PutVoxel({std::get<0>(c), std::get<1>(c), std::get<2>(c)}, colour);
  InitEditor(editor);
  // One frame before any event, so the matrices and the editor's drawn state exist as they do
  // after start-up.
  Frame();
}

void EditorSession::Frame() {
  BeginFrame(W, H, FrameNoLights | FrameNoCamera | FrameNoState);
  DrawEditor(editor);
  DrawDragCrosses(editor);
}

void EditorSession::Send(const sdl1::Event& e) {
  HandleEditorEvent(editor, e);
  HandleGlobalEvent(e);
  Frame();
}

void EditorSession::Move(int x, int y) {
  // Only the low three bits go into the motion's state; wheel bits (8 and up) are dropped.
  Send({.type = sdl1::MouseMotion, .x = x, .y = y, .state = static_cast<uint8_t>(buttons & 7)});
}

void EditorSession::Press(uint8_t button, int x, int y) {
  // The down event's state already includes the pressed button, the up event's (below) no longer
  // does.
  buttons |= sdl1::ButtonMask(button);
  Send({.type = sdl1::MouseButtonDown, .x = x, .y = y, .button = button, .state = buttons});
}

void EditorSession::Release(uint8_t button, int x, int y) {
  buttons &= static_cast<uint8_t>(~sdl1::ButtonMask(button));
  Send({.type = sdl1::MouseButtonUp, .x = x, .y = y, .button = button, .state = buttons});
}

void EditorSession::Key(int32_t sym, uint32_t mod) {
  Send({.type = sdl1::KeyDown, .sym = sym, .mod = mod});
  Send({.type = sdl1::KeyUp, .sym = sym, .mod = mod});
}

std::pair<int, int> EditorSession::Over(Vec3d p) {
  // The matrices are set for the document's space without clearing the picture.
  BeginFrame(W, H, FrameNoClear | FrameNoLights | FrameNoState);
  return MouseAt(p);
}

std::pair<int, int> EditorSession::OverButton(int32_t button) {
  // The front face's centre of the button's frame (the selected one is set
  // back with its icon); see the tool bar's placement.
  SelectContext(editor.toolBar.context);
  BeginFrame(W, H, FrameNoClear | FrameNoLights | FrameNoState);
  // Button n's front face is at y 4 - 10n in the tool bar's space; after this translation and
  // scale button 0 projects from y 31 and button 1 from 28.5.
  glTranslated(0, 30, 40);
  glScaled(0.25, 0.25, 0.25);
  const auto at = MouseAt({4, 4 - 10.0 * button, 8});
  // Back to context -1, so later frames and volume calls act on the document's context.
  SelectContext(-1);
  return at;
}

Cells EditorSession::DocumentCells() {
  Cells cells;
  // Reads the storage of volume 0 without the drawing context and swaps red and blue in each
  // stored word before it goes into Cells.
  const Volume& v = volumes[0];
  for (int32_t z = 0; z < v.sizeZ; ++z)
    for (int32_t y = 0; y < v.sizeY; ++y)
      for (int32_t x = 0; x < v.sizeX; ++x)
        if (const uint32_t w = v.voxels.Data()[v.IndexOf({x, y, z})]) cells[{x, y, z}] = SwapRedBlue(w);
  return cells;
}

Cells EditorSession::SavedCells() {
  // This takes back the cursor marker and any line or triangle preview in the editor itself; the
  // next Move draws them again.
  RestorePreview(editor);
  return DocumentCells();
}

Cells Drawn(uint32_t colour, const std::function<void()>& draw) {
  // The caller's target volume is restored at the end, so Drawn can run between editor calls
  // without changing where they draw.
  const int32_t saved = CurrentContext().targetVolume;
  NewVolume(64, 64, 64, RamOnly);
  SetDrawColor(colour);
  draw();
  Cells cells;
  for (int32_t z = 0; z < 64; ++z)
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x)
        if (const uint32_t c = GetVoxel({x, y, z})) cells[{x, y, z}] = c;
  SetTargetVolume(saved);
  return cells;
}

Cells Merged(Cells a, const Cells& b) {
  // A cell present in both keeps b's colour.
  for (const auto& [cell, colour] : b) a[cell] = colour;
  return a;
}

}  // namespace voxel::editor::testing
