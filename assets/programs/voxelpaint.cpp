// The voxel editor's data: "Example.png", a small painted scene to open, and
// its tool-bar buttons, "Buttons.png": a volume document of
// 72 x 8 x 8 voxels in cells of 8 along x: the frame of a button, the frame
// of the pressed button, then the icons of tools 0 to 6 (colour screen,
// eyedropper, add-on-face toggle, pencil, line, triangle, section cut).
// Written with the editor's own volume drawing and document writer. The
// buttons face +z (toward the tool bar's camera); icons sit inside the frame
// (x and y 1 to 6) in its front layers, so that a pressed button's icon, set
// back by 4, still clears the frame's back plate.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "kit/registry.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace assets::voxelpaint {
namespace {

using voxel::Vec3i;

constexpr int32_t kCell = 8;

void Color(uint32_t argb) { voxel::SetDrawColor(argb); }
void Line(Vec3i a, Vec3i b) { voxel::DrawLine3D(a, b); }
void Block(Vec3i a, Vec3i b) { voxel::DrawBoxLattice(a, b, 1); }

// A frame: a back plate and a bevelled rim, lit from the top left when
// raised, from the bottom right when pressed.
void Frame(int32_t cell, uint32_t plate, int32_t rimDepth, bool pressed) {
  const int32_t ox = cell * kCell;
  Color(plate);
  Block({ox, 0, 0}, {ox + 7, 7, 0});
  const uint32_t light = 0xFFC8D0DCu, dark = 0xFF4A5260u, mid = 0xFF8890A0u;
  for (int32_t y = 0; y < kCell; ++y)
    for (int32_t x = 0; x < kCell; ++x) {
      const bool topLeft = y == 7 || x == 0, bottomRight = y == 0 || x == 7;
      if (!topLeft && !bottomRight) continue;
      const uint32_t lit = topLeft && !bottomRight ? light : bottomRight && !topLeft ? dark : mid;
      Color(pressed ? (lit == light ? dark : lit == dark ? light : mid) : lit);
      Line({ox + x, y, 1}, {ox + x, y, rimDepth});
    }
}

Vec3i At(int32_t tool, int32_t x, int32_t y, int32_t z) { return {(tool + 2) * kCell + x, y, z}; }

// Tool 0: a small colour cube, red along x, green along y, blue along z.
void ColourCubeIcon() {
  for (int32_t z = 5; z <= 7; ++z)
    for (int32_t y = 2; y <= 5; ++y)
      for (int32_t x = 2; x <= 5; ++x) {
        voxel::PutVoxel(At(0, x, y, z), 0xFF000000u | uint32_t(40 + 70 * (x - 2)) << 16 |
                                            uint32_t(40 + 70 * (y - 2)) << 8 | uint32_t(60 + 90 * (z - 5)));
      }
}

// Tool 1: a pipette, bulb at the top right, a drop at its tip.
void EyedropperIcon() {
  Color(0xFFB02030u);
  Block(At(1, 5, 5, 5), At(1, 6, 6, 7));
  Color(0xFF9FC8D8u);
  Line(At(1, 3, 3, 6), At(1, 4, 4, 6));
  Line(At(1, 3, 3, 7), At(1, 4, 4, 7));
  Color(0xFF404040u);
  voxel::PutVoxel(At(1, 2, 2, 6));
  Color(0xFF20A0FFu);
  voxel::PutVoxel(At(1, 1, 1, 6));
}

// Tool 2: the add-on-face toggle in its "on" state, as the editor redraws
// it: a red cube frame in front of a solid yellow block.
void ToggleIcon() {
  Color(0xFFFF0000u);
  voxel::DrawBoxOutline({34, 2, 4}, {37, 5, 7});
  Color(0xFFFFFF00u);
  Block({34, 2, 0}, {37, 5, 3});
}

// Tool 3: a pencil from its point at the bottom left to its eraser.
void PencilIcon() {
  for (int32_t z : {6, 7}) {
    Color(0xFFF0C020u);
    Line(At(3, 3, 3, z), At(3, 5, 5, z));
    Line(At(3, 3, 4, z), At(3, 4, 5, z));
    Line(At(3, 4, 3, z), At(3, 5, 4, z));
    Color(0xFFF08080u);
    voxel::PutVoxel(At(3, 6, 6, z));
  }
  Color(0xFFE8C890u);
  voxel::PutVoxel(At(3, 2, 2, 6));
  Color(0xFF303030u);
  voxel::PutVoxel(At(3, 1, 1, 6));
}

// Tool 4: a line of voxels between two red end points.
void LineIcon() {
  Color(0xFFF0F0F0u);
  Line(At(4, 1, 2, 6), At(4, 6, 5, 6));
  Line(At(4, 1, 2, 7), At(4, 6, 5, 7));
  Color(0xFFFF2020u);
  Block(At(4, 1, 2, 6), At(4, 1, 2, 7));
  Block(At(4, 6, 5, 6), At(4, 6, 5, 7));
}

// Tool 5: a filled triangle with red corners.
void TriangleIcon() {
  Color(0xFFFF9020u);
  voxel::FillTriangle3D(At(5, 1, 1, 6), At(5, 6, 2, 6), At(5, 3, 6, 6));
  voxel::FillTriangle3D(At(5, 1, 1, 7), At(5, 6, 2, 7), At(5, 3, 6, 7));
  Color(0xFFFF2020u);
  for (Vec3i p : {At(5, 1, 1, 7), At(5, 6, 2, 7), At(5, 3, 6, 7)}) voxel::PutVoxel(p);
}

// Tool 6: a block cut open: the kept half, its cut face, and the outline of
// the part taken away.
void SectionIcon() {
  Color(0xFF3070D0u);
  Block(At(6, 1, 1, 5), At(6, 3, 6, 7));
  Color(0xFFF0D040u);
  Block(At(6, 4, 1, 5), At(6, 4, 6, 7));
  Color(0xFF707880u);
  voxel::DrawBoxOutline(At(6, 5, 1, 5), At(6, 6, 6, 7));
}

// A little deterministic variation of a colour, by cell.
uint32_t Vary(uint32_t argb, Vec3i p, int32_t amount) {
  uint32_t h = static_cast<uint32_t>(p.x) * 73856093u ^ static_cast<uint32_t>(p.y) * 19349663u ^
               static_cast<uint32_t>(p.z) * 83492791u;
  h ^= h >> 13;
  const int32_t d = static_cast<int32_t>(h % (2 * amount + 1)) - amount;
  uint32_t out = 0xFF000000u;
  for (int shift : {16, 8, 0}) {
    const int32_t c = std::clamp(static_cast<int32_t>((argb >> shift) & 255) + d, 0, 255);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

void Put(Vec3i p, uint32_t argb, int32_t vary = 0) { voxel::PutVoxel(p, vary ? Vary(argb, p, vary) : argb); }

// A cottage with a red gable roof, a tree and a pond on a lawn, 32 voxels a side.
void ExampleScene() {
  for (int32_t z = 0; z < 32; ++z)
    for (int32_t x = 0; x < 32; ++x) {
      Put({x, 0, z}, 0xFF6B4A2Eu, 10);
      const double pond = (x - 7.5) * (x - 7.5) / 16 + (z - 24.5) * (z - 24.5) / 9;
      Put({x, 1, z}, pond < 1 ? 0xFF3A78C8u : 0xFF4C9A3Cu, pond < 1 ? 6 : 14);
    }
  // The tree: a trunk and a round crown.
  for (int32_t y = 2; y <= 10; ++y)
    for (int32_t z = 7; z <= 8; ++z)
      for (int32_t x = 6; x <= 7; ++x) Put({x, y, z}, 0xFF7A5230u, 8);
  for (int32_t y = 8; y <= 18; ++y)
    for (int32_t z = 1; z <= 14; ++z)
      for (int32_t x = 1; x <= 13; ++x) {
        const double d = (x - 6.5) * (x - 6.5) + (y - 13.0) * (y - 13.0) * 1.3 + (z - 7.5) * (z - 7.5);
        if (d < 30) Put({x, y, z}, 0xFF2F7D32u, 22);
      }
  // The cottage: walls, a door, windows, and a roof over the gable.
  for (int32_t y = 2; y <= 9; ++y)
    for (int32_t z = 13; z <= 24; ++z)
      for (int32_t x = 16; x <= 28; ++x)
        if (x == 16 || x == 28 || z == 13 || z == 24) Put({x, y, z}, 0xFFE8DCC0u, 8);
  for (int32_t y = 2; y <= 6; ++y)
    for (int32_t x = 21; x <= 23; ++x) Put({x, y, 24}, 0xFF6A3C1Eu, 5);
  for (int32_t y = 6; y <= 8; ++y)
    for (int32_t x : {18, 19, 25, 26}) Put({x, y, 24}, 0xFF9FD4F0u, 4);
  for (int32_t step = 0; step <= 7; ++step)
    for (int32_t z = 12; z <= 25; ++z)
      for (int32_t x = 15 + step; x <= 29 - step; ++x) {
        const bool edge = x == 15 + step || x == 29 - step;
        if (edge || z == 12 || z == 25 || step == 7) Put({x, 10 + step, z}, 0xFFB8322Au, 12);
        else if (z == 13 || z == 24) Put({x, 10 + step, z}, 0xFFE8DCC0u, 8);
      }
  // A chimney.
  for (int32_t y = 13; y <= 19; ++y)
    for (int32_t z = 15; z <= 16; ++z)
      for (int32_t x = 25; x <= 26; ++x) Put({x, y, z}, 0xFF8A8A8Au, 10);
}

void WriteVolume(const std::filesystem::path& path, int32_t index) {
  if (voxel::SaveVolumePng(path.string().c_str(), index) != 0) throw std::runtime_error("cannot write " + path.string());
}

void Generate(const std::filesystem::path& outDir) {
  voxel::ResetVolumeStore();
  voxel::InitVolumes(nullptr, 0);
  const int32_t example = voxel::NewVolume(32, 32, 32, voxel::RamOnly);
  voxel::LockTarget();
  ExampleScene();
  voxel::UnlockTarget();
  WriteVolume(outDir / "Example.png", example);

  const int32_t buttons = voxel::NewVolume(9 * kCell, kCell, kCell, voxel::RamOnly);
  voxel::LockTarget();
  Frame(0, 0xFF2A3038u, 2, false);
  Frame(1, 0xFF24508Cu, 1, true);
  ColourCubeIcon();
  EyedropperIcon();
  ToggleIcon();
  PencilIcon();
  LineIcon();
  TriangleIcon();
  SectionIcon();
  voxel::UnlockTarget();
  WriteVolume(outDir / "Buttons.png", buttons);
  voxel::ResetVolumeStore();
}

}  // namespace

ASSET_GENERATOR("voxelpaint", Generate);

}  // namespace assets::voxelpaint
