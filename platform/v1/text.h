// Face 1 text on the current destination: each image has its own font,
// colours, print mode and cursor. Printed numbers have a blank before a
// non-negative value and one after.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/text.h"
#include "platform/core/types.h"

namespace plat::v1 {

using PrintEnd = core::PrintEnd;  // Line (default), Stay, Zone

inline constexpr int kFont8x8 = core::kFont8x8;    // 1
inline constexpr int kFont8x16 = core::kFont8x16;  // 2

// Indices on 8-bit destinations, ColorValues on 32-bit ones.
void SetColor(ColorValue foreground, std::optional<ColorValue> background = std::nullopt);
// 1: glyph and background cell; 2: glyph pixels only.
void SetPrintMode(int mode);

// A position off the text grid is a runtime error (cursor kept).
void Locate(int row, int column);
int CursorRow();
int CursorColumn();
void PrintString(const ByteString& text, PrintEnd end = PrintEnd::Line);
void PrintNumber(std::int32_t n, PrintEnd end = PrintEnd::Line);
void PrintNumber(std::int64_t n, PrintEnd end = PrintEnd::Line);
void PrintNumber(float x, PrintEnd end = PrintEnd::Line);  // up to 7 significant digits
void PrintNumber(double x, PrintEnd end = PrintEnd::Line);

// Top-left corner at (x, y), in the destination's font, foreground colour
// and print mode. The cursor does not move.
void DrawText(int x, int y, const ByteString& text);
int TextWidth(const ByteString& text);
int FontHeight();

// 1 = 8x8, 2 = 8x16; another number is a runtime error.
void SetFont(int font);
int GetFont();
// No font files are read: always the failure value -1.
int LoadFont(const ByteString& file, int size);

}  // namespace plat::v1
