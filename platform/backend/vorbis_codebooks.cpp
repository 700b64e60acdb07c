#include "platform/backend/vorbis_codebooks.h"

namespace plat::backend {
namespace {

constexpr std::uint32_t kBookSync = 0x564342;
// What one block the C library hands out costs beside its bytes.
constexpr double kBlock = 16;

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
  std::uint64_t low = 1, high = entries;  // r^dimensions <= entries holds at low, not past high
  while (low < high) {
    const std::uint64_t mid = low + (high - low + 1) / 2;
    if (PowerAtMost(mid, dimensions, entries)) low = mid;
    else high = mid - 1;
  }
  return entries == 0 ? 0 : low;
}

}  // namespace

bool ReadCodebook(VorbisBits& bits, VorbisCodebook& book) {
  if (bits.Read(24) != kBookSync) return false;
  book.dimensions = bits.Read(16);
  book.entries = bits.Read(24);
  if (bits.Ended() || BitsFor(book.dimensions) + BitsFor(book.entries) > 24) return false;
  const std::uint32_t entries = book.entries;

  if (bits.Read(1) == 0) {  // a length for each entry
    const bool sparse = bits.Read(1) != 0;
    // libvorbis first checks that the packet holds that many lengths.
    if ((static_cast<std::uint64_t>(entries) * (sparse ? 1 : 5) + 7) / 8 > bits.BytesLeft()) return false;
    for (std::uint32_t e = 0; e < entries && !bits.Ended(); ++e)
      if (!sparse || bits.Read(1) != 0) bits.Read(5);
  } else {  // runs of entries of one length, each a bit longer
    std::uint32_t length = bits.Read(5) + 1;
    for (std::uint32_t at = 0; at < entries && !bits.Ended(); ++length) {
      const std::uint32_t run = bits.Read(BitsFor(entries - at));
      if (bits.Ended()) break;
      if (length > 32 || run > entries - at || (run > 0 && ((run - 1) >> (length - 1)) > 1)) return false;
      at += run;
    }
  }
  book.lookup = static_cast<int>(bits.Read(4));
  if (bits.Ended() || book.lookup > 2) return false;
  double stored = 0;  // the values the packet holds
  if (book.lookup != 0) {
    bits.Skip(2 * 32);  // minimum and step
    const std::uint32_t valueBits = bits.Read(4) + 1;
    bits.Skip(1);
    if (bits.Ended()) return false;
    stored = book.lookup == 1 ? (book.dimensions == 0 ? 0 : static_cast<double>(LatticeValues(entries, book.dimensions)))
                              : static_cast<double>(entries) * book.dimensions;
    if ((stored * valueBits + 7) / 8 > static_cast<double>(bits.BytesLeft())) return false;
    bits.Skip(static_cast<std::uint64_t>(stored) * valueBits);
    book.values = static_cast<double>(entries) * book.dimensions;
  }
  if (bits.Ended()) return false;

  // Read: the book, a byte a length, 8 bytes a stored value. Ready to play,
  // for every entry: its code twice (one copy while they are sorted), its
  // place, its length, sorting room on the stack, and 4 bytes a value.
  book.readBytes = 64 + 3 * kBlock + entries + 8 * stored;
  book.decodeBytes = 64 + 6 * kBlock + 1024 + 25.0 * entries + 4 * book.values;
  return true;
}

}  // namespace plat::backend
