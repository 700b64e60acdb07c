#include "platform/core/jpeg_frame.h"

#include <algorithm>

#include "platform/core/jpeg_markers.h"

namespace plat::core {
namespace jpeg {
namespace {

constexpr const char* kBadFrame =
    "its frame header states no size, a precision other than 8 bits, no components or more than 10, or a "
    "sampling factor outside 1 to 4";

// The components the decoders make a picture of: 1 (grey), 3 (colour) or 4
// (CMYK, YCCK). libjpeg decodes up to 10, but SDL_image asks it for RGB,
// which it makes of no other count, and FreeImage gives any other count 8
// bits a pixel (16 for 2, which it then shows as RGB: colours the picture
// does not have) while libjpeg writes a byte for each component, past the
// end of FreeImage's bitmap from 5 on. Refused by count, so that neither
// library sees such a frame.
constexpr const char* kComponentCounts[kMostComponents + 1] = {
    nullptr,
    nullptr,
    "its frame has 2 components; the decoders take 1, 3 or 4",
    nullptr,
    nullptr,
    "its frame has 5 components; the decoders take 1, 3 or 4",
    "its frame has 6 components; the decoders take 1, 3 or 4",
    "its frame has 7 components; the decoders take 1, 3 or 4",
    "its frame has 8 components; the decoders take 1, 3 or 4",
    "its frame has 9 components; the decoders take 1, 3 or 4",
    "its frame has 10 components; the decoders take 1, 3 or 4",
};

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

}  // namespace

int NextMarker(ByteCursor& in) {
  for (;;) {
    if (!in.ToNextFF()) return -1;
    int c = in.Byte();
    while (c == 0xFF) c = in.Byte();
    if (c != 0) return c;
  }
}

bool ReadFrameHeader(ByteCursor& in, int marker, JpegFrame& out, Frame& f, const char*& damage) {
  std::uint8_t head[8];  // length, precision, height, width, components
  if (!in.Read(head, sizeof head)) return false;
  const std::size_t length = static_cast<std::size_t>(head[0] << 8 | head[1]);
  out.height = static_cast<std::uint32_t>(head[3] << 8 | head[4]);
  out.width = static_cast<std::uint32_t>(head[5] << 8 | head[6]);
  f.components = head[7];
  if (head[2] != 8 || out.width == 0 || out.height == 0 || out.width > kLongestSide || out.height > kLongestSide ||
      f.components == 0 || f.components > kMostComponents || length != 8 + 3 * static_cast<std::size_t>(f.components)) {
    damage = kBadFrame;
    return false;
  }
  std::uint8_t specs[3 * kMostComponents] = {};  // identifier, sampling factors, table
  if (!in.Read(specs, 3 * static_cast<std::size_t>(f.components))) return false;
  for (int i = 0; i < f.components; ++i) {
    f.ids[i] = specs[3 * i];
    f.factors[i] = specs[3 * i + 1];
    f.quantTables[i] = specs[3 * i + 2];
    const int h = f.factors[i] >> 4, v = f.factors[i] & 15;
    if (h < 1 || h > 4 || v < 1 || v > 4) {
      damage = kBadFrame;
      return false;
    }
  }
  if (kComponentCounts[f.components] != nullptr) {
    damage = kComponentCounts[f.components];
    return false;
  }
  out.sequentialHuffman = marker == 0xC0 || marker == 0xC1;
  out.arithmetic = marker == 0xC9 || marker == 0xCA;
  f.progressive = marker == 0xC2 || marker == 0xCA;
  return true;
}

ComponentBlocks BlocksOf(const Frame& f, const JpegFrame& size, int i) {
  std::uint64_t hMax = 1, vMax = 1;
  for (int k = 0; k < f.components; ++k) {
    hMax = std::max<std::uint64_t>(hMax, f.factors[k] >> 4);
    vMax = std::max<std::uint64_t>(vMax, f.factors[k] & 15);
  }
  const std::uint64_t h = f.factors[i] >> 4, v = f.factors[i] & 15;
  const std::uint64_t across = CeilDiv(size.width * h, 8 * hMax), down = CeilDiv(size.height * v, 8 * vMax);
  return {across * down, CeilDiv(across, h) * h * CeilDiv(down, v) * v};
}

}  // namespace jpeg

namespace {

constexpr const char* kBadScan = "its first scan's header is malformed";
constexpr std::uint64_t kBlockBytes = 64 * 2;

// A segment's stated length, and its bytes past the length passed over
// (libjpeg skips nothing for a length below 2). False, with `damage` set
// when the segment runs past the end.
bool SkipSegment(ByteCursor& in, const char*& damage) {
  std::uint8_t length[2];
  if (!in.Read(length, 2)) return false;
  const std::size_t n = static_cast<std::size_t>(length[0] << 8 | length[1]);
  if (n > 2 && !in.Skip(n - 2)) {
    damage = jpeg::kSegmentPastEnd;
    return false;
  }
  return true;
}

// Blocks and, for a picture in several scans, the coefficients libjpeg
// keeps of the whole picture.
void CountBlocks(const jpeg::Frame& f, bool severalScans, JpegFrame& out) {
  out.blocks = 0;
  out.coefficientBytes = 0;
  for (int i = 0; i < f.components; ++i) {
    const jpeg::ComponentBlocks b = jpeg::BlocksOf(f, out, i);
    out.blocks += b.exact;
    if (severalScans) out.coefficientBytes += b.padded * kBlockBytes;
  }
}

}  // namespace

bool ReadJpegFrame(ByteCursor& in, JpegFrame& out, const char*& damage) {
  using namespace jpeg;
  out = JpegFrame{};
  damage = nullptr;
  Frame frame;
  bool framed = false;
  for (;;) {
    const int marker = NextMarker(in);
    if (marker < 0) return false;
    if (marker == kSoi) {
      damage = kSecondStart;
      return false;
    }
    if (marker == kEoi || (marker == kSos && !framed)) {
      damage = kNoFrame;
      return false;
    }
    if (marker == kSos) {
      std::uint8_t head[3];  // length, components in the scan
      if (!in.Read(head, sizeof head)) return false;
      const int count = head[2];
      if (count < 1 || count > 4 || count > frame.components ||
          static_cast<std::size_t>(head[0] << 8 | head[1]) != 6 + 2 * static_cast<std::size_t>(count)) {
        damage = kBadScan;
        return false;
      }
      CountBlocks(frame, frame.progressive || count < frame.components, out);
      return true;
    }
    if ((IsFrame(marker) || IsOtherCoding(marker)) && framed) {
      damage = kSecondFrame;
      return false;
    }
    if (IsOtherCoding(marker)) {
      damage = kUnknownCoding;
      return false;
    }
    if (IsFrame(marker)) {
      if (!ReadFrameHeader(in, marker, out, frame, damage)) return false;
      framed = true;
    } else if (HasLength(marker) && !SkipSegment(in, damage)) {
      return false;
    }
  }
}

bool ReadJpegFrame(const ReadBytes& in, JpegFrame& out, const char*& damage) {
  ByteCursor cursor(in, 4096);
  return ReadJpegFrame(cursor, out, damage);
}

}  // namespace plat::core
