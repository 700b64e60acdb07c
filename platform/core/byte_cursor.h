// A file's bytes read forward, for the walks over a picture's parts: from
// memory, or from a stream a block at a time, so that reading a byte costs a
// pointer step and not a call (a walk goes over every byte of a JPEG's coded
// data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/read_bytes.h"

namespace plat::core {

class ByteCursor {
 public:
  // The `size` bytes at `data`, which must outlive the cursor.
  ByteCursor(const std::uint8_t* data, std::size_t size);
  // What `read` gives, from where it stands, `block` bytes at a time.
  explicit ByteCursor(ReadBytes read, std::size_t block = std::size_t{64} << 10);
  ByteCursor(const ByteCursor&) = delete;
  ByteCursor& operator=(const ByteCursor&) = delete;

  // The next byte, or -1 at the end.
  int Byte() { return at_ != end_ || Refill() ? *at_++ : -1; }
  // The next `n` bytes into `out`; false when the input ends first.
  bool Read(std::uint8_t* out, std::size_t n);
  // Passes over `n` bytes; false when the input ends first.
  bool Skip(std::uint64_t n);
  // Passes over `n` bytes and gives zlib's CRC-32 of them, going on from
  // `crc`; false when the input ends first.
  bool Crc(std::uint64_t n, std::uint32_t& crc);
  // Passes over the bytes before the next 0xFF, which is left to be read;
  // false when the input ends first.
  bool ToNextFF();
  // Where the next byte lies in the input.
  std::uint64_t Offset() const { return base_ + static_cast<std::uint64_t>(at_ - start_); }

 private:
  // A new block; false at the end of the input.
  bool Refill();

  const std::uint8_t* start_;
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  std::uint64_t base_ = 0;  // where start_ lies in the input
  ReadBytes read_;
  std::vector<std::uint8_t> block_;
};

}  // namespace plat::core
