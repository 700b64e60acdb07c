// PCX writer (ZSoft version 5, 24-bit as three planes, RLE), and the check
// of a file's scan lines and palette before FreeImage's reader is given them.
#include "dravnoth/gfxpcx.h"

#include <cstdint>
#include <vector>

#include "dravnoth/gfxbytes.h"

namespace dravnoth::gfx {
namespace {

constexpr std::uint64_t kHeader = 128;
// A byte with both top bits set counts a run (its low 6 bits) of the next byte.
constexpr std::uint32_t kRunMark = 0xC0;
// A picture of 256 colours (8 bits, one plane) ends with this byte and its
// palette, 768 bytes.
constexpr std::uint32_t kPaletteMark = 0x0C;
constexpr std::uint64_t kPaletteBytes = 1 + 768;

void Put16(std::uint8_t* p, unsigned v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// One plane line: runs of up to 63 equal bytes become a count byte
// (0xC0 | n) and the value; single bytes below 0xC0 stand for themselves.
void EncodeLine(const std::uint8_t* line, std::size_t n, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t v = line[i];
    std::size_t run = 1;
    while (i + run < n && run < 63 && line[i + run] == v) ++run;
    if (run > 1 || v >= kRunMark) out.push_back(static_cast<std::uint8_t>(kRunMark | run));
    out.push_back(v);
    i += run;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(FIBITMAP* dib) {
  if (dib == nullptr || FreeImage_GetImageType(dib) != FIT_BITMAP || FreeImage_GetBPP(dib) != 24) return {};
  const unsigned w = FreeImage_GetWidth(dib), h = FreeImage_GetHeight(dib);
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return {};
  const unsigned bytesPerLine = (w + 1) & ~1u;  // each plane line is padded to an even length

  std::uint8_t header[128] = {};
  header[0] = 0x0A;  // ZSoft
  header[1] = 5;     // version 3.0 and later
  header[2] = 1;     // run-length coded
  header[3] = 8;     // bits per pixel in each plane
  Put16(header + 8, w - 1);
  Put16(header + 10, h - 1);
  Put16(header + 12, 72);
  Put16(header + 14, 72);
  header[65] = 3;  // planes
  Put16(header + 66, bytesPerLine);
  Put16(header + 68, 1);  // colour

  std::vector<std::uint8_t> out(header, header + sizeof header);
  std::vector<std::uint8_t> plane(bytesPerLine, 0);
  for (unsigned y = 0; y < h; ++y) {
    const BYTE* row = FreeImage_GetScanLine(dib, static_cast<int>(h - 1 - y));  // bitmaps are bottom-up
    for (int channel : {FI_RGBA_RED, FI_RGBA_GREEN, FI_RGBA_BLUE}) {
      for (unsigned x = 0; x < w; ++x) plane[x] = row[x * 3 + channel];
      EncodeLine(plane.data(), bytesPerLine, out);
    }
  }
  return out;
}

namespace {

// Where the scan lines end, read as FreeImage's reader reads them; 0 when
// they are not whole (see PcxWhole).
std::uint64_t ScanLinesEnd(const Bytes& b, std::uint64_t width, std::uint64_t height) {
  const std::uint64_t bytesPerLine = b.Le16(66), lineBytes = bytesPerLine * b.U8(65);
  if (bytesPerLine < (width * b.U8(3) + 7) / 8) return 0;
  switch (b.U8(2)) {
    case 0: return b.Has(kHeader, lineBytes * height) ? kHeader + lineBytes * height : 0;  // uncompressed
    case 1: break;
    default: return 0;
  }
  // Each pass takes at least one byte of the file, or ends a scan line.
  std::uint64_t at = kHeader;
  for (std::uint64_t line = 0; line < height; ++line) {
    for (std::uint64_t filled = 0; filled < lineBytes;) {
      if (!b.Has(at, 1)) return 0;
      std::uint64_t count = 1;
      if (b.U8(at) >= kRunMark) count = b.U8(at++) & ~kRunMark;
      if (!b.Has(at++, 1) || count > lineBytes - filled) return 0;
      filled += count;
    }
  }
  return at;
}

}  // namespace

bool PcxWhole(const std::uint8_t* data, std::size_t size, std::uint64_t width, std::uint64_t height) {
  const Bytes b(data, size);
  if (!b.Has(0, kHeader)) return false;
  const std::uint64_t end = ScanLinesEnd(b, width, height);
  if (end == 0) return false;
  if (b.U8(3) != 8 || b.U8(65) != 1) return true;
  // 256 colours: the palette's marker and 768 bytes end the file.
  return size >= kPaletteBytes && end <= size - kPaletteBytes && b.U8(size - kPaletteBytes) == kPaletteMark;
}

}  // namespace dravnoth::gfx
