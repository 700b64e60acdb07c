// The proportional bitmap font: glyphs found in a strip picture, drawn at
// any scale at the platform's text cursor, which moves on like a print.
#pragma once

#include <array>
#include <cstdint>

#include "fontdemo/strip_format.h"
#include "platform/v2.h"

namespace fontdemo {

using plat::ByteString;
using plat::ColorValue;
using plat::v2::ImageBuffer;

// The engine's state, one set for the program.
extern ImageBuffer* fontImage;                  // the strip, kStripWidth x kStripHeight, 32-bit
extern ColorValue maskColor;                    // strip pixels that are not glyph
extern std::array<std::int32_t, 256> glyphStart;  // strip column where each byte's glyph begins
extern std::array<std::int32_t, 256> glyphWidth;  // its width with the gap after it; 0 = no glyph
extern std::int32_t scanColumn;                 // where the next scan begins
extern ColorValue fontFg;                       // XORed into glyph pixels
extern ColorValue fontBg;                       // background of the opaque mode
extern float fontScale;                         // above 0.001 it overrides FontPrint's scale
extern std::int32_t fontBgMode;                 // 0 opaque, anything else transparent
extern std::int32_t lineRows;                   // line advance in 8-pixel rows; 0 = glyph height

void SetFontColors(ColorValue fg, ColorValue bg);
// Also the platform's text colours.
void SetTextAndFontColors(ColorValue fg, ColorValue bg);

// Finds the glyph of `code` starting at scanColumn and leaves scanColumn on
// the next glyph's first column.
void GlyphScan(int code);
// Loads the strip file into `img` (which must be fontImage), scans every
// glyph in strip order and sets the default colours, scale and spacing.
void LoadGlyphStrip(ImageBuffer* img, const ByteString& file);

// Draws `text` at the text cursor. `bgMode` below 0 uses fontBgMode. A
// terminator of ";" keeps the cursor on the line; anything else breaks it.
void FontPrint(const ByteString& text, float scale, std::int32_t bgMode, const ByteString& terminator);
// The widest line of `text` (lines end at byte 13) in unscaled pixels.
std::int32_t FontTextWidth(const ByteString& text);

// PutImage's custom blend: strip pixels other than the mask take the
// foreground XORed in; mask pixels keep the destination.
ColorValue XorBlend(ColorValue src, ColorValue dst, void* param);

// A one-off tool: turns "gfx\myfont3.bmp" into the present strip format and
// saves it as "gfx\gothic.bmp".
void ConvertFontImage();

// A strip pixel; -1 outside the strip (and when there is no strip at all).
ColorValue StripPixel(double x, double y);

}  // namespace fontdemo
