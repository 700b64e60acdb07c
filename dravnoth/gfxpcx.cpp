// PCX writer (ZSoft version 5, 24-bit as three planes, RLE).
#include "dravnoth/gfxpcx.h"

#include <cstdint>
#include <vector>

namespace dravnoth::gfx {
namespace {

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
    if (run > 1 || v >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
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

}  // namespace dravnoth::gfx
