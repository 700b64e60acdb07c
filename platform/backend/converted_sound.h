// An Ogg file's sound as it is decoded (ogg_decoder.h), converted by SDL's
// resampler to the format the mixer plays, read piece by piece: a theme as
// the mixer asks for it, an effect whole. The mixer is then handed sound at
// its own rate, never short packets to resample itself (it gave up after
// ten empty reads while its resampler held back a few short blocks at the
// start of a 48 kHz sound: such a theme played silence and such an effect
// was empty), and what the decoding costs is counted as it goes.
#pragma once

#include <SDL_audio.h>
#include <SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/ogg_decoder.h"

namespace plat::backend {

class ConvertedSound {
 public:
  ConvertedSound(std::unique_ptr<OggDecoder> decoder, SDL_AudioFormat format, int channels, int rate);
  ~ConvertedSound();
  ConvertedSound(const ConvertedSound&) = delete;
  ConvertedSound& operator=(const ConvertedSound&) = delete;

  // Up to `bytes` bytes of whole frames into `to`: fewer only at the end.
  std::size_t Read(unsigned char* to, std::size_t bytes);
  // From the start again; false when the decoder cannot go there.
  bool Restart();
  // The decoding work since the start, in channel samples of Vorbis.
  double Work() const { return work_; }

 private:
  bool Convert(const PcmFormat& from);  // a resampler from `from`

  std::unique_ptr<OggDecoder> decoder_;
  SDL_AudioFormat format_;
  int channels_, rate_;
  SDL_AudioStream* stream_ = nullptr;
  PcmFormat from_;
  std::vector<std::int16_t> pcm_;
  std::size_t held_ = 0;  // samples in pcm_ of a new format, for the next resampler
  PcmFormat heldFormat_;
  bool ended_ = false;
  double work_ = 0;
};

// The sound as the WAV the mixer streams a theme from, at `rate` and
// `channels`, 16 bits: decoded as the mixer reads it, from the start again
// when the mixer goes back there (as it loops), its end where the decoding
// ends (the WAV states the most its sizes can). Null with SDL's error set.
SDL_RWops* OpenConvertedWav(std::unique_ptr<OggDecoder> decoder, int channels, int rate);

}  // namespace plat::backend
