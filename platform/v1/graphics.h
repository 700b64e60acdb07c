// Face 1 (ImageHandle pictures, seconds): screens, images, drawing, blits,
// palettes and picture files. Drawing goes to the current destination
// (SetDest). A dead or failed handle (-1) is runtime error 258 "Invalid
// handle"; after "continue" the operation does nothing.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/draw.h"
#include "platform/core/palette.h"
#include "platform/core/types.h"

namespace plat::v1 {

using core::LineKind;  // Line, Box, FilledBox

// 13: 320x200, 256 colours, 8x8 cells. 7: the same with 16 colours shown.
// A handle: that image becomes the screen (8x16 cells from 400 pixels high,
// white on opaque black). The same mode again does nothing.
void ScreenMode(std::int32_t modeOrHandle);

// Depth 32 (pixels 0x00000000) or 8 (index 0). -1 (and a runtime error)
// for a size below 1.
ImageHandle ImageCreate(int width, int height, int depth = 32);
void ImageDestroy(ImageHandle image);
int ImageWidth(ImageHandle image);
int ImageHeight(ImageHandle image);

void SetDest(ImageHandle image);
ImageHandle GetDest();

// GIF, PNG or JPEG. Mode 256: an 8-bit image with the file's palette and
// transparent index (palette pictures only). No mode: on an 8-bit screen the
// colours matched to the shown palette entries (transparent pixels keep a
// transparent index of their own); otherwise a 32-bit image with its alpha.
// -1 when the file cannot be read, is damaged, or states a size past the
// picture limit (refused before decoding): the file and the reason go to
// stderr and the trace; the runtime error comes when the handle is drawn.
ImageHandle LoadImage(const ByteString& file, int mode = 0);

// Onto the destination. 8-bit: indices, the source's transparent index
// skipped; 32-bit: alpha-blended; the screen as a source is copied as is.
// Clipped at the destination's edges; negative positions allowed.
void PutImage(ImageHandle source, int x, int y);
// A rectangle of the source (corners inclusive, clamped into the source).
void PutImage(ImageHandle source, int x, int y, int sx1, int sy1, int sx2, int sy2);
// Stretched into the rectangle (x1,y1)-(x2,y2), both corners inside;
// x1 > x2 mirrors left to right.
void PutImage(ImageHandle source, int x1, int y1, int x2, int y2);
void PutImage(ImageHandle source, int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2);

// Line, box or filled box, corners inclusive; on 32-bit destinations a
// colour with alpha below 255 is blended.
void DrawLine(int x1, int y1, int x2, int y2, ColorValue colour, LineKind kind = LineKind::Line);
// The destination filled with the colour (or its background colour); cursor home.
void ClearScreen(std::optional<ColorValue> colour = std::nullopt);

// The screen's palette := the source image's. Only the first 16 entries are
// shown on the 16-colour screen.
void CopyPalette(ImageHandle source);
void SetPaletteColor(int index, ColorValue colour);

constexpr ColorValue Rgb32(int r, int g, int b) { return core::Rgb(r, g, b); }
constexpr ColorValue Rgba32(int r, int g, int b, int a) {
  return static_cast<ColorValue>(a & 255) << 24 | static_cast<ColorValue>(r & 255) << 16 |
         static_cast<ColorValue>(g & 255) << 8 | static_cast<ColorValue>(b & 255);
}
constexpr int ColorRed(ColorValue c) { return static_cast<int>((c >> 16) & 255); }
constexpr int ColorGreen(ColorValue c) { return static_cast<int>((c >> 8) & 255); }
constexpr int ColorBlue(ColorValue c) { return static_cast<int>(c & 255); }

}  // namespace plat::v1
