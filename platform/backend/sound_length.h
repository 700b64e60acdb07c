// What kind of sound a file holds, and how long it can play at most, read
// from its own pages and chunks before anything is decoded: an effect is
// decoded whole into memory, and a small file can state hours (a rate of
// 1000 Hz and thousands of one-byte packets). Ogg pages are taken as the
// decoders' Ogg library takes them (ogg_pages.h), and every Vorbis setup is
// read on the way (vorbis_setup.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat::backend {

// The work of decoding one sample of one Opus stream (a coupled stream
// counting twice), in channel samples of Vorbis: libopus takes up to 60 ns
// over a sample of a hybrid or SILK frame, resampling from 48 kHz included,
// CELT frames little less, where a Vorbis sample of silence takes libvorbis
// 10 to 20 ns.
constexpr double kOpusStreamWork = 5;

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
  // OGG: the samples the decoder makes, times the channels it makes them
  // for (a channel pair coupled in a Vorbis block counting a quarter more;
  // an Opus sample as kOpusStreamWork for each stream): the work of
  // decoding it whole.
  double work = 0;
  // An Ogg file with neither a Vorbis nor an Opus stream.
  bool noStream = false;
  // Null, or why the decoder must not be given the file: a Vorbis setup it
  // would refuse, or whose tables are larger than a real sound's; a page
  // hidden inside another (ogg_pages.h).
  const char* damaged = nullptr;
  // OGG: empty, or why the first stream whose format no real sound has is
  // not (sound_format.h; an Opus stream of more streams than channels too).
  std::string odd;
};

// Reads `file` from its start, page and chunk by page and chunk, never more
// than the file holds, to its end or until past `limitSeconds` or damaged
// (then what follows is not read); leaves the position anywhere.
SoundLength MeasureSound(std::FILE* file, double limitSeconds);

}  // namespace plat::backend
