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

// Keyboard questions, echoed at the cursor in the current colours and ended
// by Enter, after which the cursor is at column 1 of the next row.
// Backspace takes back the last byte; extended keys (the window's close key
// among them) and other control keys are ignored.
// ConsoleInputBegin prints the prompt and "? ", then the typed line is what
// InputInt / InputString read: a text answer loses its leading blanks and
// ends at the first comma unless it is quoted; a non-number reads as 0.
void ConsoleInputBegin(const ByteString& prompt);
// The prompt as it is, then the whole typed line.
ByteString LineInput(const ByteString& prompt);

// Glyph pixels only, top-left corner at (x, y), on the work page, in
// `colour` or the current foreground. The cursor does not move.
void DrawText(int x, int y, const ByteString& text, std::optional<ColorValue> colour = std::nullopt);

}  // namespace plat::v2
