// A picture file as its decoder is handed it: made of parts of the file, in
// their order, and a few bytes of our own, so that a library reads only what
// makes the picture's pixels (core/picture_rebuild.h decides what).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::core {

class RebuiltFile {
 public:
  // Bytes of our own are at most this many, and each stands where a part of
  // the file at least as long stood.
  static constexpr std::size_t kOwnBytes = 18;

  struct Piece {
    std::uint64_t at = 0;  // where the bytes lie in the file; none for bytes of our own
    std::uint64_t length = 0;
    bool own = false;
    std::array<std::uint8_t, kOwnBytes> bytes{};
  };

  // `length` bytes of the file from `at`, which lie past every piece before.
  void Keep(std::uint64_t at, std::uint64_t length);
  // Bytes of our own next; gives the piece's number, so that they may be
  // changed later (Replace).
  std::size_t Add(const std::uint8_t* bytes, std::size_t n);
  void Replace(std::size_t piece, const std::uint8_t* bytes, std::size_t n);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  std::uint64_t Size() const { return size_; }

  // Writes the rebuilt file over `file`, the bytes it was rebuilt from, and
  // gives its size: no piece comes after where its bytes stood.
  std::size_t WriteOver(std::uint8_t* file) const;

 private:
  std::vector<Piece> pieces_;
  std::uint64_t size_ = 0;
};

}  // namespace plat::core
