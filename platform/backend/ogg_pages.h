// The pages of an Ogg file in the order the decoders' Ogg library takes
// them: a page counts only when its checksum holds; after a damaged page the
// search goes on from the byte after its capture pattern, so pages lying
// inside a damaged page's body are found and played; a page the file's end
// cuts short ends the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace plat::backend {

struct OggPage {
  int version = 0;
  bool continued = false;  // its first segment goes on with the packet before
  bool first = false;      // the first page of a stream
  std::uint32_t serial = 0;
  std::uint32_t sequence = 0;
  int segments = 0;
  const unsigned char* lacing = nullptr;  // `segments` sizes
  const unsigned char* body = nullptr;
};

// The checksum of a whole page, its own checksum field read as zero.
std::uint32_t OggPageChecksum(const unsigned char* page, std::size_t size);

class OggPageReader {
 public:
  // Reads `file` from where it stands.
  explicit OggPageReader(std::FILE* file) : file_(file) {}

  // The next whole page with a sound checksum; false at the end. The page's
  // bytes stay valid until the next call.
  bool Next(OggPage& page);

 private:
  bool Have(std::size_t n);  // n bytes from `at_` on in `bytes_`
  bool FindCapture();

  std::FILE* file_;
  std::vector<unsigned char> bytes_;
  std::size_t at_ = 0;
  bool ended_ = false;
};

}  // namespace plat::backend
