/*
 * Serves a core::RebuiltFile as a read-only SDL_RWops. Each read finds the piece under the current
 * position, copies pieces held in memory, and reads the others from the caller's stream at base
 * plus the piece's offset. Seeks only move that position, writes give 0, and close frees the state
 * alone.
 */
#include "platform/v1/rebuilt_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace plat::v1::detail {
namespace {

// State hung on data1; starts rises piece by piece, so a binary search finds the piece under at.
struct Stream {
  SDL_RWops* in;
  Sint64 base;  // where the file starts in `in`
  Sint64 inAt;  // where `in` stands, -1 when not known
  const core::RebuiltFile* rebuilt;
  std::vector<std::uint64_t> starts;  // of each piece in the rebuilt file
  std::uint64_t at = 0;
  bool endReadsAsFF;
};

Stream& Of(SDL_RWops* self) { return *static_cast<Stream*>(self->hidden.unknown.data1); }

// Up to `n` bytes from where the stream stands, from one piece; 0 at the end
// or when the file cannot be read.
std::size_t ReadPiece(Stream& s, std::uint8_t* out, std::size_t n) {
  const auto& pieces = s.rebuilt->Pieces();
  // The last start not above at names the piece: starts {0, 10, 25} and at 12 give i = 1, into =
  // 2.
  const auto next = std::upper_bound(s.starts.begin(), s.starts.end(), s.at);
  if (next == s.starts.begin()) return 0;
  const std::size_t i = static_cast<std::size_t>(next - s.starts.begin()) - 1;
  const std::uint64_t into = s.at - s.starts[i];
  // At or past the end nothing is read, which stops the read loop.
  if (into >= pieces[i].length) return 0;
  n = static_cast<std::size_t>(std::min<std::uint64_t>(n, pieces[i].length - into));
  if (pieces[i].own) {
    std::memcpy(out, pieces[i].bytes.data() + into, n);
  } else {
    const Sint64 from = s.base + static_cast<Sint64>(pieces[i].at + into);
    // Skips the seek when the caller's stream already stands there; a failed seek leaves its place
    // unknown.
    if (s.inAt != from && SDL_RWseek(s.in, from, RW_SEEK_SET) != from) {
      s.inAt = -1;
      return 0;
    }
    n = SDL_RWread(s.in, out, 1, n);
    s.inAt = n > 0 ? from + static_cast<Sint64>(n) : -1;
  }
  s.at += n;
  return n;
}

}  // namespace

SDL_RWops* OpenRebuilt(SDL_RWops* in, const core::RebuiltFile& rebuilt, bool endReadsAsFF) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  auto* s = new (std::nothrow) Stream{in, SDL_RWtell(in), SDL_RWtell(in), &rebuilt, {}, 0, endReadsAsFF};
  if (s == nullptr) {
    SDL_FreeRW(rw);
    SDL_OutOfMemory();
    return nullptr;
  }
  std::uint64_t start = 0;
  for (const auto& p : rebuilt.Pieces()) {
    s->starts.push_back(start);
    start += p.length;
  }
  rw->hidden.unknown.data1 = s;
  rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(Of(self).rebuilt->Size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    Stream& st = Of(self);
    const Sint64 from = whence == RW_SEEK_SET ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(st.at)
                                                : static_cast<Sint64>(st.rebuilt->Size());
    // A negative target fails with SDL's -1; one past the end is kept and reads nothing.
    if (from + offset < 0) return SDL_SetError("seek before the start");
    st.at = static_cast<std::uint64_t>(from + offset);
    return from + offset;
  };
  rw->read = [](SDL_RWops* self, void* out, std::size_t size, std::size_t count) -> std::size_t {
    // A zero size, or a size times count that would overflow, reads nothing.
    if (size == 0 || count > SIZE_MAX / size) return 0;
    Stream& st = Of(self);
    auto* bytes = static_cast<std::uint8_t*>(out);
    const std::size_t want = size * count;
    std::size_t got = 0;
    while (got < want) {
      const std::size_t n = ReadPiece(st, bytes + got, want - got);
      if (n == 0) break;
      got += n;
    }
    // Only the caller's buffer is filled; the count still says what was truly read, in whole
    // items.
    if (st.endReadsAsFF) std::memset(bytes + got, 0xFF, want - got);
    return got / size;
  };
  rw->write = [](SDL_RWops*, const void*, std::size_t, std::size_t) -> std::size_t { return 0; };
  rw->close = [](SDL_RWops* self) {
    delete &Of(self);
    SDL_FreeRW(self);  // the file's stream stays open: it belongs to the caller
    return 0;
  };
  return rw;
}

}  // namespace plat::v1::detail
