// What kind of sound a file holds, and how long it can play at most, read
// from its own pages and chunks before anything is decoded: an effect is
// decoded whole into memory, and a small file can state hours (a rate of
// 1000 Hz and thousands of one-byte packets). Ogg pages are taken as the
// decoders' Ogg library takes them (ogg_pages.h), and the codebooks of every
// Vorbis setup are read on the way (vorbis_codebooks.h).
#pragma once

#include <cstddef>
#include <cstdio>

namespace plat::backend {

enum class SoundKind { Ogg, Wav, Other };

// By the first bytes, whatever the name.
SoundKind SoundKindOf(const unsigned char* head, std::size_t n);

struct SoundLength {
  SoundKind kind = SoundKind::Other;
  // At most this long once decoded. OGG: every packet counted (the decoders
  // play what the packets hold, whatever the last page's granule position
  // says), a Vorbis packet as the longest its stream's block size allows, an
  // Opus packet as its own first byte says. WAV: the data chunk's bytes that
  // the file holds, at the rate and frame size its format chunk states.
  // Counting stops once past the limit it was given.
  double seconds = 0;
  // An Ogg file with neither a Vorbis nor an Opus stream.
  bool noStream = false;
  // A Vorbis setup whose codebooks state more than a real sound holds: the
  // decoder would make room for them all before finding the file damaged.
  bool hugeCodebooks = false;
};

// Reads `file` from its start, page and chunk by page and chunk, never more
// than the file holds, to its end or until past `limitSeconds` (then the
// setups after that point are not read); leaves the position anywhere.
SoundLength MeasureSound(std::FILE* file, double limitSeconds);

}  // namespace plat::backend
