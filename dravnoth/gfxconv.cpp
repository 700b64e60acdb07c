// Copies between the library's pictures and FreeImage bitmaps. FreeImage
// keeps its rows bottom-up, so row y of a picture is bitmap row h - 1 - y;
// the rows are addressed that way instead of flipping the caller's bitmap.
#include <FreeImage.h>

#include <cstring>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxview.h"
#include "platform/v2/graphics.h"

namespace {

// The alpha a bitmap without an alpha channel gives its pixels: FreeImage
// reports 0 there, which would make an opaque picture invisible to blending.
constexpr BYTE kOpaque = 255;

void CopyPaletted(FIBITMAP* dib, const dravnoth::gfx::PixelView& out) {
  const RGBQUAD* palette = FreeImage_GetPalette(dib);
  const unsigned colours = FreeImage_GetColorsUsed(dib);
  const BYTE* alphas = FreeImage_IsTransparent(dib) ? FreeImage_GetTransparencyTable(dib) : nullptr;
  const unsigned alphaCount = alphas != nullptr ? FreeImage_GetTransparencyCount(dib) : 0;
  const unsigned h = static_cast<unsigned>(out.height);
  for (unsigned y = 0; y < h; ++y) {
    std::uint32_t* row = out.Row32(static_cast<std::int32_t>(y));
    for (unsigned x = 0; x < static_cast<unsigned>(out.width); ++x) {
      BYTE index = 0;
      FreeImage_GetPixelIndex(dib, x, h - 1 - y, &index);
      if (index >= colours) continue;
      const RGBQUAD& c = palette[index];
      const BYTE a = index < alphaCount ? alphas[index] : kOpaque;
      row[x] = static_cast<std::uint32_t>(a) << 24 | c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue;
    }
  }
}

void CopyDirect(FIBITMAP* dib, const dravnoth::gfx::PixelView& out) {
  const bool hasAlpha = FreeImage_GetImageType(dib) == FIT_BITMAP && FreeImage_GetBPP(dib) == 32;
  const unsigned h = static_cast<unsigned>(out.height);
  for (unsigned y = 0; y < h; ++y) {
    std::uint32_t* row = out.Row32(static_cast<std::int32_t>(y));
    for (unsigned x = 0; x < static_cast<unsigned>(out.width); ++x) {
      RGBQUAD c;
      if (!FreeImage_GetPixelColor(dib, x, h - 1 - y, &c)) continue;  // keeps the mask colour
      const BYTE a = hasAlpha ? c.rgbReserved : kOpaque;
      row[x] = static_cast<std::uint32_t>(a) << 24 | c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue;
    }
  }
}

}  // namespace

FIBITMAP* GFXConvFB2FI(void* img) noexcept {
  dravnoth::gfx::PixelView v;
  if (!dravnoth::gfx::ViewPicture(img, v) || v.bytesPerPixel != 4) return nullptr;
  FIBITMAP* dib = FreeImage_Allocate(v.width, v.height, 32, 0, 0, 0);
  if (dib == nullptr) return nullptr;
  for (std::int32_t y = 0; y < v.height; ++y)
    std::memcpy(FreeImage_GetScanLine(dib, v.height - 1 - y), v.Row32(y), static_cast<std::size_t>(v.width) * 4);
  return dib;
}

void* GFXConvFI2FB(FIBITMAP* dib) noexcept {
  if (dib == nullptr) return nullptr;
  const unsigned w = FreeImage_GetWidth(dib), h = FreeImage_GetHeight(dib);
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return nullptr;
  plat::v2::ImageBuffer* img = plat::v2::ImageCreate(static_cast<int>(w), static_cast<int>(h));
  dravnoth::gfx::PixelView out;
  if (!dravnoth::gfx::ViewPicture(img, out) || out.bytesPerPixel != 4) {
    plat::v2::ImageDestroy(img);
    return nullptr;
  }
  if (FreeImage_GetPalette(dib) != nullptr)
    CopyPaletted(dib, out);
  else
    CopyDirect(dib, out);
  return img;
}
