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
#include "platform/backend/pcm_keeper.h"

namespace plat::backend {

// What a theme keeps of one pass, so that a short theme is decoded once
// and then played from memory. As the mixer plays it, up to 256 Ki samples
// (512 KB: 5.9 s of its stereo at 22,050 Hz): played again as it came, byte
// for byte. A theme that makes more plays at least as long at each loop, so
// its decoder starts again once in 128 of the mixer's buffers at most.
constexpr std::size_t kKeptConvertedSamples = 256 * 1024;
// As decoded, a single format of up to 8,192 samples (16 KB: 0.37 s of
// mono at 22,050 Hz, 85 ms of stereo at 48 kHz): a very short theme, whose
// loops would each begin and end with the resampler's edges, goes on into
// the same resampler instead, as a sound played without end.
constexpr std::size_t kKeptDecodedSamples = 8192;

class ConvertedSound {
 public:
  enum class Use { Once, Loop };
  // A sound for `Use::Loop` (a theme) that one pass makes within the bounds
  // above is kept: it never ends, but plays on from memory.
  ConvertedSound(std::unique_ptr<OggDecoder> decoder, SDL_AudioFormat format, int channels, int rate,
                 Use use = Use::Once);
  ~ConvertedSound();
  ConvertedSound(const ConvertedSound&) = delete;
  ConvertedSound& operator=(const ConvertedSound&) = delete;

  // Up to `bytes` bytes of whole frames into `to`: fewer only at the end.
  std::size_t Read(unsigned char* to, std::size_t bytes);
  // From the start again, whatever was read before; false when the decoder
  // cannot go there, or when the sound, decoded to its end, made nothing.
  bool Restart();
  // The decoding work since the start, in channel samples of Vorbis.
  double Work() const { return work_; }

 private:
  bool Convert(const PcmFormat& from);  // a resampler from `from`
  // At the end of a pass: the decoder replaced by what `keeper` kept, when
  // it kept it whole.
  bool KeepLooping(PcmKeeper& keeper);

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
  // A pass as decoded and as converted, for a theme not yet kept.
  struct Keepers {
    PcmKeeper decoded{kKeptDecodedSamples}, converted{kKeptConvertedSamples};
  };
  std::unique_ptr<Keepers> keepers_;
  bool silent_ = false;
};

// The sound as the WAV the mixer streams a theme from, at `rate` and
// `channels`, 16 bits: decoded as the mixer reads it, from the start again
// when the mixer goes back there (as it loops), its end where the decoding
// ends (the WAV states the most its sizes can), unless it is short enough
// to be kept (ConvertedSound::Use::Loop). Null with SDL's error set.
SDL_RWops* OpenConvertedWav(std::unique_ptr<OggDecoder> decoder, int channels, int rate);

}  // namespace plat::backend
