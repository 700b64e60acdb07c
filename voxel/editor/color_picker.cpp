#include "voxel/editor/color_picker.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

// Where one copy of a part lies, in the cube's coordinates.
struct Placement {
  double tx, ty, tz, sx, sy, sz;
};

// The slider copies lie one cell away from the cube along the four edges
// parallel to their axis (A from -3 to -1, B from 33 to 35), two cells thick.
constexpr double A = -3, B = 33;
constexpr Placement kRed[4] = {{0, A, A, 1, 2, 2}, {0, B, A, 1, 2, 2}, {0, B, B, 1, 2, 2}, {0, A, B, 1, 2, 2}};
constexpr Placement kGreen[4] = {{A, 0, A, 2, 1, 2}, {B, 0, A, 2, 1, 2}, {B, 0, B, 2, 1, 2}, {A, 0, B, 2, 1, 2}};
constexpr Placement kBlue[4] = {{A, A, 0, 2, 2, 1}, {B, A, 0, 2, 2, 1}, {B, B, 0, 2, 2, 1}, {A, B, 0, 2, 2, 1}};
// The swatch boxes at the corners where the sliders meet (L -4 to 0, H 32 to 36).
constexpr double L = -4, H = 32;
constexpr Placement kSwatches[8] = {{L, L, L, .5, .5, .5}, {H, L, L, .5, .5, .5}, {H, H, L, .5, .5, .5},
                                    {L, H, L, .5, .5, .5}, {L, H, H, .5, .5, .5}, {H, H, H, .5, .5, .5},
                                    {H, L, H, .5, .5, .5}, {L, L, H, .5, .5, .5}};

void Place(const Placement& p) {
  glTranslated(p.tx, p.ty, p.tz);
  glScaled(p.sx, p.sy, p.sz);
}

// Channel value of cell v of a cube axis.
int32_t ChannelOf(int32_t v) { return 8 * v + 7; }

uint32_t Argb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | (r & 255) << 16 | (g & 255) << 8 | (b & 255); }

// A slider volume of 32 cells along one axis: from dark grey to the bright channel.
int32_t MakeSlider(Vec3i size, int channel) {
  const int32_t index = NewVolume(size, TextureAndRam);
  LockTarget();
  uint32_t* words = TargetVoxelData();
  for (int32_t l = 0; l < 32; ++l) {
    uint8_t rgba[4] = {static_cast<uint8_t>(32 - l), static_cast<uint8_t>(32 - l), static_cast<uint8_t>(32 - l), 255};
    rgba[channel] = static_cast<uint8_t>(32 + 7 * l);
    std::memcpy(&words[l], rgba, 4);
  }
  UnlockTarget();
  return index;
}

const Placement* CopiesOf(int32_t part, int32_t& count) {
  count = part == PartSwatch ? 8 : 4;
  return part == PartRed ? kRed : part == PartGreen ? kGreen : part == PartBlue ? kBlue : kSwatches;
}

int32_t VolumeOf(const ColorPicker& p, int32_t part) {
  return part == PartRed ? p.redSlider : part == PartGreen ? p.greenSlider : part == PartBlue ? p.blueSlider : p.swatchVolume;
}

// Picks the copies of a slider or of the swatch, each under the view times
// its placement; true when one was hit nearer than best.
bool PickCopies(const ColorPicker& p, int32_t part, Vec3i& hit, Vec3i& front, int32_t x, int32_t y, double& best) {
  SetTargetVolume(VolumeOf(p, part));
  int32_t count = 0;
  const Placement* copies = CopiesOf(part, count);
  bool found = false;
  for (int32_t k = 0; k < count; ++k) {
    BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
    Place(copies[k]);
    if (PickVoxel(hit, front, x, y, best)) found = true;
  }
  return found;
}

bool PickCube(const ColorPicker& p, Vec3i& hit, Vec3i& front, int32_t x, int32_t y, double& best) {
  SetTargetVolume(-1);
  Vec3i lo(0, 0, 0), hi = p.cutCorner;
  return PickVoxelInBox(hit, front, lo, hi, x, y, best) != 0;
}

// The colour a click on a part at a cell gives (a slider also moves the cut).
void TakeColour(ColorPicker& p, int32_t part, const Vec3i& cell) {
  const uint32_t r = (p.color >> 16) & 255, g = (p.color >> 8) & 255, b = p.color & 255;
  switch (part) {
    case PartCube:
      ColorPickerSetColor(p, GetVoxel(cell));
      break;
    case PartRed:
      p.cutCorner = Vec3i(cell.x, 31, 31);
      ColorPickerSetColor(p, Argb(ChannelOf(cell.x), g, b));
      break;
    case PartGreen:
      p.cutCorner = Vec3i(31, cell.y, 31);
      ColorPickerSetColor(p, Argb(r, ChannelOf(cell.y), b));
      break;
    case PartBlue:
      p.cutCorner = Vec3i(31, 31, cell.z);
      ColorPickerSetColor(p, Argb(r, g, ChannelOf(cell.z)));
      break;
    default:
      break;
  }
}

}  // namespace

