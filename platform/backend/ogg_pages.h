// The pages of an Ogg file in the order the decoders' Ogg library takes
// them: a page counts only when its checksum holds; after a damaged page the
// search goes on from the byte after its capture pattern, so pages lying
// inside a damaged page's body are found and played; a page the file's end
// cuts short ends the file.
//
// A decoder that can seek (vorbisfile, opusfile) also looks for pages from
// places it seeks to, from the end backwards and in halves: from inside a
// page's body it finds any page hidden there, and past a page cut short it
// finds the pages reading forward never reaches. Such a page makes the file
// damaged here, so the decoder only ever meets the pages read forward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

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
  // Reads `file` from where it stands. A page's checksum is worked out when
  // something depends on it: when it opens a stream, when a capture pattern
  // lies inside it (the Ogg library would find what is there only if it is
  // damaged), or when `exact` says its stream's packets must be the
  // decoder's. A page whose checksum nothing depends on is taken as sound;
  // were it damaged, the Ogg library would find nothing inside it either.
  OggPageReader(std::FILE* file, std::function<bool(std::uint32_t serial)> exact);

  // The next whole page with a sound checksum; false at the end, or once a
  // hidden page is found. The page's bytes stay valid until the next call.
  bool Next(OggPage& page);
  // A page with a sound checksum begins inside a page read before, or after
  // a page cut short by the end.
  bool HiddenPage() const { return hidden_; }

 private:
  bool Have(std::size_t n);  // n bytes from `at_` on in the buffer
  bool FindCapture();

  std::FILE* file_;
  std::function<bool(std::uint32_t)> exact_;
  std::unique_ptr<unsigned char[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t filled_ = 0;
  std::size_t at_ = 0;
  std::uint64_t start_ = 0;  // the file offset of bytes_[0]
  bool ended_ = false;       // the file has no more bytes
  // Where the pages read forward reach; past a page cut short, everything.
  std::uint64_t covered_ = 0;
  bool cut_ = false;
  bool hidden_ = false;
};

}  // namespace plat::backend
