#include "platform/backend/ogg_pages.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace plat::backend {
namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kChecksumAt = 22;
// The largest page (27 + 255 + 255 * 255 bytes) and a read of 30 KB beside
// it; under the size the C library serves from mmap, so a buffer of this
// size comes from the heap again on the next call.
constexpr std::size_t kWindow = 96 * 1024;

// CRC-32 with the generator 0x04C11DB7, most significant bit first, no
// inversion: the Ogg page checksum. One table per byte of an 8-byte step.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
  Tables t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
    t[0][i] = r;
  }
  for (std::size_t k = 1; k < 8; ++k)
    for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
  return t;
}

constexpr Tables kTables = MakeTables();

std::uint32_t Crc(std::uint32_t crc, const unsigned char* p, std::size_t n) {
  for (; n >= 8; n -= 8, p += 8) {
    const std::uint32_t a = crc ^ (std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3]);
    crc = kTables[7][a >> 24] ^ kTables[6][a >> 16 & 255] ^ kTables[5][a >> 8 & 255] ^ kTables[4][a & 255] ^
          kTables[3][p[4]] ^ kTables[2][p[5]] ^ kTables[1][p[6]] ^ kTables[0][p[7]];
  }
  for (; n > 0; --n, ++p) crc = (crc << 8) ^ kTables[0][(crc >> 24) ^ *p];
  return crc;
}

// The first capture pattern wholly inside [p, end), or null.
const unsigned char* Find(const unsigned char* p, const unsigned char* end) {
  while (end - p >= 4 && (p = static_cast<const unsigned char*>(std::memchr(p, 'O', static_cast<std::size_t>(end - p - 3)))) != nullptr) {
    if (p[1] == 'g' && p[2] == 'g' && p[3] == 'S') return p;
    ++p;
  }
  return nullptr;
}

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

std::uint32_t OggPageChecksum(const unsigned char* page, std::size_t size) {
  static constexpr unsigned char kZero[4] = {};
  std::uint32_t crc = Crc(0, page, kChecksumAt);
  crc = Crc(crc, kZero, 4);
  return Crc(crc, page + kChecksumAt + 4, size - kChecksumAt - 4);
}

OggPageReader::OggPageReader(std::FILE* file, std::function<bool(std::uint32_t)> exact)
    : file_(file), exact_(std::move(exact)) {
  // A small file is read whole into a buffer of its size; a larger one
  // through a window that holds the largest page and a read beside it.
  capacity_ = kWindow;
  const long here = std::ftell(file);
  struct stat st {};
  const int fd = ::fileno(file);
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (here >= 0 && st.st_size >= here) capacity_ = std::min(kWindow, static_cast<std::size_t>(st.st_size - here));
  } else if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {  // a stream in memory
    const long end = std::ftell(file);
    if (end >= here) capacity_ = std::min(kWindow, static_cast<std::size_t>(end - here));
    std::fseek(file, here, SEEK_SET);
  }
  bytes_.reset(new unsigned char[capacity_]);  // not zeroed: only what is read is looked at
}

bool OggPageReader::Have(std::size_t n) {
  while (filled_ - at_ < n) {
    if (ended_) return false;
    if (at_ > 0) {
      std::memmove(bytes_.get(), bytes_.get() + at_, filled_ - at_);
      start_ += at_;
      filled_ -= at_;
      at_ = 0;
    }
    const std::size_t room = capacity_ - filled_;
    if (room == 0) return false;  // more than the file holds
    const std::size_t got = std::fread(bytes_.get() + filled_, 1, room, file_);
    filled_ += got;
    ended_ = got < room;
  }
  return true;
}

bool OggPageReader::FindCapture() {
  while (Have(4)) {
    if (const unsigned char* hit = Find(bytes_.get() + at_, bytes_.get() + filled_)) {
      at_ = static_cast<std::size_t>(hit - bytes_.get());
      return true;
    }
    at_ = filled_ - 3;  // the start of a capture may be there
  }
  return false;
}

bool OggPageReader::Next(OggPage& page) {
  while (!hidden_ && FindCapture()) {
    const std::uint64_t where = start_ + at_;
    std::size_t size = 0;
    bool whole = Have(kHeaderSize);
    if (whole) {
      const std::size_t segments = bytes_[at_ + 26];
      whole = Have(kHeaderSize + segments);
      if (whole) {
        size = kHeaderSize + segments;
        for (std::size_t i = 0; i < segments; ++i) size += bytes_[at_ + kHeaderSize + i];
        whole = Have(size);
      }
    }
    if (!whole) {
      // The file ends inside it: the Ogg library waits for the rest for
      // ever, so reading forward ends here (unless it lies inside a page).
      if (where >= covered_) {
        cut_ = true;
        covered_ = UINT64_MAX;
      }
      ++at_;
      continue;
    }
    // A capture beginning inside it may end past it.
    Have(size + 3);
    const unsigned char* p = bytes_.get() + at_;
    const bool captureInside = Find(p + 1, std::min<const unsigned char*>(p + size + 3, bytes_.get() + filled_)) != nullptr;
    const bool first = (p[5] & 0x02) != 0;
    if ((captureInside || first || where < covered_ || exact_(Le32(p + 14))) &&
        OggPageChecksum(p, size) != Le32(p + kChecksumAt)) {
      ++at_;  // not a page: the next capture may lie inside it
      continue;
    }
    if (where < covered_) {
      hidden_ = true;
      return false;
    }
    page.version = p[4];
    page.continued = (p[5] & 0x01) != 0;
    page.first = first;
    page.serial = Le32(p + 14);
    page.sequence = Le32(p + 18);
    page.segments = p[26];
    page.lacing = p + kHeaderSize;
    page.body = p + kHeaderSize + page.segments;
    covered_ = where + size;
    at_ += captureInside ? 1 : size;  // a page may hide inside this one: the search goes on within it
    return true;
  }
  return false;
}

}  // namespace plat::backend
