// The bits of a Vorbis header packet as libvorbis reads them: from the least
// significant bit of each byte on. A read past the packet's end gives 0 and
// leaves the reader ended for good, as libvorbis's reads then give -1 and
// the setup is refused.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::backend {

class VorbisBits {
 public:
  VorbisBits(const unsigned char* p, std::size_t n) : p_(p), bits_(static_cast<std::uint64_t>(n) * 8) {}

  // 0 to 32 bits.
  std::uint32_t Read(int count) {
    if (count == 0 || !Skip(static_cast<std::uint64_t>(count))) return 0;
    const std::uint64_t from = at_ - static_cast<std::uint64_t>(count);
    const std::uint64_t last = (at_ - 1) >> 3;
    std::uint64_t v = 0;
    for (std::uint64_t i = from >> 3; i <= last; ++i) v |= static_cast<std::uint64_t>(p_[i]) << (8 * (i - (from >> 3)));
    return static_cast<std::uint32_t>((v >> (from & 7)) & ((std::uint64_t{1} << count) - 1));
  }
  bool Skip(std::uint64_t count) {
    if (ended_ || count > bits_ - at_) {
      ended_ = true;
      return false;
    }
    at_ += count;
    return true;
  }
  bool Ended() const { return ended_; }
  // Whole bytes not yet reached, as libvorbis measures what is left.
  std::uint64_t BytesLeft() const { return bits_ / 8 - (at_ + 7) / 8; }

 private:
  const unsigned char* p_;
  std::uint64_t bits_;
  std::uint64_t at_ = 0;
  bool ended_ = false;
};

// The bits needed to write v (libvorbis's ilog): 0 for 0.
inline int BitsFor(std::uint32_t v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}

}  // namespace plat::backend
