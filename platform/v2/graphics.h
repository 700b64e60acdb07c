// Face 2 (ImageBuffer pictures, milliseconds): screens, pages, drawing,
// pictures and blits. Failures are silent: null images, -1 pixels, nothing
// drawn. Drawing goes to the work page unless an image is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/core/blit.h"
#include "platform/core/draw.h"
#include "platform/core/image.h"
#include "platform/core/types.h"

namespace plat::v2 {

using core::ImageBuffer;
using core::LineKind;
using core::PixelCallback;

inline constexpr ColorValue kMaskColor = core::kMaskColor;

enum PutMode { PutModePset, PutModeTrans, PutModeXor, PutModeCustom };

// ScreenRes flags.
inline constexpr int kScreenWindow = 0;
inline constexpr int kScreenFullScreen = 1;
inline constexpr int kScreenNoWindow = -1;

// Mode 18: 640x480 with 8x16 text cells; depth 8 (256 colours, default
// palette) or 32. Returns 0, or non-zero for a mode we do not have.
int ScreenMode(int mode, int depth = 8, int pages = 1, int flags = kScreenWindow);
// Any size; depth 8 or 32; pages below 1 count as 1; 8x8 text cells.
int ScreenRes(int width, int height, int depth = 32, int pages = 1, int flags = kScreenWindow);
// The open screen's size and depth in bits, or the desktop's before one is open.
void ScreenInfo(int& width, int& height, int& depth);
// Work and visible page; a negative number keeps that page.
void ScreenSet(int work = -1, int visible = -1);
// One page onto another; by default the work page onto the visible one.
void ScreenCopy(int from = -1, int to = -1);

// At the depth of the screen; filled with `colour`, or the mask colour
// (index 0 on 8-bit screens). Null with no screen open or for a bad size.
ImageBuffer* ImageCreate(int width, int height);
ImageBuffer* ImageCreate(int width, int height, ColorValue colour);
// Frees any buffer the platform made (also one a host got from a library); null is a no-op.
void ImageDestroy(ImageBuffer* image);
// 0 and the fields, or non-zero for a null or headerless buffer. Accepts the
// old 4-byte header too.
int ImageInfo(const ImageBuffer* image, int& width, int& height, int& bytesPerPixel, int& pitch,
              std::uint8_t*& pixels);
int ImageInfo(const ImageBuffer* image, int& width, int& height, int& bytesPerPixel, int& pitch,
              std::uint8_t*& pixels, std::size_t& size);

// Real coordinates are rounded to the nearest pixel, halves away from zero.
void DrawPixel(double x, double y, ColorValue colour, ImageBuffer* image = nullptr);
// The pixel (index or all 32 bits), or -1 (0xFFFFFFFF) outside the image.
ColorValue ReadPixel(double x, double y, const ImageBuffer* image = nullptr);
// Line, box or filled box, corners inclusive; with `relative` the second
// corner is an offset from the first.
void DrawLine(double x1, double y1, double x2, double y2, ColorValue colour, LineKind kind = LineKind::Line,
              bool relative = false, ImageBuffer* image = nullptr);
void DrawLine(double x1, double y1, double x2, double y2, ColorValue colour, LineKind kind, ImageBuffer* image);
void DrawCircle(double cx, double cy, double radius, ColorValue colour, bool filled = false,
                ImageBuffer* image = nullptr);
// Turtle graphics: C n, B, M x,y, U D L R E F G H n. C sets the foreground.
void DrawCommands(const ByteString& commands, ImageBuffer* image = nullptr);
// The work page filled with the background colour; text cursor home.
void ClearScreen();
// Either colour may be left out and keeps its value.
void SetColor(std::optional<ColorValue> foreground, std::optional<ColorValue> background = std::nullopt);

// A new image holding that rectangle of the work page (corners inclusive,
// any order); pixels outside the page are the mask colour.
ImageBuffer* GetImage(int x1, int y1, int x2, int y2);

// `source` (either header kind) with its top-left corner at (x, y) on the
// work page or `target`. The source rectangle is clamped into the source.
void PutImage(int x, int y, const ImageBuffer* source, PutMode mode, ImageBuffer* target = nullptr);
void PutImage(int x, int y, const ImageBuffer* source, PutMode mode, int x1, int y1, int x2, int y2,
              ImageBuffer* target = nullptr);
// PutModeCustom: callback(source pixel, destination pixel, param) for every pixel drawn.
void PutImage(int x, int y, const ImageBuffer* source, PixelCallback callback, void* param,
              ImageBuffer* target = nullptr);
void PutImage(int x, int y, const ImageBuffer* source, int x1, int y1, int x2, int y2, PixelCallback callback,
              void* param, ImageBuffer* target = nullptr);

// A BMP file into the top-left corner of `image` (clipped; the rest kept);
// 24-bit pixels get alpha FF. A missing or damaged file leaves the image
// unchanged. 0 on success.
int LoadBitmap(const ByteString& file, ImageBuffer* image);
// 32-bit images as 24-bit BMPs, 8-bit ones with the screen's palette, saved
// as SaveFile saves (the old file stays whole until the new one is). 0 on
// success.
int SaveBitmap(const ByteString& file, const ImageBuffer* image);
// The bytes SaveBitmap writes ("" for no picture), for a caller that saves
// them itself with SaveFile and wants to know why a save failed (our name).
ByteString BitmapBytes(const ImageBuffer* image);

}  // namespace plat::v2
