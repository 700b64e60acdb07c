// Stated picture sizes. FreeImage loads a header alone (FIF_LOAD_NOPIXELS)
// for BMP, PNG, PCX, PNM and HDR; GIF and DDS it decodes whole to learn
// their size and its TGA header read follows the file's footer, so their
// few header fields are read here, and so is a JPEG's frame (the platform's
// reader, which reads it as libjpeg does). Each read is checked against the
// file's length, and where FreeImage's own header reading was found to
// crash, the fields it would trip on are checked first.
#include "dravnoth/gfxsize.h"

#include <algorithm>
#include <string_view>

#include "dravnoth/gfxbound.h"
#include "dravnoth/gfxbytes.h"
#include "dravnoth/gfxtga.h"
#include "platform/core/image.h"

namespace dravnoth::gfx {
namespace {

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

// A decimal number below 2^31 at `pos`, after blanks and "#" comments;
// false when there is none or it is longer. (FreeImage's PNM and HDR readers
// overflow on longer numbers and crash.)
bool Decimal(const Bytes& b, std::uint64_t& pos, std::uint64_t& value) {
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
}

// PNM: the width and height after the two-byte magic number.
bool PnmSizeFits(const Bytes& b, const StatedSize& stated) {
  std::uint64_t pos = 2, w = 0, h = 0;
  return Decimal(b, pos, w) && Decimal(b, pos, h) && w == stated.width && h == stated.height;
}

// HDR: the resolution line after the first empty line, "-Y <rows> +X <columns>"
// (or another order of the axes).
bool HdrSizeFits(const Bytes& b, const StatedSize& stated) {
  std::uint64_t pos = 0;
  while (b.Has(pos, 2) && !b.Is(pos, "\n\n")) ++pos;
  pos += 2;
  std::uint64_t first = 0, second = 0;
  pos += 2;  // the sign and the axis
  if (!Decimal(b, pos, first)) return false;
  while (b.Has(pos, 1) && b.U8(pos) == ' ') ++pos;
  pos += 2;
  if (!Decimal(b, pos, second)) return false;
  return (first == stated.height && second == stated.width) || (first == stated.width && second == stated.height);
}

// HDR: every line of the header, up to its empty line, shorter than 128
// bytes. (FreeImage's HDR reader overruns a buffer on some longer comment
// lines; a real header's lines are short.)
bool HdrHeaderLinesShort(const Bytes& b) {
  constexpr std::uint64_t kLongestLine = 127;
  std::uint64_t lineStart = 0;
  for (std::uint64_t pos = 0; b.Has(pos, 1); ++pos) {
    if (b.U8(pos) != '\n') continue;
    if (pos == lineStart) return true;  // the empty line ends the header
    if (pos - lineStart > kLongestLine) return false;
    lineStart = pos + 1;
  }
  return false;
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
  SizeRead read = SizeRead::kUnsupported;
  switch (format) {
    case FIF_GIF: return Gif(b, out);
    case FIF_DDS: return Dds(b, out);
    case FIF_BMP:
    case FIF_PNG:
    case FIF_PCX: return ByFreeImage(format, stream, out);
    // The frame libjpeg reads (it makes room for a progressive picture's
    // whole coefficients even when FreeImage asks for the header only, so
    // FreeImage is not asked): at most 24 bits a pixel, and the coefficients.
    case FIF_JPEG: {
      plat::core::JpegFrame frame;
      if (!ReadJpegFrame(data, size, frame)) return SizeRead::kDamaged;
      out = StatedSize{frame.width, frame.height, 24, frame.coefficientBytes};
      return SizeRead::kRead;
    }
    // FreeImage's header-only read of a TGA follows its footer to the postage
    // stamp, whatever the file holds: the header is read here.
    case FIF_TARGA: {
      TgaLayout tga;
      if (!ReadTgaLayout(data, size, tga)) return SizeRead::kDamaged;
      return Stated(tga.width, tga.height, static_cast<std::uint32_t>(tga.pixelBytes * 8), out);
    }
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW:
      read = ByFreeImage(format, stream, out);
      return read == SizeRead::kRead && !PnmSizeFits(b, out) ? SizeRead::kDamaged : read;
    case FIF_HDR:
      if (!HdrHeaderLinesShort(b)) return SizeRead::kDamaged;
      read = ByFreeImage(format, stream, out);
      return read == SizeRead::kRead && !HdrSizeFits(b, out) ? SizeRead::kDamaged : read;
    default:
      // FreeImage's other readers are not trusted with hostile files: fuzzing
      // found readers that never end (IFF, XBM), allocate sizes past the file
      // (MNG, ICO) or overrun their buffers (ICO).
      return SizeRead::kUnsupported;
  }
}

bool PictureFits(std::uint64_t width, std::uint64_t height) {
  // Sides past what a long long holds come out negative, and are refused.
  return width == 0 || height == 0 ||
         plat::core::PictureFits(static_cast<long long>(width), static_cast<long long>(height), 4);
}

bool DecodeFits(const StatedSize& size, std::uint64_t reduction) {
  if (!PictureFits(size.width, size.height)) return false;
  const std::uint64_t row = (size.width * size.bitsPerPixel + 7) / 8;  // width is within the limit here
  if (size.height != 0 && row > plat::core::PictureLimit() / size.height) return false;
  const auto reduced = [reduction](std::uint64_t side) { return static_cast<long long>((side + reduction - 1) / reduction); };
  return size.decoderBytes == 0 || size.width == 0 || size.height == 0 ||
         plat::core::PictureFits(reduced(size.width), reduced(size.height), 4, size.decoderBytes);
}

}  // namespace dravnoth::gfx
