// Copies between the library's pictures and FreeImage bitmaps. FreeImage
// keeps its rows bottom-up, so row y of a picture is bitmap row h - 1 - y;
// the rows are addressed that way instead of flipping the caller's bitmap.
#include "dravnoth/gfxconv.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxview.h"
#include "platform/core/spent_rows.h"
#include "platform/v2/graphics.h"

namespace {

// The alpha a bitmap without an alpha channel gives its pixels: FreeImage
// reports 0 there, which would make an opaque picture invisible to blending.
constexpr std::uint32_t kOpaque = 0xFF000000u;
// What a pixel FreeImage gives no colour for keeps.
constexpr std::uint32_t kMask = plat::v2::kMaskColor;

std::uint32_t Argb(const RGBQUAD& c, std::uint32_t alpha) {
  return alpha << 24 | static_cast<std::uint32_t>(c.rgbRed) << 16 | c.rgbGreen << 8 | c.rgbBlue;
}

// One bitmap row into one picture row, the way FreeImage's own pixel reads
// give the colours: a palette index past the palette and a pixel of a type
// FreeImage gives no colour for are the mask colour. Every pixel of the row
// is written.
class RowCopier {
 public:
  explicit RowCopier(FIBITMAP* dib)
      : dib_(dib), width_(FreeImage_GetWidth(dib)), bpp_(FreeImage_GetBPP(dib)) {
    const bool plain = FreeImage_GetImageType(dib) == FIT_BITMAP;
    if (plain && FreeImage_GetPalette(dib) != nullptr && (bpp_ == 1 || bpp_ == 4 || bpp_ == 8)) {
      kind_ = Kind::kIndexed;
      FillPalette();
    } else if (plain && bpp_ == 32) {
      kind_ = Kind::kBgra;
    } else if (plain && bpp_ == 24) {
      kind_ = Kind::kBgr;
    } else if (plain && bpp_ == 16) {
      kind_ = FreeImage_GetRedMask(dib) == FI16_565_RED_MASK && FreeImage_GetGreenMask(dib) == FI16_565_GREEN_MASK &&
                      FreeImage_GetBlueMask(dib) == FI16_565_BLUE_MASK
                  ? Kind::k565
                  : Kind::k555;
    }
  }

  // Bitmap row `line` (counted from the bottom, as FreeImage counts).
  void Copy(unsigned line, std::uint32_t* out) const {
    const BYTE* in = FreeImage_GetScanLine(dib_, static_cast<int>(line));
    switch (kind_) {
      case Kind::kIndexed:
        for (unsigned x = 0; x < width_; ++x) out[x] = palette_[Index(in, x)];
        break;
      case Kind::kBgra: std::memcpy(out, in, std::size_t{width_} * 4); break;
      case Kind::kBgr:
        for (unsigned x = 0; x < width_; ++x, in += 3)
          out[x] = kOpaque | static_cast<std::uint32_t>(in[FI_RGBA_RED]) << 16 | in[FI_RGBA_GREEN] << 8 |
                   in[FI_RGBA_BLUE];
        break;
      case Kind::k565:
      case Kind::k555:
        for (unsigned x = 0; x < width_; ++x) out[x] = From16(static_cast<std::uint32_t>(in[2 * x] | in[2 * x + 1] << 8));
        break;
      case Kind::kOther:
        for (unsigned x = 0; x < width_; ++x) {
          RGBQUAD c;
          out[x] = FreeImage_GetPixelColor(dib_, x, line, &c) ? Argb(c, 0xFF) : kMask;
        }
        break;
    }
  }

 private:
  enum class Kind { kIndexed, kBgra, kBgr, k565, k555, kOther };

  void FillPalette() {
    const RGBQUAD* palette = FreeImage_GetPalette(dib_);
    colours_ = std::min(FreeImage_GetColorsUsed(dib_), 256u);
    const BYTE* alphas = FreeImage_IsTransparent(dib_) ? FreeImage_GetTransparencyTable(dib_) : nullptr;
    const unsigned alphaCount = alphas != nullptr ? FreeImage_GetTransparencyCount(dib_) : 0;
    for (unsigned i = 0; i < 256; ++i)
      palette_[i] = i < colours_ ? Argb(palette[i], i < alphaCount ? alphas[i] : 0xFF) : kMask;
  }

  unsigned Index(const BYTE* in, unsigned x) const {
    switch (bpp_) {
      case 1: return (in[x >> 3] >> (7 - (x & 7))) & 1;
      case 4: return (in[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
      default: return in[x];
    }
  }

  // FreeImage's scaling of 5- and 6-bit fields to 8 bits.
  std::uint32_t From16(std::uint32_t p) const {
    std::uint32_t r, g, b;
    if (kind_ == Kind::k565) {
      r = ((p & FI16_565_RED_MASK) >> FI16_565_RED_SHIFT) * 0xFF / 0x1F;
      g = ((p & FI16_565_GREEN_MASK) >> FI16_565_GREEN_SHIFT) * 0xFF / 0x3F;
      b = ((p & FI16_565_BLUE_MASK) >> FI16_565_BLUE_SHIFT) * 0xFF / 0x1F;
    } else {
      r = ((p & FI16_555_RED_MASK) >> FI16_555_RED_SHIFT) * 0xFF / 0x1F;
      g = ((p & FI16_555_GREEN_MASK) >> FI16_555_GREEN_SHIFT) * 0xFF / 0x1F;
      b = ((p & FI16_555_BLUE_MASK) >> FI16_555_BLUE_SHIFT) * 0xFF / 0x1F;
    }
    return kOpaque | r << 16 | g << 8 | b;
  }

  FIBITMAP* dib_;
  unsigned width_, bpp_;
  Kind kind_ = Kind::kOther;
  unsigned colours_ = 0;
  std::uint32_t palette_[256] = {};
};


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

namespace dravnoth::gfx {

void* PictureOf(FIBITMAP* dib, bool spend) {
  if (dib == nullptr) return nullptr;
  const unsigned w = FreeImage_GetWidth(dib), h = FreeImage_GetHeight(dib);
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return nullptr;
  // Made unfilled (untouched pages cost nothing): every row is written whole.
  plat::v2::ImageBuffer* img = plat::v2::ImageCreate(static_cast<int>(w), static_cast<int>(h), 0);
  PixelView out;
  if (!ViewPicture(img, out) || out.bytesPerPixel != 4) {
    plat::v2::ImageDestroy(img);
    return nullptr;
  }
  const RowCopier copier(dib);
  // Bottom line first: the bitmap's block is then used up from its start.
  // FreeImage's pixel block is its own malloc'd memory; one call a megabyte.
  plat::core::SpentRows spender(FreeImage_GetBits(dib), FreeImage_GetPitch(dib), spend, 1 << 20);
  for (unsigned line = 0; line < h; ++line) {
    copier.Copy(line, out.Row32(static_cast<std::int32_t>(h - 1 - line)));
    spender.Before(line + 1);
  }
  return img;
}

}  // namespace dravnoth::gfx

void* GFXConvFI2FB(FIBITMAP* dib) noexcept { return dravnoth::gfx::PictureOf(dib, false); }
