// Stated picture sizes. FreeImage loads a header alone (FIF_LOAD_NOPIXELS)
// for most formats; for those it decodes whole to learn their size, the few
// header fields are read here, each read checked against the file's length.
#include "dravnoth/gfxsize.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/core/image.h"

namespace dravnoth::gfx {
namespace {

std::uint64_t limit = plat::core::kMaxImageBytes;

// The file's bytes, every read bounds-checked: a read past the end fails.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::size_t Size() const { return size_; }
  bool Has(std::uint64_t pos, std::uint64_t n) const { return pos <= size_ && n <= size_ - pos; }
  bool Is(std::uint64_t pos, std::string_view text) const {
    return Has(pos, text.size()) && std::memcmp(data_ + pos, text.data(), text.size()) == 0;
  }
  std::uint32_t U8(std::uint64_t pos) const { return data_[pos]; }
  std::uint32_t Le16(std::uint64_t pos) const { return U8(pos) | U8(pos + 1) << 8; }
  std::uint32_t Le32(std::uint64_t pos) const { return Le16(pos) | Le16(pos + 2) << 16; }
  std::uint32_t Be16(std::uint64_t pos) const { return U8(pos) << 8 | U8(pos + 1); }
  std::uint32_t Be32(std::uint64_t pos) const { return Be16(pos) << 16 | Be16(pos + 2); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

SizeRead Stated(std::uint64_t w, std::uint64_t h, std::uint32_t bpp, StatedSize& out) {
  out = StatedSize{w, h, bpp};
  return SizeRead::kRead;
}

// GIF: FreeImage decodes the first image at its own size (not the logical
// screen's), so the first image descriptor is found past the colour table
// and any extension blocks.
SizeRead Gif(const Bytes& b, StatedSize& out) {
  if (!b.Is(0, "GIF") || !b.Has(0, 13)) return SizeRead::kDamaged;
  std::uint64_t pos = 13;
  if (b.U8(10) & 0x80) pos += 3u << ((b.U8(10) & 7) + 1);
  while (b.Has(pos, 1)) {
    const std::uint32_t block = b.U8(pos);
    if (block == 0x2C) {
      if (!b.Has(pos, 10)) break;
      return Stated(b.Le16(pos + 5), b.Le16(pos + 7), 8, out);
    }
    if (block != 0x21) break;
    pos += 2;  // introducer and label, then sub-blocks up to an empty one
    while (b.Has(pos, 1)) {
      const std::uint32_t n = b.U8(pos);
      pos += 1 + n;
      if (n == 0) break;
    }
  }
  return SizeRead::kDamaged;
}

// DDS: height and width in the surface description; decoded at 32 bits.
SizeRead Dds(const Bytes& b, StatedSize& out) {
  if (!b.Is(0, "DDS ") || !b.Has(0, 20)) return SizeRead::kDamaged;
  return Stated(b.Le32(16), b.Le32(12), 32, out);
}

// SGI: x, y and channel counts, 1 or 2 bytes per sample.
SizeRead Sgi(const Bytes& b, StatedSize& out) {
  if (!b.Has(0, 12) || b.Be16(0) != 474) return SizeRead::kDamaged;
  const std::uint32_t bytesPerSample = b.U8(3) == 2 ? 2 : 1;
  const std::uint32_t channels = std::max<std::uint32_t>(b.Be16(10), 4);
  return Stated(b.Be16(6), b.Be16(8), 8 * bytesPerSample * channels, out);
}

// JPEG 2000 code stream: the image size in the SIZ segment right after the
// start marker. The decoder keeps every sample as a 32-bit integer.
SizeRead J2kAt(const Bytes& b, std::uint64_t at, StatedSize& out) {
  if (!b.Has(at, 42) || b.Be16(at) != 0xFF4F || b.Be16(at + 2) != 0xFF51) return SizeRead::kDamaged;
  const std::uint32_t xEnd = b.Be32(at + 8), yEnd = b.Be32(at + 12);
  const std::uint32_t x0 = b.Be32(at + 16), y0 = b.Be32(at + 20);
  if (xEnd <= x0 || yEnd <= y0) return SizeRead::kDamaged;
  const std::uint32_t components = std::max<std::uint32_t>(b.Be16(at + 40), 1);
  return Stated(xEnd - x0, yEnd - y0, 32 * components, out);
}

// JP2: the code stream box among the top-level boxes.
SizeRead Jp2(const Bytes& b, StatedSize& out) {
  for (std::uint64_t pos = 0; b.Has(pos, 8);) {
    std::uint64_t len = b.Be32(pos), header = 8;
    if (len == 1) {
      if (!b.Has(pos, 16)) break;
      len = static_cast<std::uint64_t>(b.Be32(pos + 8)) << 32 | b.Be32(pos + 12);
      header = 16;
    } else if (len == 0) {
      len = b.Size() - pos;
    }
    if (len < header) break;
    if (b.Is(pos + 4, "jp2c")) return J2kAt(b, pos + header, out);
    if (len > b.Size() - pos) break;
    pos += len;
  }
  return SizeRead::kDamaged;
}

// TGA: the fields before the pixels (image identifier, colour map) lie
// inside the file. FreeImage's reader crashes on a file that ends before its
// pixels start.
bool TgaPixelsStartInside(const Bytes& b) {
  if (!b.Has(0, 18)) return false;
  const std::uint64_t entryBytes = (b.U8(7) + 7) / 8;
  return b.Has(18 + b.U8(0) + b.Le16(5) * entryBytes, 1);
}

// PNM and PFM: the width and height as the header writes them (decimal,
// after blanks and comments), each below 2^31; 0 when they are not there.
// FreeImage's reader overflows on longer numbers and crashes.
bool PnmSize(const Bytes& b, std::uint64_t& w, std::uint64_t& h) {
  std::uint64_t pos = 2;
  auto number = [&](std::uint64_t& value) {
    while (b.Has(pos, 1)) {
      const std::uint32_t c = b.U8(pos);
      if (c == '#') {
        while (b.Has(pos, 1) && b.U8(pos) != '\n' && b.U8(pos) != '\r') ++pos;
      } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
        ++pos;
      } else {
        break;
      }
    }
    value = 0;
    const std::uint64_t first = pos;
    for (; b.Has(pos, 1) && b.U8(pos) >= '0' && b.U8(pos) <= '9'; ++pos) {
      value = value * 10 + (b.U8(pos) - '0');
      if (value > INT32_MAX) return false;
    }
    return pos > first;
  };
  return number(w) && number(h);
}

SizeRead ByFreeImage(FREE_IMAGE_FORMAT format, FIMEMORY* stream, StatedSize& out) {
  FreeImage_SeekMemory(stream, 0, SEEK_SET);
  FIBITMAP* header = FreeImage_LoadFromMemory(format, stream, FIF_LOAD_NOPIXELS);
  FreeImage_SeekMemory(stream, 0, SEEK_SET);
  if (header == nullptr) return SizeRead::kDamaged;
  out = StatedSize{FreeImage_GetWidth(header), FreeImage_GetHeight(header), FreeImage_GetBPP(header)};
  FreeImage_Unload(header);
  return SizeRead::kRead;
}

}  // namespace

SizeRead ReadStatedSize(FREE_IMAGE_FORMAT format, FIMEMORY* stream, const std::uint8_t* data, std::size_t size,
                        StatedSize& out) {
  const Bytes b(data, size);
  if (format == FIF_TARGA && !TgaPixelsStartInside(b)) return SizeRead::kDamaged;
  if (FreeImage_FIFSupportsNoPixels(format)) {
    const SizeRead read = ByFreeImage(format, stream, out);
    const bool pnm = format == FIF_PBM || format == FIF_PBMRAW || format == FIF_PGM || format == FIF_PGMRAW ||
                     format == FIF_PPM || format == FIF_PPMRAW || format == FIF_PFM;
    std::uint64_t w = 0, h = 0;
    if (read == SizeRead::kRead && pnm && (!PnmSize(b, w, h) || w != out.width || h != out.height))
      return SizeRead::kDamaged;
    return read;
  }
  switch (format) {
    case FIF_GIF: return Gif(b, out);
    case FIF_DDS: return Dds(b, out);
    case FIF_SGI: return Sgi(b, out);
    case FIF_IFF: return SizeRead::kUnsupported;  // FreeImage's reader never ends on some damaged files
    case FIF_J2K: return J2kAt(b, 0, out);
    case FIF_JP2: return Jp2(b, out);
    case FIF_MNG: return SizeRead::kUnsupported;  // FreeImage's reader takes chunk lengths past the file on trust
    case FIF_XBM: return SizeRead::kUnsupported;  // FreeImage's reader never ends on some damaged files
    case FIF_KOALA: return Stated(320, 200, 8, out);  // the format has one size
    default: return SizeRead::kUnsupported;
  }
}

std::uint64_t PictureLimit() { return limit; }
void SetPictureLimit(std::uint64_t bytes) { limit = bytes; }

bool PictureFits(std::uint64_t width, std::uint64_t height) {
  if (width > limit || height > limit) return false;
  const std::uint64_t pitch = (width * 4 + 15) & ~std::uint64_t{15};
  return height == 0 || pitch <= limit / height;
}

bool DecodeFits(const StatedSize& size) {
  if (!PictureFits(size.width, size.height)) return false;
  const std::uint64_t row = (size.width * size.bitsPerPixel + 7) / 8;  // width is within the limit here
  return size.height == 0 || row <= limit / size.height;
}

}  // namespace dravnoth::gfx
