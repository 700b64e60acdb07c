// Face 2 text on the work page: cells of the screen's built-in font (8x16
// on mode 18, 8x8 on ScreenRes screens), cursor, printing, formatted
// printing and pixel-positioned text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/text.h"
#include "platform/core/types.h"

namespace plat::v2 {

using PrintEnd = core::PrintEnd;  // Line (default), Stay, Zone

// Refused (cursor kept) outside the text grid.
void Locate(int row, int column);
int CursorRow();
int CursorColumn();

// Each glyph with its background cell, in the current colours.
void PrintString(const ByteString& text, PrintEnd end = PrintEnd::Line);
// Numbers with a blank before non-negative values and none after.
void PrintInt(std::int64_t n, PrintEnd end = PrintEnd::Line);
void PrintByte(std::int8_t n, PrintEnd end = PrintEnd::Line);
void PrintSingle(float x, PrintEnd end = PrintEnd::Line);

// Formatted printing: the format, then the values in order, then the end.
void PrintUsingBegin(const ByteString& format);
void PrintUsingInt(std::int64_t n);
void PrintUsingDouble(double x);
void PrintUsingString(const ByteString& s);
void PrintUsingEnd(PrintEnd end = PrintEnd::Line);

// Glyph pixels only, top-left corner at (x, y), on the work page, in
// `colour` or the current foreground. The cursor does not move.
void DrawText(int x, int y, const ByteString& text, std::optional<ColorValue> colour = std::nullopt);

}  // namespace plat::v2
