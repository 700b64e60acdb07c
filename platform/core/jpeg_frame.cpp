#include "platform/core/jpeg_frame.h"

#include <algorithm>

namespace plat::core {
namespace {

constexpr const char* kSegmentPastEnd = "a segment runs past the end of the file";
constexpr const char* kSecondStart = "a second start-of-image marker";
constexpr const char* kNoFrame = "a scan or the end of the image before any frame header";
constexpr const char* kSecondFrame = "a second frame header";
constexpr const char* kUnknownCoding = "its frame is of a coding the decoder does not take";
constexpr const char* kBadFrame =
    "its frame header states no size, a precision other than 8 bits, no components or more than 10, or a "
    "sampling factor outside 1 to 4";
constexpr const char* kBadScan = "its first scan's header is malformed";

// libjpeg's limits: the longest side it decodes and the most components.
constexpr std::uint32_t kLongestSide = 65500;
constexpr int kMostComponents = 10;
constexpr std::uint64_t kBlockBytes = 64 * 2;

// The next marker as libjpeg finds it: bytes up to an 0xFF are passed over,
// fill bytes collapse, and 0xFF 0x00 (a stuffed zero) is passed over too.
// -1 at the end of the input.
int NextMarker(const ReadBytes& in) {
  for (;;) {
    int c = ReadByte(in);
    while (c >= 0 && c != 0xFF) c = ReadByte(in);
    while (c == 0xFF) c = ReadByte(in);
    if (c != 0) return c;
  }
}

// Markers followed by a length: frames of every coding, tables, the scan,
// restart interval, line count, application segments and comments. libjpeg
// reads no length after the others (RSTn, TEM, and markers it does not
// know, after which FreeImage's decoder goes on).
bool HasLength(int m) {
  return (m >= 0xC0 && m <= 0xCF) || (m >= 0xDA && m <= 0xDD) || (m >= 0xE0 && m <= 0xEF) || m == 0xFE;
}

// A segment's stated length, and its bytes past the length passed over
// (libjpeg skips nothing for a length below 2). False, with `damage` set
// when the segment runs past the end.
bool SkipSegment(const ReadBytes& in, const char*& damage) {
  std::uint8_t length[2];
  if (!ReadExactly(in, length, 2)) return false;
  const std::size_t n = static_cast<std::size_t>(length[0] << 8 | length[1]);
  if (n > 2 && !SkipBytes(in, n - 2)) {
    damage = kSegmentPastEnd;
    return false;
  }
  return true;
}

std::uint64_t CeilDiv(std::uint64_t a, std::uint64_t b) { return (a + b - 1) / b; }

struct Frame {
  int components = 0;
  bool progressive = false;
  std::uint8_t ids[kMostComponents] = {};
  std::uint8_t factors[kMostComponents] = {};  // horizontal << 4 | vertical
};

bool IsFrame(int m) { return m == 0xC0 || m == 0xC1 || m == 0xC2 || m == 0xC9 || m == 0xCA; }
// Frames of the codings libjpeg does not decode (DHT and DAC share the range).
bool IsOtherCoding(int m) { return m >= 0xC3 && m <= 0xCF && !IsFrame(m) && m != 0xC4 && m != 0xCC; }

// The frame header after its marker. False when the input ends in it, or
// with `damage` when libjpeg refuses it.
bool ReadFrameHeader(const ReadBytes& in, int marker, JpegFrame& out, Frame& f, const char*& damage) {
  std::uint8_t head[8];  // length, precision, height, width, components
  if (!ReadExactly(in, head, sizeof head)) return false;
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
  if (!ReadExactly(in, specs, 3 * static_cast<std::size_t>(f.components))) return false;
  for (int i = 0; i < f.components; ++i) {
    f.ids[i] = specs[3 * i];
    f.factors[i] = specs[3 * i + 1];
    const int h = f.factors[i] >> 4, v = f.factors[i] & 15;
    if (h < 1 || h > 4 || v < 1 || v > 4) {
      damage = kBadFrame;
      return false;
    }
  }
  out.sequentialHuffman = marker == 0xC0 || marker == 0xC1;
  out.arithmetic = marker == 0xC9 || marker == 0xCA;
  f.progressive = marker == 0xC2 || marker == 0xCA;
  return true;
}

// A component's blocks at its sampling: exact, or rounded up to whole
// groups of its sampling (whole MCUs), as libjpeg lays them out when it
// keeps them.
struct ComponentBlocks {
  std::uint64_t exact = 0, padded = 0;
};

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

// Blocks and, for a picture in several scans, the coefficients libjpeg
// keeps of the whole picture.
void CountBlocks(const Frame& f, bool severalScans, JpegFrame& out) {
  out.blocks = 0;
  out.coefficientBytes = 0;
  for (int i = 0; i < f.components; ++i) {
    const ComponentBlocks b = BlocksOf(f, out, i);
    out.blocks += b.exact;
    if (severalScans) out.coefficientBytes += b.padded * kBlockBytes;
  }
}

// A scan's header after its marker, as libjpeg reads it: the blocks of the
// components it names (a name the frame does not have counts as its largest
// component). False when libjpeg refuses it or the input ends in it.
bool CountScan(const ReadBytes& in, const Frame& f, const JpegFrame& size, JpegScans& scans) {
  std::uint8_t head[3];  // length, components in the scan
  if (!ReadExactly(in, head, sizeof head)) return false;
  const int count = head[2];
  if (count < 1 || count > 4 || static_cast<std::size_t>(head[0] << 8 | head[1]) != 6 + 2 * static_cast<std::size_t>(count))
    return false;
  std::uint8_t specs[2 * 4 + 3];  // identifier and tables of each, spectral selection, approximation
  if (!ReadExactly(in, specs, 2 * static_cast<std::size_t>(count) + 3)) return false;
  std::uint64_t largest = 0;
  for (int i = 0; i < f.components; ++i) largest = std::max(largest, BlocksOf(f, size, i).padded);
  for (int k = 0; k < count; ++k) {
    std::uint64_t blocks = largest;
    for (int i = 0; i < f.components; ++i) {
      if (f.ids[i] == specs[2 * k]) {
        blocks = BlocksOf(f, size, i).padded;
        break;
      }
    }
    scans.scanBlocks += blocks;
  }
  return true;
}

}  // namespace

bool ReadJpegFrame(const ReadBytes& in, JpegFrame& out, const char*& damage) {
  out = JpegFrame{};
  damage = nullptr;
  Frame frame;
  bool framed = false;
  for (;;) {
    const int marker = NextMarker(in);
    if (marker < 0) return false;
    if (marker == 0xD8) {
      damage = kSecondStart;
      return false;
    }
    if (marker == 0xD9 || (marker == 0xDA && !framed)) {
      damage = kNoFrame;
      return false;
    }
    if (marker == 0xDA) {
      std::uint8_t head[3];  // length, components in the scan
      if (!ReadExactly(in, head, sizeof head)) return false;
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

const char* JpegSegmentsDamage(const ReadBytes& in, JpegScans& scans, const std::function<void(int marker)>& segment) {
  scans = JpegScans{};
  Frame frame;
  JpegFrame size;
  bool framed = false;
  for (;;) {
    const int marker = NextMarker(in);
    if (marker < 0 || marker == 0xD9) return nullptr;
    // A header libjpeg refuses ends its reading there: the walk ends too.
    if (marker == 0xD8 || IsOtherCoding(marker) || (IsFrame(marker) && framed) || (marker == 0xDA && !framed))
      return nullptr;
    if (segment && HasLength(marker)) segment(marker);
    const char* damage = nullptr;
    if (IsFrame(marker)) {
      if (!ReadFrameHeader(in, marker, size, frame, damage)) return nullptr;
      framed = true;
      for (int i = 0; i < frame.components; ++i) scans.frameBlocks += BlocksOf(frame, size, i).padded;
    } else if (marker == 0xDA) {
      if (!CountScan(in, frame, size, scans)) return nullptr;
    } else if (HasLength(marker) && !SkipSegment(in, damage)) {
      return damage;
    }
  }
}

}  // namespace plat::core
