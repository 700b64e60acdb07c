/*
 * Routes events to the editor: keys pick tools or resize the document to the guide grid,
 * right-drag turns the view (orbiting the cursor cell when one is hovered), middle-drag pans, the
 * wheel zooms, and left-drag moves the guide grid or paints with the pencil. Positions such as
 * orbitTarget and the drag points are 16.16 fixed point, divided by 65536 for the camera and GL
 * calls. Each pick starts with BeginFrame so it sees the current view. StartPan must come before
 * Pan, since it sets dragAxis and the start target and point that Pan measures against, and
 * releasing the middle button clears dragAxis again.
 */
#include "voxel/editor/view_input.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "voxel/editor/document.h"
#include "voxel/editor/input_state.h"
#include "voxel/editor/video.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

// Each wheel notch divides or multiplies the view distance by 1.1, e.g. 10 becomes about 9.09 when
// zooming nearer.
constexpr double kZoomStep = 1.1;
// The view distance stays where the zoom's 8.8 direction has a divisor and
// the 16.16 positions cannot overflow.
constexpr double kNearestView = 1.0 / 256;
// At this distance Zoom's divisor is 256 * 2048 = 524288, and at kNearestView it is 1.
constexpr double kFarthestView = 2048;

constexpr uint32_t kViewOnly = FrameNoClear | FrameNoLights | FrameNoState;

