/*
 * Builds JPEG files segment by segment: ComponentsJpeg joins SOI, a quantization table of ones, a
 * frame, a scan header, zero-byte coded data and EOI, and ComponentCountJpegs names a set of these
 * for many component counts, along with an arithmetic-coded one.
 */
#include "kit/jpeg_components.h"

namespace assets {
namespace {

// Big-endian 16 bits: 16384 gives bytes 0x40 0x00.
std::string Be16(int v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }

}  // namespace

std::string ComponentsJpeg(int width, int height, int components, int sampling, std::size_t zeros) {
  std::string frame = std::string(1, '\x08') + Be16(height) + Be16(width) + static_cast<char>(components);
  // Component ids count from 1; only the first uses `sampling`, and all use quantization table 0.
  for (int c = 1; c <= components; ++c) frame += {static_cast<char>(c), static_cast<char>(c == 1 ? sampling : 0x11), '\0'};
  const int named = components < 4 ? components : 4;
  std::string scan(1, static_cast<char>(named));
  for (int c = 1; c <= named; ++c) scan += {static_cast<char>(c), '\0'};
  scan += {'\0', '\x3F', '\0'};  // the whole band, no approximation
  // The quantization segment declares table 0 with 8-bit precision.
  return std::string("\xFF\xD8", 2) + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01')) +
         JpegSegment(0xC0, frame) + JpegSegment(0xDA, scan) + std::string(zeros, '\0') + std::string("\xFF\xD9", 2);
}

std::vector<NamedBytes> ComponentCountJpegs() {
  std::vector<NamedBytes> files;
  for (const int components : {2, 5, 6, 8, 10})
    for (const int sampling : {0x11, 0x22})
      files.push_back({"components_" + std::to_string(components) + (sampling == 0x11 ? "" : "_sampled_2x2") + ".jpg",
                       ComponentsJpeg(64, 8, components, sampling)});
  // 2,048 blocks of each component, 20,480 in all: 2,790 zero bytes hold
  // them at Huffman coding's best case.
  files.push_back({"components_10_16384x7.jpg", ComponentsJpeg(16384, 7, 10, 0x11, 2790)});
  // Each of the three DC scans carries 16 zero bytes of coded data.
  const std::string zeros(16, '\0');
  files.push_back({"components_10_arithmetic_progressive.jpg",
                   ArithmeticJpeg(64, 10, 0, {{{0, 1, 2, 3}, 0, 0, 0, 0, zeros}, {{4, 5, 6, 7}, 0, 0, 0, 0, zeros},
                                              {{8, 9}, 0, 0, 0, 0, zeros}})});
  return files;
}

}  // namespace assets
