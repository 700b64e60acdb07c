#include "platform/backend/vorbis_setup.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/backend/vorbis_bits.h"
#include "platform/backend/vorbis_codebooks.h"

namespace plat::backend {
namespace {

// The most a real sound's setups hold. libvorbis's own encoder, at every
// quality from -0.1 to 1, 8 to 192 kHz and 1 to 8 channels, writes at most
// 6,561 entries and 52,488 values a book, and 0.9 MB of tables (as counted
// here, from a setup of 11 KB; never more than 200 bytes of tables a byte of
// setup) a setup. The decoder builds a stream's tables when it begins to
// play it, on the mixer's thread for a theme (which every call of the
// program's into the mixer then waits for), and building them takes up to
// 11 ms a MB: a setup is held to twice libvorbis's most. A chained file's
// streams each build theirs as they begin, so together they are held to 64
// bytes of tables a byte of the file past a floor of two such setups
// (libvorbis's cost at least 14 KB of file each; a file under 100 KB then
// builds at most 6.4 MB, at most 70 ms), and to 64 MB in all (about 70 of
// libvorbis's largest, in a file of a MB or more).
constexpr double kMostBookEntries = 1 << 16;
constexpr double kMostBookValues = 1 << 18;
constexpr double kMostSetupBytes = 2.0 * 1024 * 1024;
constexpr double kFreeFileBytes = 2 * kMostSetupBytes;
constexpr double kBytesPerFileByte = 64;
constexpr double kMostFileBytes = 64.0 * 1024 * 1024;
// A floor of type 0 (written by encoders before 2002 only) costs the decoder
// every block, for each bark band the block spans (at most half the longest
// block, 4,096), work in proportion to its order: 256 bands of order 255 cost
// less than a real sound's block; 4,096 bands of order 255, eight times a
// real 8-channel sound's work, from a few bytes a block.
constexpr double kMostFloor0Work = 256 * (255 + 32);

constexpr int kSetupType = 5;
constexpr double kBlock = 16;  // what one block the C library hands out costs beside its bytes

// The bytes of a block of n bytes as the C library hands it out.
double Block(double n) { return std::max(32.0, std::ceil((n + 8) / 16) * 16); }

struct Reader {
  explicit Reader(VorbisBits b) : bits(b) {}

  VorbisBits bits;
  std::vector<VorbisCodebook> books;
  double bytes = 0;
  int floors = 0, residues = 0, maps = 0;
  int couplingSteps = 0;
  std::vector<bool> longModes;
  bool tooMuchWork = false;

