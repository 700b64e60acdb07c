// Bits of the PNG format that the reader and the writer share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace voxel {

// Byte buffers from malloc / calloc, released with free: the files the codec
// reads and writes are handed over in such buffers.
struct FreeBytes {
  void operator()(uint8_t* p) const { std::free(p); }
};
using OwnedBytes = std::unique_ptr<uint8_t[], FreeBytes>;

// No exception leaves the codec: a function that runs out of memory in a
// C++ container gives its failure value, as for any other failure. (Buffers
// from malloc and calloc are checked for null where they are made.)
template <class R, class Body>
R Guarded(R failure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return failure;
  }
}

inline constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

inline uint32_t ReadBe32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

inline void WriteBe32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 24);
  p[1] = static_cast<uint8_t>(v >> 16);
  p[2] = static_cast<uint8_t>(v >> 8);
  p[3] = static_cast<uint8_t>(v);
}

// CRC-32 of a chunk: over its four type bytes, then its data.
uint32_t ChunkCrc(const uint8_t* type, const uint8_t* data, uint32_t length);

struct Adam7Pass {
  int32_t x0, y0, xs, ys;
};
// Pass 0 here is the one pass of a picture without interlacing.
inline constexpr Adam7Pass kPasses[8] = {
    {0, 0, 1, 1}, {0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2},
};

}  // namespace voxel
