// Loading a picture through the library's file search: decoded by FreeImage
// whatever its format (found from the data, not the name), brought to 8 bits
// per channel, rescaled, and copied into a new picture; a 16x16 placeholder
// stands in for a missing file, and for one that states a size past the
// picture limit.
#include <FreeImage.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxbound.h"
#include "dravnoth/gfxconv.h"
#include "dravnoth/gfxdecode.h"
#include "dravnoth/gfxsize.h"
#include "dravnoth/internal.h"
#include "platform/core/numfmt.h"
#include "platform/core/picture_bound.h"
#include "platform/core/picture_rebuild.h"
#include "platform/v2/graphics.h"

namespace {

constexpr std::uint8_t kNullWhenMissing = 1;

// One step off the mask colour, so the placeholder stays visible when drawn
// with transparency.
constexpr std::uint32_t kPlaceholderBack = 0xFFFE00FEu;
constexpr std::uint32_t kPlaceholderBlue = 0xFF0000FFu;
constexpr std::uint32_t kPlaceholderWhite = 0xFFFFFFFFu;
constexpr char kPlaceholderScrawl[] =
    "c0bm0,6d3f1e1u1f2e1r1f1r1e1f1r1e1f1r1e1h1u2h1g1d2l1u2h1g1d2u2h1g1d2u2h1g1d2u2h1g1d1h2";

void* Placeholder() {
  using namespace plat::v2;
  ImageBuffer* img = ImageCreate(16, 16, kPlaceholderBack);
  if (img == nullptr) return nullptr;
  DrawLine(0, 0, 7, 7, kPlaceholderBlue, LineKind::FilledBox, img);
  DrawLine(8, 8, 15, 15, kPlaceholderBlue, LineKind::FilledBox, img);
  DrawLine(1, 6, 14, 9, kPlaceholderWhite, LineKind::FilledBox, img);
  DrawCommands(kPlaceholderScrawl, img);
  SetColor(0xFFFFFFFFu);
  return img;
}

// The console line for a picture found but not loaded, in the terms of the
// line for one not found.
void NotLoaded(std::string_view name, std::string_view why) {
  dravnoth::Print("\"" + std::string(name) + "\" " + std::string(why));
}

// The bitmap at 8 bits per channel, which the copy into a picture reads; a
// new bitmap, or `dib` itself when it is one already. Null when the pixel
// type has no conversion.
FIBITMAP* EightBits(FIBITMAP* dib) {
  switch (FreeImage_GetImageType(dib)) {
    case FIT_BITMAP: return dib;
    case FIT_UINT16: return FreeImage_ConvertTo8Bits(dib);  // the high byte of each grey
    case FIT_RGB16:
    case FIT_RGBA16: return FreeImage_ConvertTo32Bits(dib);
    case FIT_RGBF: return FreeImage_ToneMapping(dib, FITMO_DRAGO03, 0, 0);  // high dynamic range
    default: return nullptr;
  }
}

std::string Size(std::uint64_t width, std::uint64_t height) {
  return plat::core::UIntToString(width) + "x" + plat::core::UIntToString(height);
}

struct Decoded {
  void* img = nullptr;
  bool refused = false;  // too large: given back as a missing picture is
};

// How a JPEG is decoded for a host asking for a smaller picture: FreeImage's
// JPEG reader decodes at 1/2, 1/4 or 1/8 of the picture's size (sides
// rounded up) when told, in the flags' upper 16 bits, the longest side it
// must keep: the smallest of those whose longest side, rounded down, is not
// shorter. The asked picture is then rescaled from the reduced one, which is
// not the full decoding rescaled: libjpeg reduces each 8x8 block on its own,
// so pixels differ from it at sharp edges, by up to 145 levels in pictures
// measured (a few levels on average).
struct Reduction {
  int flags = 0;
  std::uint64_t by = 1;
};

Reduction JpegReduction(FREE_IMAGE_FORMAT format, const dravnoth::gfx::StatedSize& stated, unsigned width,
                        unsigned height) {
  Reduction r;
  if (format != FIF_JPEG || width == 0 || height == 0 || stated.width == 0 || stated.height == 0) return r;
  const std::uint64_t longest = std::max(stated.width, stated.height);
  // The longest side that keeps both asked sides covered.
  const std::uint64_t keep = std::max((width * longest + stated.width - 1) / stated.width,
                                      (height * longest + stated.height - 1) / stated.height);
  if (keep >= longest || keep > 0xFFFF) return r;
  r.flags = static_cast<int>(keep << 16);
  while (r.by < 8 && longest / (r.by * 2) >= keep) r.by *= 2;
  return r;
}

// The picture in a lump's bytes at the given size (0 in either keeps the
// picture's own size). A PNG or JPEG is rebuilt in the lump first, so that
// FreeImage, from its first look on, reads only what makes its pixels. The
// size the file states is read and held to the picture limit (with what its
// decoder holds beside it), to what the file's bytes could hold, and past a
// small picture to a few pixels a byte of the file, before any pixel is
// decoded. Each copy is released before the next is made.
Decoded Decode(const DATALUMP_T& lump, std::string_view name, unsigned width, unsigned height) {
  using namespace dravnoth::gfx;
  Decoded out;
  const char* damage = nullptr;
  const std::size_t size = plat::core::RebuildInPlace(lump.data, lump.size, damage);
  if (damage != nullptr) {
    NotLoaded(name, "damaged");
    return out;
  }
  FIMEMORY* stream = FreeImage_OpenMemory(lump.data, static_cast<DWORD>(size));
  if (stream == nullptr) return out;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(stream, 0);
  StatedSize stated;
  const SizeRead read = format == FIF_UNKNOWN ? SizeRead::kDamaged
                                              : ReadStatedSize(format, stream, lump.data, size, stated);
  const Reduction reduction = JpegReduction(format, stated, width, height);
  FIBITMAP* decoded = nullptr;
  if (read == SizeRead::kDamaged) {
    NotLoaded(name, "damaged");
  } else if (read == SizeRead::kUnsupported) {
    NotLoaded(name, "unsupported");
  } else if (!DecodeFits(stated, reduction.by)) {
    NotLoaded(name, "too large (" + Size(stated.width, stated.height) + ")");
    out.refused = true;
  } else if (!FileCanHold(format, lump.data, size, lump.size, stated)) {
    NotLoaded(name, "damaged");
  } else if (!plat::core::PixelsWithinBytes(stated.width, stated.height, lump.size)) {
    NotLoaded(name, "too large (" + Size(stated.width, stated.height) + ")");
    out.refused = true;
  } else {
    decoded = DecodeChecked(format, stream, lump.data, size, stated, reduction.flags);
    if (decoded == nullptr) NotLoaded(name, "damaged");
  }
  FreeImage_CloseMemory(stream);
  if (decoded == nullptr) return out;

  FIBITMAP* flat = EightBits(decoded);
  if (flat != decoded) FreeImage_Unload(decoded);
  if (flat == nullptr) {
    NotLoaded(name, "unsupported");
    return out;
  }
  const unsigned ownWidth = FreeImage_GetWidth(flat), ownHeight = FreeImage_GetHeight(flat);
  if (width == 0 || height == 0) {
    width = ownWidth;
    height = ownHeight;
  }
  if (!PictureFits(width, height)) {  // a decoder that made more than its header said
    FreeImage_Unload(flat);
    NotLoaded(name, "too large (" + Size(width, height) + ")");
    out.refused = true;
    return out;
  }
  // Bilinear rescaling to the same size gives every pixel back unchanged:
  // no second copy then.
  FIBITMAP* scaled = flat;
  if (width != ownWidth || height != ownHeight) {
    scaled = FreeImage_Rescale(flat, static_cast<int>(width), static_cast<int>(height), FILTER_BILINEAR);
    FreeImage_Unload(flat);
  }
  out.img = PictureOf(scaled, true);  // the bitmap is spent as it is copied
  if (scaled != nullptr) FreeImage_Unload(scaled);
  return out;
}

}  // namespace

void* GFXLoadPic(StringDescriptor& name, std::uint16_t width, std::uint16_t height, std::uint8_t flags) noexcept {
  return dravnoth::Shielded(static_cast<void*>(nullptr), [&]() -> void* {
    // A requested size no picture can have is refused before anything is read.
    if (!dravnoth::gfx::PictureFits(width, height)) {
      NotLoaded(dravnoth::View(name), "too large (" + Size(width, height) + ")");
      return (flags & kNullWhenMissing) ? nullptr : Placeholder();
    }
    DATALUMP_T lump = FLoad(name);
    void* img = nullptr;
    bool missing = lump.data == nullptr || lump.size == 0;
    if (!missing) {
      const Decoded d = Decode(lump, dravnoth::View(name), width, height);
      img = d.img;
      missing = d.refused;
    }
    if (missing) img = (flags & kNullWhenMissing) ? nullptr : Placeholder();
    FUnload(lump);
    DravnothFreeLumpTexts(lump);
    return img;
  });
}