uint32_t PenColorFor(uint32_t c) {
  if (c == 0) return 0;
  c |= 0xFF000000u;
  for (int shift : {16, 8, 0})
    if (((c >> shift) & 255) == 0) c |= 7u << shift;
  return c;
}

void InitColorPicker(ColorPicker& p) {
  p = ColorPicker{};
  const int32_t cube = NewVolume(32, 32, 32, TextureAndRam);
  p.cubeContext = PushContext(cube);
  LockTarget();
  uint32_t* words = TargetVoxelData();
  for (int32_t z = 0; z < 32; ++z)
    for (int32_t y = 0; y < 32; ++y)
      for (int32_t x = 0; x < 32; ++x) {
        const uint8_t rgba[4] = {static_cast<uint8_t>(ChannelOf(x)), static_cast<uint8_t>(ChannelOf(y)),
                                 static_cast<uint8_t>(ChannelOf(z)), 255};
        std::memcpy(&words[(32 * z + y) * 32 + x], rgba, 4);
      }
  UnlockTarget();
  SetViewDistance(96.0);
  YawView(-1.0);
  PitchView(0.5);
  p.redSlider = MakeSlider({32, 1, 1}, 0);
  p.greenSlider = MakeSlider({1, 32, 1}, 1);
  p.blueSlider = MakeSlider({1, 1, 32}, 2);
  p.swatchVolume = NewVolume(8, 8, 8, TextureAndRam);
  SetDrawColor(0xFF808080u);
  DrawBoxOutline({0, 0, 0}, {7, 7, 7});
  SetTargetVolume(-1);
  SelectContext(-1);
}

void ColorPickerSetColor(ColorPicker& p, uint32_t color) {
  p.color = PenColorFor(color);
  SetTargetVolume(p.swatchVolume);
  SetDrawColor(p.color);
  DrawBoxLattice({1, 1, 1}, {6, 6, 6}, 1);
  SetTargetVolume(-1);
}

void ColorPickerDraw(ColorPicker& p, int32_t width, int32_t height) {
  if (p.hoverUnconfirmed) p.activePart = PartNone;
  BeginFrame(width, height, 0);
  Vec3i lo(0, 0, 0), hi = p.cutCorner;
  DrawVolumeBox(-1, lo, hi);
  glEnable(GL_NORMALIZE);
  glPushMatrix();
  for (int32_t part : {PartRed, PartGreen, PartBlue, PartSwatch}) {
    int32_t count = 0;
    const Placement* copies = CopiesOf(part, count);
    for (int32_t k = 0; k < count; ++k) {
      glPushMatrix();
      Place(copies[k]);
      DrawVolume(VolumeOf(p, part));
      glPopMatrix();
    }
  }
  // The marker: the swatch at 1/6 scale (4/3 of a cell), centred on the
  // middle of the chosen colour's cube cell. The eraser has no place in the cube.
  if (p.color != 0) {
    const double r = (p.color >> 16) & 255, g = (p.color >> 8) & 255, b = p.color & 255;
    glPushMatrix();
    Place({(3 * r - 25) / 24, (3 * g - 25) / 24, (3 * b - 25) / 24, 1.0 / 6, 1.0 / 6, 1.0 / 6});
    DrawVolume(p.swatchVolume);
    glPopMatrix();
  }
  glDisable(GL_NORMALIZE);
  glPopMatrix();
}

int32_t ColorPickerHover(ColorPicker& p, int32_t mouseX, int32_t mouseY, double best) {
  p.hoverUnconfirmed = -1;
  p.activePart = PartNone;
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  if (PickCube(p, p.hitCell, p.frontCell, mouseX, mouseY, best)) p.activePart = PartCube;
  for (int32_t part : {PartRed, PartGreen, PartBlue, PartSwatch})
    if (PickCopies(p, part, p.hitCell, p.frontCell, mouseX, mouseY, best)) p.activePart = part;
  SetTargetVolume(-1);
  return p.activePart != PartNone ? -1 : 0;
}

void ColorPickerSelect(ColorPicker& p, int32_t, int32_t) {
  p.hoverUnconfirmed = 0;
  if (p.activePart == PartSwatch) {
    ColorPickerSetColor(p, 0);
    p.activePart = PartNone;
    return;
  }
  if (p.activePart == PartCube) SetTargetVolume(-1);
  TakeColour(p, p.activePart, p.hitCell);
}

void ColorPickerDrag(ColorPicker& p, int32_t mouseX, int32_t mouseY) {
  Vec3i hit, front;
  double best = -1.0;
  BeginFrame(0, 0, FrameNoClear | FrameNoLights | FrameNoState);
  bool found = false;
  if (p.activePart == PartCube) found = PickCube(p, hit, front, mouseX, mouseY, best);
  if (p.activePart >= PartRed && p.activePart <= PartBlue)
    found = PickCopies(p, p.activePart, hit, front, mouseX, mouseY, best);
  SetTargetVolume(-1);
  if (found) TakeColour(p, p.activePart, hit);
}

void ColorPickerKeepHover(ColorPicker& p, int32_t, int32_t) { p.hoverUnconfirmed = 0; }

}  // namespace voxel::editor
