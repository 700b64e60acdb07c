// A JPEG's markers and frame header as libjpeg reads them: what the frame
// reader (jpeg_frame.h) and the rebuild's walk (jpeg_rebuild.h) share.
#pragma once

#include <cstdint>

#include "platform/core/byte_cursor.h"
#include "platform/core/jpeg_frame.h"

namespace plat::core::jpeg {

inline constexpr int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kDqt = 0xDB, kDht = 0xC4, kDac = 0xCC, kDri = 0xDD;
inline constexpr int kApp0 = 0xE0, kApp14 = 0xEE;

// libjpeg's limits: the longest side it decodes and the most components.
inline constexpr std::uint32_t kLongestSide = 65500;
inline constexpr int kMostComponents = 10;

inline constexpr const char* kSegmentPastEnd = "a segment runs past the end of the file";
inline constexpr const char* kSecondStart = "a second start-of-image marker";
inline constexpr const char* kNoFrame = "a scan or the end of the image before any frame header";
inline constexpr const char* kSecondFrame = "a second frame header";
inline constexpr const char* kUnknownCoding = "its frame is of a coding the decoder does not take";

// The next marker's code as libjpeg finds it: bytes up to an 0xFF are passed
// over, fill bytes collapse, and 0xFF 0x00 (a stuffed zero) is passed over
// too. -1 at the end of the input.
int NextMarker(ByteCursor& in);

// Markers followed by a length: frames of every coding, tables, the scan,
// restart interval, line count, application segments and comments. libjpeg
// reads no length after the others (RSTn, TEM, and markers it does not
// know, after which FreeImage's decoder goes on).
constexpr bool HasLength(int m) {
  return (m >= 0xC0 && m <= 0xCF) || (m >= 0xDA && m <= 0xDD) || (m >= 0xE0 && m <= 0xEF) || m == 0xFE;
}
// The markers without a length that libjpeg takes (RSTn, TEM); it refuses
// the other ones it meets before the end of the image (JPGn, RESn, DHP,
// EXP: "Unsupported marker").
constexpr bool IsParameterless(int m) { return (m >= 0xD0 && m <= 0xD7) || m == 0x01; }
// The frames of the codings libjpeg decodes, and those of the others (DHT
// and DAC share their range).
constexpr bool IsFrame(int m) { return m == 0xC0 || m == 0xC1 || m == 0xC2 || m == 0xC9 || m == 0xCA; }
constexpr bool IsOtherCoding(int m) { return m >= 0xC3 && m <= 0xCF && !IsFrame(m) && m != kDht && m != kDac; }

struct Frame {
  int components = 0;
  bool progressive = false;
  std::uint8_t ids[kMostComponents] = {};
  std::uint8_t factors[kMostComponents] = {};  // horizontal << 4 | vertical
  std::uint8_t quantTables[kMostComponents] = {};
};

// The frame header after its marker. False when the input ends in it, or
// with `damage` when libjpeg refuses it.
bool ReadFrameHeader(ByteCursor& in, int marker, JpegFrame& out, Frame& f, const char*& damage);

// A component's blocks at its sampling: exact, or rounded up to whole
// groups of its sampling (whole MCUs), as libjpeg lays them out when it
// keeps them.
struct ComponentBlocks {
  std::uint64_t exact = 0, padded = 0;
};
ComponentBlocks BlocksOf(const Frame& f, const JpegFrame& size, int i);

}  // namespace plat::core::jpeg