// A double in 16.16, rounded to nearest (ties to even), saturated to the
// 32-bit range (a pick far out along a grazing ray cannot overflow it).
int32_t ToFixed(double v) {
  const double f = std::nearbyint(v * 65536);
  // Only NaN fails f == f, and clamping a NaN would not give a usable value, so it maps to 0.
  if (!(f == f)) return 0;
  return static_cast<int32_t>(std::clamp<double>(f, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Sines and cosines lie within [-1, 1], so no saturation is needed, e.g. cos 0 gives 65536.
int64_t FixedTrig(double v) { return static_cast<int64_t>(std::nearbyint(v * 65536)); }

Vec3i Truncated(const Vec3L& v) {
  // Keeps the low 32 bits of each component, so it wraps rather than saturates.
  return {static_cast<int32_t>(static_cast<uint32_t>(v.x)), static_cast<int32_t>(static_cast<uint32_t>(v.y)),
          static_cast<int32_t>(static_cast<uint32_t>(v.z))};
}

void CenterOnTarget(const EditorState& e) {
  CenterViewOn(e.orbitTarget.x / 65536.0, e.orbitTarget.y / 65536.0, e.orbitTarget.z / 65536.0);
}

// Mouse deltas are scaled by the smaller window side, so a drag across it turns 3 radians here and
// 4 in OrbitAboutCursor, the same horizontally and vertically.
double MinSide() { return std::min(inputState.windowWidth, inputState.windowHeight); }

void TurnOffVolume(int32_t x, int32_t y) {
  const double m = MinSide();
  YawView(3.0 * (x - inputState.mouseX) / m);
  PitchView(3.0 * (y - inputState.mouseY) / m);
}

// The view and the orbit target turn together about the cursor cell's centre.
void OrbitAboutCursor(EditorState& e, int32_t x, int32_t y) {
  Vec3i right, up, forward;
  GetViewAxesFixed(right, up, forward);
  Vec3L p(e.orbitTarget);
  // The cursor cell's corner in 16.16 plus half a cell on each axis.
  const Vec3L centre(e.cursor * 65536 + Vec3i(32768, 32768, 32768));
  const double m = MinSide();
  const double a = 4.0 * (x - inputState.mouseX) / m;
  // The axes are read once, so the pitch below uses the right axis from before the yaw.
  RotateFixedAboutAxis(p, centre, Vec3L(up), FixedTrig(std::cos(a)), FixedTrig(std::sin(a)));
  YawView(a);
  const double b = 4.0 * (y - inputState.mouseY) / m;
  RotateFixedAboutAxis(p, centre, Vec3L(right), FixedTrig(std::cos(b)), FixedTrig(std::sin(b)));
  PitchView(b);
  e.orbitTarget = Truncated(p);
  CenterOnTarget(e);
}

// The plane coordinate along the drag axis is the cursor's.
void OntoCursorPlane(const EditorState& e, double& px, double& py, double& pz) {
  // dragAxis 1, 2 and 3 stand for x, y and z; 0 snaps nothing.
  if (e.dragAxis == 1) px = e.cursor.x;
  if (e.dragAxis == 2) py = e.cursor.y;
  if (e.dragAxis == 3) pz = e.cursor.z;
}

void StartPan(EditorState& e, int32_t x, int32_t y) {
  // Hit and front cells differ along the picked face's normal. If that difference is zero,
  // dragAxis keeps its value, and OnMotion never pans while it is 0.
  const Vec3i d = e.frontCell - e.hitCell;
  if (d.x != 0) e.dragAxis = 1;
  if (d.y != 0) e.dragAxis = 2;
  if (d.z != 0) e.dragAxis = 3;
  e.dragStartTarget = e.orbitTarget;
  double px = e.cursor.x, py = e.cursor.y, pz = e.cursor.z, best = -1.0;
  BeginFrame(0, 0, kViewOnly);
  PickAxisPlane(px, py, pz, e.dragAxis, x, y, best);
  OntoCursorPlane(e, px, py, pz);
  e.dragStartPoint = Vec3i(ToFixed(px), ToFixed(py), ToFixed(pz));
}

// The point grabbed at the press stays under the pointer.
void Pan(EditorState& e, int32_t x, int32_t y) {
  double px = e.dragStartPoint.x / 65536.0, py = e.dragStartPoint.y / 65536.0, pz = e.dragStartPoint.z / 65536.0;
  BeginFrame(0, 0, kViewOnly);
  // The camera as it was at the press: its target has followed orbitTarget since.
  glTranslated(-e.dragStartTarget.x / 65536.0, -e.dragStartTarget.y / 65536.0, -e.dragStartTarget.z / 65536.0);
  glTranslated(e.orbitTarget.x / 65536.0, e.orbitTarget.y / 65536.0, e.orbitTarget.z / 65536.0);
  double best = -1.0;
  // A missed pick leaves the target where it is.
  if (!PickAxisPlane(px, py, pz, e.dragAxis, x, y, best)) return;
  OntoCursorPlane(e, px, py, pz);
  const Vec3i q(ToFixed(px), ToFixed(py), ToFixed(pz));
  // If the grabbed x was 10 cells and the pointer now meets the plane at 12, the target moves 2
  // cells back, bringing the grabbed point under the pointer again.
  e.orbitTarget = e.dragStartTarget + (e.dragStartPoint - q);
  CenterOnTarget(e);
}

// The cursor cell's corner keeps its place on the screen.
void Zoom(EditorState& e, bool nearer) {
  const auto divisor = [](double distance) { return static_cast<int32_t>(std::nearbyint(256 * distance)); };
  // The offset from target to cursor corner, divided by 256 * distance. For example, 5 cells
  // (327680) at distance 10 (divisor 2560) gives 128. After one step nearer, the divisor is 2327,
  // so the new offset is 128 * 2327 = 297856, about 4.55 cells. The offset shrinks with the
  // distance.
  const Vec3i direction = FloorDiv(e.cursor * 65536 - e.orbitTarget, divisor(e.viewDistance));
  e.viewDistance = std::clamp(nearer ? e.viewDistance / kZoomStep : e.viewDistance * kZoomStep, kNearestView,
                              kFarthestView);
  e.orbitTarget = e.cursor * 65536 - direction * divisor(e.viewDistance);
  SetViewDistance(e.viewDistance);
  CenterOnTarget(e);
}

// The cell left behind gets its colour back; the cell under the pointer
// becomes the cursor (painted over, or erased, when the pen does so).
void PencilStroke(EditorState& e, int32_t x, int32_t y) {
  SetTargetVolume(-1);
  // Undoes the previous cursor preview by writing savedColor back.
  PutVoxel(e.cursor, static_cast<uint32_t>(e.savedColor));
  BeginFrame(0, 0, kViewOnly);
  Vec3i hit(-1, -1, -1), front(-1, -1, -1);
  double best = -1.0;
  // With sectionAxis 0 the whole volume is picked; otherwise only the kept part of the section.
  if (e.sectionAxis == 0) {
    PickVoxel(hit, front, x, y, best);
  } else {
    Vec3i lo, hi;
    KeptPart(e, lo, hi);
    PickVoxelInBox(hit, front, lo, hi, x, y, best);
  }
  // Shares best with the voxel pick above.
  GuideGridPick(e.guideGrid, hit, front, x, y, best);
  SetTargetVolume(-1);
  // When erasing or not adding on a face, the cursor is the hit cell and the pen colour is what
  // gets restored, so the stroke paints it. Otherwise the cursor is the empty front cell, which
  // keeps its own colour.
  if (!e.addOnFace || PenColor(e) == 0) {
    e.cursor = hit;
    e.savedColor = static_cast<int32_t>(PenColor(e));
  } else {
    e.cursor = front;
    e.savedColor = static_cast<int32_t>(GetVoxel(front));
  }
  // The cell stays 0 until the next stroke writes savedColor into it.
  PutVoxel(e.cursor, 0);
}

// The document takes the guide grid's size; its voxels keep their places.
void ResizeToGrid(EditorState& e) {
  const Vec3i target = e.guideGrid.gridSize;
  // An unchanged size leaves the view untouched as well.
  if (target == e.size) return;
  RestorePreview(e);
  e.clickCount = 0;
  // The main volume goes into the backup and is resized, then the backup is copied back so voxels
  // keep their coordinates. The backup is then resized to match.
  CopyVolumeInto(-1, e.backupVolume);
  ResizeMainVolume(target, 0);
  CopyVolumeInto(e.backupVolume, -1);
  e.size = VolumeSize(-1);
  SetTargetVolume(e.backupVolume);
  ResizeVolume(e.size);
  SetCaption(Caption(e, DocumentName(), false));
  const Vec3i& s = e.size;
  // For example, 16 x 16 x 8 gives (16 + 16 + 8 + 16) / 2 = 28.
  e.viewDistance = (static_cast<double>(s.x) + s.y + s.z + std::max({s.x, s.y, s.z})) / 2.0;
  e.orbitTarget = FloorDiv(e.size * 65536, 2);
}

void OnKeyDown(EditorState& e, const sdl1::Event& ev) {
  // The main keyboard's digits only, whatever the modifiers.
  if (ev.sym >= sdl1::key::Digit1 && ev.sym <= sdl1::key::Digit7) SelectTool(e, ev.sym - sdl1::key::Digit1);
  // The modifiers are those before this key: Alt+Enter switches the screen instead.
  if (ev.sym == sdl1::key::Return && inputState.modifiers == 0) ResizeToGrid(e);
}

void OnMotion(EditorState& e, const sdl1::Event& ev) {
  // Right outranks middle, which outranks left: one drag acts per motion.
  if (ev.state & sdl1::ButtonMask(sdl1::ButtonRight)) {
    if (e.hover != HoverCell)
      TurnOffVolume(ev.x, ev.y);
    else
      OrbitAboutCursor(e, ev.x, ev.y);
  } else if (ev.state & sdl1::ButtonMask(sdl1::ButtonMiddle)) {
    if (e.hover == HoverCell && e.dragAxis != 0) Pan(e, ev.x, ev.y);
  } else if (ev.state & sdl1::ButtonMask(sdl1::ButtonLeft)) {
    if (e.hover == HoverGrid) GuideGridDrag(e.guideGrid, ev.x, ev.y);
    if (e.hover == HoverCell && CurrentTool(e) == ToolPencil) PencilStroke(e, ev.x, ev.y);
  } else if (PickUnderMouse(e, ev.x, ev.y, -1.0)) {
    UpdateCursorPreview(e, ev.x, ev.y);
  }
}

void OnButtonDown(EditorState& e, const sdl1::Event& ev) {
  switch (ev.button) {
    case sdl1::ButtonLeft: OnToolClick(e, ev.x, ev.y); break;
    case sdl1::ButtonMiddle:
      if (e.hover == HoverCell) StartPan(e, ev.x, ev.y);
      break;
    case sdl1::ButtonWheelUp:
    case sdl1::ButtonWheelDown:
      if (e.hover == HoverCell) Zoom(e, ev.button == sdl1::ButtonWheelUp);
      break;
    default: break;
  }
}

// Three 2-unit lines along the axes, crossing at c.
void Cross(Vec3d c) {
  const auto v = [](double x, double y, double z) {
    glVertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  };
  glBegin(GL_LINES);
  v(c.x - 1, c.y, c.z);
  v(c.x + 1, c.y, c.z);
  v(c.x, c.y - 1, c.z);
  v(c.x, c.y + 1, c.z);
  v(c.x, c.y, c.z - 1);
  v(c.x, c.y, c.z + 1);
  glEnd();
}

}  // namespace

void HandleEditorEvent(EditorState& e, const sdl1::Event& ev) {
  switch (ev.type) {
    case sdl1::KeyDown: OnKeyDown(e, ev); break;
    case sdl1::MouseMotion: OnMotion(e, ev); break;
    case sdl1::MouseButtonDown: OnButtonDown(e, ev); break;
    case sdl1::MouseButtonUp:
      // Ending the pan makes Pan's dragAxis guard fail until the next StartPan.
      if (ev.button == sdl1::ButtonMiddle) e.dragAxis = 0;
      if (PickUnderMouse(e, ev.x, ev.y, -1.0)) UpdateCursorPreview(e, ev.x, ev.y);
      break;
    default: break;
  }
}

void DrawDragCrosses(const EditorState& e) {
  const int32_t dragging = sdl1::ButtonMask(sdl1::ButtonMiddle) | sdl1::ButtonMask(sdl1::ButtonRight);
  // The crosses appear only while a middle or right drag is held: yellow at the orbit target, and
  // cyan at the cursor cell's centre when a cell is hovered.
  if (!(inputState.mouseButtons & dragging)) return;
  BeginFrame(0, 0, kViewOnly);
  glDisable(GL_LIGHTING);
  glColor4ub(255, 255, 0, 255);
  Cross({e.orbitTarget.x / 65536.0, e.orbitTarget.y / 65536.0, e.orbitTarget.z / 65536.0});
  if (e.hover == HoverCell) {
    glColor4ub(0, 255, 255, 255);
    Cross({e.cursor.x + 0.5, e.cursor.y + 0.5, e.cursor.z + 0.5});
  }
}

void SteerWithArrowKeys(double frameTime) {
  const int32_t* keys = inputState.keys;
  // Opposite keys held together cancel out.
  if (keys[sdl1::key::Right]) YawView(frameTime);
  if (keys[sdl1::key::Left]) YawView(-frameTime);
  if (keys[sdl1::key::Down]) PitchView(frameTime);
  if (keys[sdl1::key::Up]) PitchView(-frameTime);
}

bool ArrowKeyHeld() {
  const int32_t* keys = inputState.keys;
  return keys[sdl1::key::Right] || keys[sdl1::key::Left] || keys[sdl1::key::Down] || keys[sdl1::key::Up];
}

}  // namespace voxel::editor