  const VorbisCodebook* Book(std::uint32_t n) const { return n < books.size() ? &books[n] : nullptr; }
};

bool ReadFloor0(Reader& r) {
  VorbisBits& b = r.bits;
  const std::uint32_t order = b.Read(8), rate = b.Read(16), barkMap = b.Read(16);
  b.Read(6);  // amplitude bits
  b.Read(8);  // amplitude dB
  const std::uint32_t books = b.Read(4) + 1;
  if (order < 1 || rate < 1 || barkMap < 1) return false;
  if (std::min(barkMap, 4096u) * (order + 32.0) > kMostFloor0Work) r.tooMuchWork = true;
  for (std::uint32_t i = 0; i < books; ++i) {
    const VorbisCodebook* book = r.Book(b.Read(8));
    if (!book || book->lookup == 0 || book->dimensions < 1) return false;
  }
  // Its settings, and the map of each block size from frequency to bark
  // scale (at most 4,097 numbers each), made as it first decodes.
  r.bytes += Block(128) + Block(64) + 2 * Block(4097 * 4);
  return !b.Ended();
}

bool ReadFloor1(Reader& r) {
  VorbisBits& b = r.bits;
  constexpr int kMostPosts = 63;
  const std::uint32_t partitions = b.Read(5);
  std::uint32_t partitionClass[31];
  int classes = 0;
  for (std::uint32_t j = 0; j < partitions; ++j) {
    partitionClass[j] = b.Read(4);
    classes = std::max(classes, static_cast<int>(partitionClass[j]) + 1);
  }
  std::uint32_t classDimensions[16];
  for (int j = 0; j < classes; ++j) {
    classDimensions[j] = b.Read(3) + 1;
    const std::uint32_t subclasses = b.Read(2);
    if (subclasses != 0 && !r.Book(b.Read(8))) return false;
    for (std::uint32_t k = 0; k < (1u << subclasses); ++k)
      if (const std::uint32_t sub = b.Read(8); sub != 0 && !r.Book(sub - 1)) return false;
  }
  b.Read(2);  // multiplier
  const int rangeBits = static_cast<int>(b.Read(4));
  // The posts: none twice, counting the two at 0 and 2^rangeBits.
  std::vector<std::uint32_t> posts{0, 1u << rangeBits};
  for (std::uint32_t j = 0; j < partitions; ++j) {
    const std::uint32_t dims = classDimensions[partitionClass[j]];
    if (posts.size() - 2 + dims > kMostPosts) return false;
    for (std::uint32_t k = 0; k < dims; ++k) posts.push_back(b.Read(rangeBits));
  }
  if (b.Ended()) return false;
  std::sort(posts.begin(), posts.end());
  if (std::adjacent_find(posts.begin(), posts.end()) != posts.end()) return false;
  r.bytes += Block(1100) + Block(1400);  // its settings and its neighbours' table
  return true;
}

bool ReadResidue(Reader& r) {
  VorbisBits& b = r.bits;
  b.Skip(24 + 24 + 24);  // begin, end, partition size
  const std::uint32_t partitions = b.Read(6) + 1;
  const VorbisCodebook* groups = r.Book(b.Read(8));
  double stages = 0;
  std::uint32_t cascades = 0;
  for (std::uint32_t j = 0; j < partitions; ++j) {
    std::uint32_t cascade = b.Read(3);
    if (b.Read(1) != 0) cascade |= b.Read(5) << 3;
    cascades += static_cast<std::uint32_t>(std::bitset<8>(cascade).count());
    stages += BitsFor(cascade);
  }
  for (std::uint32_t j = 0; j < cascades; ++j) {
    const VorbisCodebook* book = r.Book(b.Read(8));
    if (!book || book->lookup == 0) return false;
  }
  if (b.Ended() || !groups || groups->dimensions < 1) return false;
  // Every combination of partitions the first book's entries can name.
  double combinations = 1;
  for (std::uint32_t d = 0; d < groups->dimensions; ++d) {
    combinations *= partitions;
    if (combinations > groups->entries) return false;
  }
  // Its settings, a list of books per partition, and for each combination
  // a pointer and a block of one number a dimension.
  r.bytes += Block(2500) + Block(128) + Block(8.0 * partitions) + stages * Block(8) +
             Block(8 * combinations) + combinations * Block(4.0 * groups->dimensions);
  return true;
}

bool ReadMapping(Reader& r, int channels) {
  VorbisBits& b = r.bits;
  if (channels < 1) return false;
  const std::uint32_t submaps = b.Read(1) != 0 ? b.Read(4) + 1 : 1;
  if (b.Read(1) != 0) {
    const std::uint32_t steps = b.Read(8) + 1;
    const int bits = BitsFor(static_cast<std::uint32_t>(channels - 1));
    for (std::uint32_t i = 0; i < steps; ++i) {
      const std::uint32_t magnitude = b.Read(bits), angle = b.Read(bits);
      if (magnitude == angle || magnitude >= static_cast<std::uint32_t>(channels) ||
          angle >= static_cast<std::uint32_t>(channels))
        return false;
    }
    r.couplingSteps = std::max(r.couplingSteps, static_cast<int>(steps));
  }
  if (b.Read(2) != 0) return false;
  if (submaps > 1)
    for (int c = 0; c < channels; ++c)
      if (b.Read(4) >= submaps) return false;
  for (std::uint32_t i = 0; i < submaps; ++i) {
    b.Read(8);  // unused
    if (b.Read(8) >= static_cast<std::uint32_t>(r.floors)) return false;
    if (b.Read(8) >= static_cast<std::uint32_t>(r.residues)) return false;
  }
  r.bytes += Block(3200);
  return !b.Ended();
}

// The whole setup after its type and name; false where libvorbis refuses it.
bool ReadSetup(Reader& r, int channels) {
  VorbisBits& b = r.bits;
  const std::uint32_t books = b.Read(8) + 1;
  for (std::uint32_t i = 0; i < books; ++i) {
    VorbisCodebook book;
    if (!ReadCodebook(b, book)) return false;
    r.books.push_back(book);
    r.bytes += book.readBytes + book.decodeBytes;
  }
  const std::uint32_t times = b.Read(6) + 1;  // unused, each 0
  for (std::uint32_t i = 0; i < times; ++i)
    if (b.Read(16) != 0) return false;

  r.floors = static_cast<int>(b.Read(6)) + 1;
  for (int i = 0; i < r.floors; ++i) {
    const std::uint32_t type = b.Read(16);
    if (b.Ended() || type > 1 || !(type == 0 ? ReadFloor0(r) : ReadFloor1(r))) return false;
  }
  r.residues = static_cast<int>(b.Read(6)) + 1;
  for (int i = 0; i < r.residues; ++i)
    if (b.Read(16) > 2 || !ReadResidue(r)) return false;
  r.maps = static_cast<int>(b.Read(6)) + 1;
  for (int i = 0; i < r.maps; ++i)
    if (b.Read(16) != 0 || !ReadMapping(r, channels)) return false;
  const std::uint32_t modes = b.Read(6) + 1;
  for (std::uint32_t i = 0; i < modes; ++i) {
    r.longModes.push_back(b.Read(1) != 0);
    if (b.Read(16) != 0 || b.Read(16) != 0) return false;  // window and transform: one kind each
    if (b.Read(8) >= static_cast<std::uint32_t>(r.maps)) return false;
  }
  r.bytes += modes * Block(16) + kBlock * (books + r.floors + r.residues + r.maps);
  return b.Read(1) == 1 && !b.Ended();
}

}  // namespace

bool IsVorbisSetup(const unsigned char* packet, std::size_t size) {
  return size >= 7 && packet[0] == kSetupType && std::memcmp(packet + 1, "vorbis", 6) == 0;
}

VorbisSetupVerdict VorbisSetupBudget::Take(const unsigned char* packet, std::size_t size, int channels) {
  if (!IsVorbisSetup(packet, size)) return VorbisSetupVerdict::Unreadable;
  Reader r(VorbisBits(packet + 7, size - 7));
  const bool read = ReadSetup(r, channels);
  for (const VorbisCodebook& book : r.books)
    if (book.entries > kMostBookEntries || book.values > kMostBookValues) return VorbisSetupVerdict::TooLarge;
  if (r.tooMuchWork || r.bytes > kMostSetupBytes) return VorbisSetupVerdict::TooLarge;
  bytes_ += r.bytes;
  if (bytes_ > std::min(kMostFileBytes, std::max(kFreeFileBytes, kBytesPerFileByte * fileBytes_)))
    return VorbisSetupVerdict::TooLarge;
  if (!read) return VorbisSetupVerdict::Unreadable;
  couplingSteps_ = r.couplingSteps;
  longModes_ = std::move(r.longModes);
  return VorbisSetupVerdict::Fits;
}

}  // namespace plat::backend
