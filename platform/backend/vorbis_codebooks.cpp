#include "platform/backend/vorbis_codebooks.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace plat::backend {
namespace {

// The most a real sound states. libvorbis's own encoder, at every quality
// from -0.1 to 1, 8 to 192 kHz, 1, 2 or 6 channels and in its managed
// bit-rate modes, writes at most 6,561 entries and 52,488 values a book,
// 19,413 entries and 85,928 values a setup; these leave room for other
// encoders and for chained files of a hundred streams. The decoder's tables
// for a file at the bounds take about 20 MB and 0.2 s to build.
struct Bound {
  double entries;
  double values;  // entries times dimensions, for books with a lookup table
};
constexpr Bound kBook{1 << 16, 1 << 18};
constexpr Bound kFile{1 << 21, 1 << 22};

constexpr std::uint32_t kBookSync = 0x564342;
constexpr int kSetupType = 5;

// Bits from the least significant of each byte on, as Vorbis packs them.
class Bits {
 public:
  Bits(const unsigned char* p, std::size_t n) : p_(p), bits_(static_cast<double>(n) * 8) {}

  std::uint32_t Read(int count) {
    if (!Skip(count)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
      const std::size_t at = at_ - static_cast<std::size_t>(count - i);
      v |= static_cast<std::uint32_t>((p_[at >> 3] >> (at & 7)) & 1) << i;
    }
    return v;
  }
  bool Skip(double count) {
    if (ended_ || static_cast<double>(at_) + count > bits_) {
      ended_ = true;
      return false;
    }
    at_ += static_cast<std::size_t>(count);
    return true;
  }
  bool Ended() const { return ended_; }

 private:
  const unsigned char* p_;
  double bits_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

int BitsFor(std::uint32_t v) {
  int n = 0;
  for (; v != 0; v >>= 1) ++n;
  return n;
}

// Whether base^power <= limit.
bool PowerAtMost(std::uint64_t base, std::uint32_t power, std::uint64_t limit) {
  if (base <= 1) return base <= limit;
  std::uint64_t v = 1;
  for (std::uint32_t i = 0; i < power; ++i) {
    v *= base;
    if (v > limit) return false;
  }
  return true;
}

// The values a lookup table of type 1 holds: the most r with r^dimensions <= entries.
std::uint64_t LatticeValues(std::uint32_t entries, std::uint32_t dimensions) {
  auto r = static_cast<std::uint64_t>(std::pow(static_cast<double>(entries), 1.0 / dimensions));
  while (r > 0 && !PowerAtMost(r, dimensions, entries)) --r;
  while (PowerAtMost(r + 1, dimensions, entries)) ++r;
  return r;
}

}  // namespace

bool IsVorbisSetup(const unsigned char* packet, std::size_t size) {
  return size >= 7 && packet[0] == kSetupType && std::memcmp(packet + 1, "vorbis", 6) == 0;
}

bool CodebookBudget::Take(const unsigned char* packet, std::size_t size) {
  Bits bits(packet, size);
  bits.Skip(7 * 8);
  const std::uint32_t books = bits.Read(8) + 1;
  for (std::uint32_t book = 0; book < books; ++book) {
    // Where the setup stops making sense the decoder stops too: what it
    // has made room for so far is counted.
    if (bits.Read(24) != kBookSync) break;
    const std::uint32_t dimensions = bits.Read(16);
    const std::uint32_t entries = bits.Read(24);
    if (bits.Ended()) break;
    entries_ += entries;
    if (entries > kBook.entries || entries_ > kFile.entries) return false;

    if (bits.Read(1) != 0) {  // ordered: runs of entries of one length
      bits.Read(5);
      for (std::uint32_t at = 0; at < entries && !bits.Ended();) {
        const std::uint32_t run = bits.Read(BitsFor(entries - at));
        if (run > entries - at) return true;  // damaged: the decoder stops here
        at += run;
      }
    } else {
      const bool sparse = bits.Read(1) != 0;
      for (std::uint32_t e = 0; e < entries && !bits.Ended(); ++e)
        if (!sparse || bits.Read(1) != 0) bits.Read(5);
    }
    const std::uint32_t lookup = bits.Read(4);
    if (bits.Ended() || lookup > 2) break;
    if (lookup == 0) continue;
    bits.Skip(2 * 32);  // minimum and step
    const std::uint32_t valueBits = bits.Read(4) + 1;
    bits.Skip(1);
    if (bits.Ended() || (lookup == 1 && dimensions == 0)) break;
    const double values = static_cast<double>(entries) * dimensions;
    values_ += values;
    if (values > kBook.values || values_ > kFile.values) return false;
    const double stored = lookup == 1 ? static_cast<double>(LatticeValues(entries, dimensions)) : values;
    if (!bits.Skip(stored * valueBits)) break;
  }
  return true;
}

}  // namespace plat::backend
