/*
 * Reads input strictly forward through three pointers into one buffer, which is either caller
 * memory or a block that a ReadBytes source refills. Every reading method loops the same way: when
 * at_ reaches end_ it calls Refill, and a false from Refill ends the read. Refill keeps Offset
 * counting on from block to block through base_. A memory cursor has no source, so reaching its
 * end is final.
 */
#include "platform/core/byte_cursor.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat::core {

ByteCursor::ByteCursor(const std::uint8_t* data, std::size_t size) : start_(data), at_(data), end_(data + size) {}

// The block is at least one byte, so each call to read has room. The pointers start null, which
// makes Offset 0 and sends the first read to Refill.
ByteCursor::ByteCursor(ReadBytes read, std::size_t block)
    : start_(nullptr), at_(nullptr), end_(nullptr), read_(std::move(read)), block_(std::max<std::size_t>(block, 1)) {}

bool ByteCursor::Refill() {
  if (!read_) return false;
  // Taken before the pointers move, so Offset continues from the end of the old block.
  base_ = Offset();
  const std::size_t got = read_(block_.data(), block_.size());
  start_ = at_ = block_.data();
  end_ = start_ + got;
  return got > 0;
}

bool ByteCursor::Read(std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    if (at_ == end_ && !Refill()) return false;
    const std::size_t take = std::min(n, static_cast<std::size_t>(end_ - at_));
    std::memcpy(out, at_, take);
    at_ += take;
    out += take;
    n -= take;
  }
  return true;
}

bool ByteCursor::Skip(std::uint64_t n) {
  while (n > 0) {
    if (at_ == end_ && !Refill()) return false;
    const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, static_cast<std::uint64_t>(end_ - at_)));
    at_ += take;
    n -= take;
  }
  return true;
}

bool ByteCursor::Crc(std::uint64_t n, std::uint32_t& crc) {
  uLong c = crc;
  while (n > 0) {
    if (at_ == end_ && !Refill()) return false;
    // Capped at 2^30 so the count fits zlib's uInt length argument.
    const std::size_t take = static_cast<std::size_t>(
        std::min<std::uint64_t>({n, static_cast<std::uint64_t>(end_ - at_), std::uint64_t{1} << 30}));
    c = crc32(c, at_, static_cast<uInt>(take));
    at_ += take;
    n -= take;
  }
  crc = static_cast<std::uint32_t>(c);
  return true;
}

bool ByteCursor::ToNextFF() {
  for (;;) {
    if (at_ == end_ && !Refill()) return false;
    const void* ff = std::memchr(at_, 0xFF, static_cast<std::size_t>(end_ - at_));
    if (ff != nullptr) {
      at_ = static_cast<const std::uint8_t*>(ff);
      return true;
    }
    at_ = end_;
  }
}

}  // namespace plat::core
