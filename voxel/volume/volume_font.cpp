/*
 * Builds and uses a font whose glyphs are cells of a 16 x 16 sheet volume. InitVolumeFont derives
 * the cell size from the sheet, and GlyphCorner maps a byte to its cell. WalkText moves the pen
 * for both DrawVolumeText, which renders each cell with DrawVolumeBox under a GL translation, and
 * PrintVolumeText, which copies cells with CopyBox. The colour and row-line helpers edit the sheet
 * itself under LockTarget/UnlockTarget, and they leave the sheet as the target volume.
 */
#include "voxel/volume/volume_font.h"

#include <GL/gl.h>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

// Walks the first glyphSize.x * glyphSize.y * glyphSize.z * 256 words of the
// sheet (the whole sheet when its sides divide by 16) under the write lock.
template <typename F>
void ForEachSheetWord(const VolumeFont& font, F&& change) {
  SetTargetVolume(font.sheetVolume);
  LockTarget();
  const Volume& v = volumes[CurrentContext().targetVolume];
  // The count is in 64 bits so the product cannot overflow. Glyphs of (8, 8, 4) give 65536 words,
  // exactly a 128 x 128 x 4 sheet.
  const int64_t count = int64_t{font.glyphSize.x} * font.glyphSize.y * font.glyphSize.z * 256;
  uint32_t* words = TargetVoxelData();
  // words is null unless the target is locked. The walk is also skipped when the count exceeds the
  // array's Length().
  if (words && count <= v.voxels.Length())
    for (int64_t i = 0; i < count; ++i) change(words[i]);
  UnlockTarget();
}

// Fills the 16 planes y = glyphSize.y * i + offset across the sheet.
void FillRowPlanes(const VolumeFont& font, int32_t offset) {
  SetTargetVolume(font.sheetVolume);
  SetDrawColor(font.color);
  LockTarget();
  // w and d are the last x and z of the sheet. Each plane is one triangle, completed by
  // TriangleFromPen at the opposite corner.
  const int32_t w = 16 * font.glyphSize.x - 1, d = font.glyphSize.z - 1;
  for (int32_t i = 0; i < 16; ++i) {
    const int32_t y = font.glyphSize.y * i + offset;
    FillTriangle3D({0, y, 0}, {w, y, 0}, {0, y, d});
    TriangleFromPen({w, y, d});
  }
  UnlockTarget();
}

}  // namespace

void InitVolumeFont(VolumeFont& font, int32_t volumeIndex) {
  font.sheetVolume = volumeIndex;
  const Vec3i size = VolumeSize(volumeIndex);
  // Integer division drops leftover columns: a sheet 130 wide gives glyphs 8 wide. Spacing starts
  // equal to the glyph size.
  font.glyphSize = Vec3i(size.x / 16, size.y / 16, size.z);
  font.spacing = font.glyphSize;
}

Vec3i GlyphCorner(const VolumeFont& font, uint8_t c) {
  // The rows are flipped so that code 0 is on the top row. For code 65 with 8 x 8 glyphs, the
  // column is 1 and the row is 15 - 4 = 11, giving the corner (8, 88, 0).
  return {(c % 16) * font.glyphSize.x, (15 - c / 16) * font.glyphSize.y, 0};
}

void WalkText(const VolumeFont& font, std::string_view text, const std::function<void(Vec3i, uint8_t)>& glyph) {
  Vec3i pen;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<uint8_t>(text[i]);
    if (code == 13) {
      // A CR followed by LF is consumed as one line break.
      if (i + 1 < text.size() && text[i + 1] == 10) ++i;
      pen.x = 0;
      pen.y -= font.spacing.y;
      continue;
    }
    glyph(pen, code);
    pen.x += font.spacing.x;
  }
}

void DrawVolumeText(const VolumeFont& font, std::string_view text) {
  WalkText(font, text, [&](Vec3i pen, uint8_t code) {
    const Vec3i g = GlyphCorner(font, code);
    // Translating by pen - g moves cell g onto the pen. The inverse translation afterwards
    // restores the modelview without a push or pop.
    const Vec3i offset = pen - g;
    glTranslatef(static_cast<float>(offset.x), static_cast<float>(offset.y), static_cast<float>(offset.z));
    // DrawVolumeBox takes inclusive corners and sorts and clamps them in place, so copies are
    // passed.
    Vec3i lo = g, hi = g + font.glyphSize - Vec3i(1, 1, 1);
    DrawVolumeBox(font.sheetVolume, lo, hi);
    glTranslatef(static_cast<float>(-offset.x), static_cast<float>(-offset.y), static_cast<float>(-offset.z));
  });
}

void PrintVolumeText(const VolumeFont& font, std::string_view text) {
  SetSourceVolume(font.sheetVolume);
  WalkText(font, text, [&](Vec3i pen, uint8_t code) { CopyBox(pen, GlyphCorner(font, code), font.glyphSize); });
}

void ReplaceFontColor(VolumeFont& font, uint32_t newColor) {
  // Sheet words are stored with red and blue swapped relative to 0xAARRGGBB, so both colours are
  // converted before the exact-match comparison.
  const uint32_t from = SwapRedBlue(font.color), to = SwapRedBlue(newColor);
  ForEachSheetWord(font, [&](uint32_t& w) {
    if (w == from) w = to;
  });
  font.color = newColor;
}

void PaintFontColor(const VolumeFont& font) {
  const uint32_t to = SwapRedBlue(font.color);
  ForEachSheetWord(font, [&](uint32_t& w) {
    // Zero words stay empty, and every other word takes the font colour.
    if (w != 0) w = to;
  });
}

void DrawFontRowLines(const VolumeFont& font) { FillRowPlanes(font, 0); }
// For glyphs 8 high, the planes are at y = 4, 12, 20, and so on.
void DrawFontRowMidLines(const VolumeFont& font) { FillRowPlanes(font, font.glyphSize.y / 2); }

}  // namespace voxel
