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

  std::uint32_t Read(int count) {
    if (!Skip(static_cast<std::uint64_t>(count))) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint64_t at = at_ - static_cast<std::uint64_t>(count - i);
      v |= static_cast<std::uint32_t>((p_[at >> 3] >> (at & 7)) & 1) << i;
    }
    return v;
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
