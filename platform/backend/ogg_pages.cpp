#include "platform/backend/ogg_pages.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat::backend {
namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kChecksumAt = 22;
constexpr std::size_t kReadSize = 64 * 1024;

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

bool OggPageReader::Have(std::size_t n) {
  while (bytes_.size() - at_ < n) {
    if (ended_) return false;
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(at_));
    at_ = 0;
    const std::size_t had = bytes_.size();
    const std::size_t ask = std::max(kReadSize, n - had);
    bytes_.resize(had + ask);
    const std::size_t got = std::fread(bytes_.data() + had, 1, ask, file_);
    bytes_.resize(had + got);
    ended_ = got < ask;
  }
  return true;
}

bool OggPageReader::FindCapture() {
  while (Have(4)) {
    const unsigned char* from = bytes_.data() + at_;
    const std::size_t left = bytes_.size() - at_;
    if (const void* hit = ::memmem(from, left, "OggS", 4)) {
      at_ += static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - from);
      return true;
    }
    at_ = bytes_.size() - 3;  // the start of a capture may be there
  }
  return false;
}

bool OggPageReader::Next(OggPage& page) {
  while (FindCapture()) {
    if (!Have(kHeaderSize)) return false;
    const std::size_t segments = bytes_[at_ + 26];
    if (!Have(kHeaderSize + segments)) return false;
    std::size_t size = kHeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i) size += bytes_[at_ + kHeaderSize + i];
    if (!Have(size)) return false;  // the file ends inside it: the Ogg library waits for the rest for ever
    const unsigned char* p = bytes_.data() + at_;
    if (OggPageChecksum(p, size) != Le32(p + kChecksumAt)) {
      ++at_;  // not a page: the next capture may lie inside it
      continue;
    }
    page.version = p[4];
    page.continued = (p[5] & 0x01) != 0;
    page.first = (p[5] & 0x02) != 0;
    page.serial = Le32(p + 14);
    page.sequence = Le32(p + 18);
    page.segments = static_cast<int>(segments);
    page.lacing = p + kHeaderSize;
    page.body = p + kHeaderSize + segments;
    at_ += size;
    return true;
  }
  return false;
}

}  // namespace plat::backend
