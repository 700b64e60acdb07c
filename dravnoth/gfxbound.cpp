// The densest coding of each loaded format, held against the file's length:
// the platform's best cases (twice each allowed) for the codings face 1
// shares, the same kind of rate for PCX's and HDR's runs, and the exact size
// of uncompressed and block-compressed data, which needs every byte. A cut
// file, whose decoder would fill the rest, is refused as well. Codings that
// can make pixels at no cost in bytes are held to their rate only where the
// picture is large.
#include "dravnoth/gfxbound.h"

#include <algorithm>
#include <limits>

#include "dravnoth/gfxbytes.h"
#include "platform/core/byte_cursor.h"

namespace dravnoth::gfx {
namespace {

using plat::core::CouldHold;
using plat::core::Expansion;
using Wide = unsigned __int128;  // products of stated sides never overflow

// PCX: a count byte of at most 63 and the byte repeated. Units: bytes.
constexpr Expansion kPcxRleBytes{63, 2};
// HDR: each channel of a scanline in runs of at most 127 bytes, 2 bytes a
// run. Units: channel bytes.
constexpr Expansion kHdrRleBytes{127, 2};
constexpr std::uint64_t kDdsHeader = 128;

Wide CeilDiv(Wide a, Wide b) { return (a + b - 1) / b; }

// CouldHold of a count that may be past 64 bits (then nothing holds it).
bool Holds(Wide size, Wide units, Expansion e) {
  return units <= std::numeric_limits<std::uint64_t>::max() &&
         CouldHold(static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(units), e);
}

bool Png(const Bytes& b, Wide size) {
  if (!b.Has(0, 29) || !b.Is(12, "IHDR")) return false;
  const Wide w = b.Be32(16), h = b.Be32(20), depth = b.U8(24);
  Wide channels = 0;
  switch (b.U8(25)) {
    case 0: case 3: channels = 1; break;
    case 2: channels = 3; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return false;
  }
  // Each row inflates to a filter byte and its samples.
  return Holds(size, h * (1 + CeilDiv(w * depth * channels, 8)), plat::core::kDeflateBytes);
}

bool Jpeg(const std::uint8_t* data, std::size_t dataSize, Wide size) {
  plat::core::JpegFrame f;
  return ReadJpegFrame(data, dataSize, f) &&
         Holds(size, f.blocks, f.sequentialHuffman ? plat::core::kJpegSequentialBlocks : plat::core::kJpegOtherBlocks);
}

bool Bmp(const Bytes& b, Wide size, Wide w, Wide h) {
  if (!b.Has(14, 4)) return false;
  Wide bpp = 0, compression = 0;
  if (b.Le32(14) == 12) {  // the old core header
    if (!b.Has(24, 2)) return false;
    bpp = b.Le16(24);
  } else {
    if (!b.Has(30, 4)) return false;
    bpp = b.Le16(28);
    compression = b.Le32(30);
  }
  if (compression == 1 || compression == 2) return Holds(size, w * h, plat::core::kBmpRlePixels);
  bpp = std::max<Wide>(bpp, 1);
  // Rows padded to 4 bytes; the last row's padding may be left out.
  const Wide stride = CeilDiv(w * bpp, 32) * 4;
  return h == 0 || (h - 1) * stride + CeilDiv(w * bpp, 8) <= size;
}

bool Tga(const Bytes& b, Wide size, Wide w, Wide h) {
  if (!b.Has(0, 18)) return false;
  const int pixelBytes = std::max(static_cast<int>(b.U8(16) + 7) / 8, 1);
  const std::uint32_t type = b.U8(2);
  if (type >= 9 && type <= 11) return Holds(size, w * h, plat::core::TgaRlePixels(pixelBytes));
  return w * h * static_cast<Wide>(pixelBytes) <= size;
}

bool Pcx(const Bytes& b, Wide size, Wide w, Wide h) {
  if (!b.Has(0, 68)) return false;
  const Wide line = std::max<Wide>(b.Le16(66), CeilDiv(w * b.U8(3), 8)) * std::max<Wide>(b.U8(65), 1);
  if (b.U8(2) == 1) return Holds(size, h * line, kPcxRleBytes);
  return h * line <= size;
}

bool Dds(const Bytes& b, Wide size, Wide w, Wide h) {
  if (!b.Has(0, 92) || size < kDdsHeader) return false;
  Wide data = 0;
  if (b.Le32(80) & 0x4) {  // block-compressed: DXT1 8 bytes a 4x4 block, the others 16
    data = CeilDiv(w, 4) * CeilDiv(h, 4) * (b.Is(84, "DXT1") ? 8 : 16);
  } else {
    data = w * h * CeilDiv(std::max<std::uint32_t>(b.Le32(88), 8), 8);
  }
  return data <= size - kDdsHeader;
}

bool Pnm(const Bytes& b, Wide size, Wide w, Wide h) {
  if (!b.Has(0, 2)) return false;
  const std::uint32_t kind = b.U8(1);
  const Wide samples = w * h * (kind == '3' || kind == '6' ? 3 : 1);
  switch (kind) {
    case '1': return samples <= size;                    // digits need no blank between them
    case '2': case '3': return samples * 2 <= size + 1;  // each number and a blank
    case '4': return CeilDiv(w, 8) * h <= size;
    default: return samples <= size;  // raw bytes, one or two a sample
  }
}

// Scanlines from 8 to 32767 pixels wide may be run-length coded, one
// channel after another; others are flat, 4 bytes a pixel.
bool HdrHolds(Wide size, Wide width, Wide lines) {
  if (width >= 8 && width <= 0x7FFF) return Holds(size, lines * width * 4, kHdrRleBytes);
  return lines * width * 4 <= size;
}

}  // namespace

bool FileCanHold(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t dataSize, std::uint64_t fileBytes,
                 const StatedSize& stated) {
  const Bytes b(data, dataSize);
  const Wide size = fileBytes, w = stated.width, h = stated.height;
  // A coding that can make pixels at no cost in bytes has no honest best
  // case: it is held to one only where the picture is large.
  if (!plat::core::LargePicture(stated.width, stated.height) && CodesPixelsAtNoCost(format, data, dataSize)) return true;
  switch (format) {
    case FIF_PNG: return Png(b, size);
    case FIF_GIF: return Holds(size, w * h, plat::core::kGifLzwPixels);
    case FIF_JPEG: return Jpeg(data, dataSize, size);
    case FIF_BMP: return Bmp(b, size, w, h);
    case FIF_TARGA: return Tga(b, size, w, h);
    case FIF_PCX: return Pcx(b, size, w, h);
    case FIF_DDS: return Dds(b, size, w, h);
    case FIF_PBM:
    case FIF_PBMRAW:
    case FIF_PGM:
    case FIF_PGMRAW:
    case FIF_PPM:
    case FIF_PPMRAW: return Pnm(b, size, w, h);
    case FIF_HDR: return HdrHolds(size, w, h) || HdrHolds(size, h, w);  // either axis may run along scanlines
    default: return false;
  }
}

bool ReadJpegFrame(const std::uint8_t* data, std::size_t size, plat::core::JpegFrame& out) {
  if (size < 2) return false;
  plat::core::ByteCursor in(data + 2, size - 2);  // from just past the start-of-image marker
  const char* damage = nullptr;
  return plat::core::ReadJpegFrame(in, out, damage);
}

bool CodesPixelsAtNoCost(FREE_IMAGE_FORMAT format, const std::uint8_t* data, std::size_t size) {
  const Bytes b(data, size);
  if (format == FIF_BMP)
    return b.Has(30, 4) && b.Le32(14) != 12 && (b.Le32(30) == 1 || b.Le32(30) == 2);
  plat::core::JpegFrame f;
  return format == FIF_JPEG && ReadJpegFrame(data, size, f) && f.arithmetic;
}

}  // namespace dravnoth::gfx
