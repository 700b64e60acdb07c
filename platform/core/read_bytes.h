// Reading a file from its start as a stream of bytes, for readers that look
// at a header or walk a file's parts before a decoder gets it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat::core {

// Reads up to `n` bytes into `out`, going on from the last read; fewer only
// at the end of the input.
using ReadBytes = std::function<std::size_t(std::uint8_t* out, std::size_t n)>;

inline bool ReadExactly(const ReadBytes& in, std::uint8_t* out, std::size_t n) { return in(out, n) == n; }

// The next byte, or -1 at the end.
inline int ReadByte(const ReadBytes& in) {
  std::uint8_t b;
  return in(&b, 1) == 1 ? b : -1;
}

// Passes over `n` bytes; false when the input ends first.
inline bool SkipBytes(const ReadBytes& in, std::size_t n) {
  std::uint8_t scratch[4096];
  while (n > 0) {
    const std::size_t chunk = std::min(n, sizeof scratch);
    if (in(scratch, chunk) != chunk) return false;
    n -= chunk;
  }
  return true;
}

// The bytes of a file held in memory, from `at`, which follows the reads.
inline ReadBytes ReadFromMemory(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  return [data, size, &at](std::uint8_t* out, std::size_t n) {
    if (at >= size) return std::size_t{0};
    const std::size_t take = std::min(n, size - at);
    std::copy_n(data + at, take, out);
    at += take;
    return take;
  };
}

}  // namespace plat::core
