/*
 * Turns kept spans of the file and bytes of our own into a piece list, keeping the running size in
 * `size_`, then writes the pieces in order over the original buffer.
 */
#include "platform/core/rebuilt_file.h"

#include <algorithm>
#include <cstring>

namespace plat::core {

void RebuiltFile::Keep(std::uint64_t at, std::uint64_t length) {
  if (length == 0) return;
  size_ += length;
  // A span that continues the last kept span merges into it: Keep(10, 5) then Keep(15, 3) gives
  // one piece at 10 of length 8.
  if (!pieces_.empty() && !pieces_.back().own && pieces_.back().at + pieces_.back().length == at) {
    pieces_.back().length += length;
    return;
  }
  Piece p;
  p.at = at;
  p.length = length;
  pieces_.push_back(p);
}

std::size_t RebuiltFile::Add(const std::uint8_t* bytes, std::size_t n) {
  // The new piece starts at length 0, so Replace adds just `n` to the size.
  pieces_.emplace_back();
  pieces_.back().own = true;
  Replace(pieces_.size() - 1, bytes, n);
  return pieces_.size() - 1;
}

void RebuiltFile::Replace(std::size_t piece, const std::uint8_t* bytes, std::size_t n) {
  Piece& p = pieces_[piece];
  // Bytes beyond kOwnBytes are dropped.
  n = std::min(n, kOwnBytes);
  size_ = size_ - p.length + n;
  p.length = n;
  std::copy_n(bytes, n, p.bytes.begin());
}

std::size_t RebuiltFile::WriteOver(std::uint8_t* file) const {
  std::size_t out = 0;
  for (const Piece& p : pieces_) {
    const auto n = static_cast<std::size_t>(p.length);
    if (p.own)
      std::memcpy(file + out, p.bytes.data(), n);
    else
      std::memmove(file + out, file + p.at, n);
    out += n;
  }
  return out;
}

}  // namespace plat::core
