// A text font whose glyph sheet is a volume: 16 x 16 character cells, codes
// 0 to 15 on the top row of the sheet and 240 to 255 on the bottom one. Text
// is drawn from the sheet or printed (copied) into the target volume.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "voxel/volume/vec3i.h"

namespace voxel {

struct VolumeFont {
  int32_t sheetVolume = 0;
  Vec3i glyphSize;  // sheet width / 16, height / 16, depth
  Vec3i spacing;    // pen advance per character (x) and per line (y)
  uint32_t color = 0;  // 0xAARRGGBB
};

void InitVolumeFont(VolumeFont& font, int32_t volumeIndex);
// Lower corner of the cell of code c in the sheet.
Vec3i GlyphCorner(const VolumeFont& font, uint8_t c);
// The pen walk shared by drawing and printing: from (0, 0, 0), CR or CR LF
// starts a new line spacing.y lower; every other byte (a lone LF too) is a
// glyph at the pen, which then advances by spacing.x.
void WalkText(const VolumeFont& font, std::string_view text, const std::function<void(Vec3i pen, uint8_t code)>& glyph);
void DrawVolumeText(const VolumeFont& font, std::string_view text);
void PrintVolumeText(const VolumeFont& font, std::string_view text);
void ReplaceFontColor(VolumeFont& font, uint32_t newColor);
void PaintFontColor(const VolumeFont& font);
void DrawFontRowLines(const VolumeFont& font);
void DrawFontRowMidLines(const VolumeFont& font);

}  // namespace voxel
