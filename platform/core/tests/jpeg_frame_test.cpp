// A JPEG's frame read as libjpeg reads it: what it passes over, what it
// refuses, and what it keeps beside the picture.
#include "platform/core/jpeg_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace plat::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Segment(std::uint8_t marker, const Bytes& data) {
  Bytes s = {0xFF, marker, static_cast<std::uint8_t>((data.size() + 2) >> 8), static_cast<std::uint8_t>(data.size() + 2)};
  for (const std::uint8_t b : data) s.push_back(b);
  return s;
}

// A 16x8 colour frame, 4:2:0 (brightness sampled 2x2).
Bytes Frame(std::uint8_t marker = 0xC0, std::uint8_t precision = 8, std::uint16_t width = 16) {
  return Segment(marker, {precision, 0, 8, static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 3,
                          1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
}

Bytes Scan(std::uint8_t components = 3) {
  Bytes data(1 + 2 * std::size_t{components} + 3, 0);  // each component's tables 0
  data[0] = components;
  for (std::uint8_t c = 1; c <= components; ++c) data[2 * c - 1] = c;
  data[data.size() - 2] = 63;  // spectral selection 0 to 63
  return Segment(0xDA, data);
}

const Bytes kTables = Segment(0xDB, Bytes(65, 1));

// After SOI: the parts one after another.
Bytes Jpeg(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

enum class Read { kFrame, kCut, kDamaged };

Read ReadFrom(const Bytes& bytes, JpegFrame& frame, const char*& damage) {
  std::size_t at = 0;
  const bool found = ReadJpegFrame(ReadFromMemory(bytes.data(), bytes.size(), at), frame, damage);
  return found ? Read::kFrame : damage != nullptr ? Read::kDamaged : Read::kCut;
}

TEST(JpegFrame, ReadAsLibjpegReadsIt) {
  const Bytes frame = Frame(), scan = Scan();
  // An application segment whose data look like a frame header: not the frame.
  const Bytes decoy = Segment(0xE1, {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x7F, 0xFF, 0x7F, 0xFF});
  const struct {
    const char* name;
    Bytes bytes;
    Read read;
  } cases[] = {
      {"plain", Jpeg({kTables, frame, scan}), Read::kFrame},
      {"00 11 before each marker", Jpeg({{0x00, 0x11}, kTables, {0x00, 0x11}, frame, {0x00, 0x11}, scan}), Read::kFrame},
      {"TEM after SOI", Jpeg({{0xFF, 0x01}, kTables, frame, scan}), Read::kFrame},
      {"restart marker and fill bytes", Jpeg({{0xFF, 0xD3, 0xFF, 0xFF}, kTables, frame, scan}), Read::kFrame},
      {"stuffed zero between segments", Jpeg({kTables, {0xFF, 0x00}, frame, scan}), Read::kFrame},
      // FreeImage's decoder goes on after a marker libjpeg does not know,
      // reading no length: its bytes count as bytes between segments.
      {"unknown marker", Jpeg({{0xFF, 0x10, 0x00, 0x04, 0xAA, 0xBB}, kTables, frame, scan}), Read::kFrame},
      {"comment stating no length", Jpeg({{0xFF, 0xFE, 0x00, 0x00}, kTables, frame, scan}), Read::kFrame},
      {"decoy in an application segment", Jpeg({decoy, {0x12, 0x34}, kTables, frame, scan}), Read::kFrame},
      {"tables between frame and scan", Jpeg({frame, kTables, scan}), Read::kFrame},
      {"ends inside the frame", Bytes(frame.begin(), frame.begin() + 12), Read::kCut},
      {"ends before the scan", Jpeg({kTables, frame}), Read::kCut},
      {"segment past the end", Jpeg({{0xFF, 0xE1, 0x40, 0x00, 'E', 'x', 'i', 'f'}}), Read::kDamaged},
      {"segment past the end after the frame", Jpeg({frame, {0xFF, 0xDB, 0x40, 0x00, 0}}), Read::kDamaged},
      {"second SOI", Jpeg({{0xFF, 0xD8}, kTables, frame, scan}), Read::kDamaged},
      {"EOI before the frame", Jpeg({kTables, {0xFF, 0xD9}, frame, scan}), Read::kDamaged},
      {"scan before the frame", Jpeg({kTables, scan, frame}), Read::kDamaged},
      {"lossless frame", Jpeg({Frame(0xC3), scan}), Read::kDamaged},
      {"hierarchical frame", Jpeg({Frame(0xC5), scan}), Read::kDamaged},
      {"second frame", Jpeg({frame, Frame(0xC2), scan}), Read::kDamaged},
      {"12-bit precision", Jpeg({Frame(0xC0, 12), scan}), Read::kDamaged},
      {"no width", Jpeg({Frame(0xC0, 8, 0), scan}), Read::kDamaged},
      {"width past 65500", Jpeg({Frame(0xC0, 8, 65501), scan}), Read::kDamaged},
      {"frame length one short",
       Jpeg({Segment(0xC0, {8, 0, 8, 0, 16, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11}), scan}), Read::kDamaged},
      {"sampling factor 5", Jpeg({Segment(0xC0, {8, 0, 8, 0, 16, 1, 1, 0x51, 0}), Scan(1)}), Read::kDamaged},
      {"scan of no component", Jpeg({frame, Scan(0)}), Read::kDamaged},
      {"scan of more components than the frame", Jpeg({frame, Scan(4)}), Read::kDamaged},
  };
  for (const auto& c : cases) {
    JpegFrame f;
    const char* damage = nullptr;
    EXPECT_EQ(ReadFrom(c.bytes, f, damage), c.read) << c.name << (damage ? std::string(": ") + damage : "");
    if (c.read == Read::kFrame) {
      EXPECT_EQ(f.width, 16u) << c.name;
      EXPECT_EQ(f.height, 8u) << c.name;
    }
  }
}

// Blocks of each component at its sampling; the coefficients libjpeg keeps
// when the picture comes in several scans, each component's blocks rounded
// up to its sampling (brightness: 2x1 blocks held as 2x2).
TEST(JpegFrame, CountsBlocksAndTheCoefficientsOfAPictureInSeveralScans) {
  const struct {
    const char* name;
    Bytes bytes;
    bool sequentialHuffman, arithmetic;
    std::uint64_t coefficientBytes;
  } cases[] = {
      {"sequential, one scan", Jpeg({Frame(0xC0), Scan(3)}), true, false, 0},
      {"sequential, a first scan of brightness alone", Jpeg({Frame(0xC1), Scan(1)}), true, false, (4 + 1 + 1) * 128},
      {"progressive", Jpeg({Frame(0xC2), Scan(3)}), false, false, (4 + 1 + 1) * 128},
      {"arithmetic, one scan", Jpeg({Frame(0xC9), Scan(3)}), false, true, 0},
      {"arithmetic progressive", Jpeg({Frame(0xCA), Scan(1)}), false, true, (4 + 1 + 1) * 128},
  };
  for (const auto& c : cases) {
    JpegFrame f;
    const char* damage = nullptr;
    ASSERT_EQ(ReadFrom(c.bytes, f, damage), Read::kFrame) << c.name;
    EXPECT_EQ(f.blocks, 2u + 1 + 1) << c.name;
    EXPECT_EQ(f.sequentialHuffman, c.sequentialHuffman) << c.name;
    EXPECT_EQ(f.arithmetic, c.arithmetic) << c.name;
    EXPECT_EQ(f.coefficientBytes, c.coefficientBytes) << c.name;
  }
}

}  // namespace
}  // namespace plat::core
