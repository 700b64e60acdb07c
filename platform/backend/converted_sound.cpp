#include "platform/backend/converted_sound.h"

#include <utility>

#include "platform/backend/wav_rebuild.h"

namespace plat::backend {
namespace {

// Room for the longest Opus packet (120 ms at 48 kHz) of 8 channels.
constexpr std::size_t kPcmSamples = 5760 * 8;

// The converted sound as a WAV's data, read forward from its start; a read
// from the start again decodes it again.
class ConvertedData : public WavData {
 public:
  explicit ConvertedData(std::unique_ptr<ConvertedSound> sound) : sound_(std::move(sound)) {}

  std::size_t Read(std::int64_t at, unsigned char* to, std::size_t n) override {
    if (at == 0 && given_ > 0) {
      given_ = 0;
      if (!sound_->Restart()) return 0;
    }
    if (at != given_) return 0;  // the mixer only reads on, or from the start
    const std::size_t got = sound_->Read(to, n);
    given_ += static_cast<std::int64_t>(got);
    return got;
  }

 private:
  std::unique_ptr<ConvertedSound> sound_;
  std::int64_t given_ = 0;
};

}  // namespace

ConvertedSound::ConvertedSound(std::unique_ptr<OggDecoder> decoder, SDL_AudioFormat format, int channels, int rate,
                               Use use)
    : decoder_(std::move(decoder)), format_(format), channels_(channels), rate_(rate), pcm_(kPcmSamples) {
  // What is converted is kept as 16-bit samples of the machine's order.
  if (use == Use::Loop && format == AUDIO_S16SYS) keepers_ = std::make_unique<Keepers>();
}

ConvertedSound::~ConvertedSound() {
  if (stream_) SDL_FreeAudioStream(stream_);
}

bool ConvertedSound::Convert(const PcmFormat& from) {
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(from.channels), from.rate, format_,
                               static_cast<Uint8>(channels_), rate_);
  from_ = from;
  return stream_ != nullptr;
}

std::size_t ConvertedSound::Read(unsigned char* to, std::size_t bytes) {
  std::size_t filled = 0;
  while (filled < bytes) {
    if (stream_) {
      const int got = SDL_AudioStreamGet(stream_, to + filled, static_cast<int>(bytes - filled));
      if (got > 0) {
        if (keepers_)
          keepers_->converted.Add(to + filled, static_cast<std::size_t>(got) / 2, {rate_, channels_});
        filled += static_cast<std::size_t>(got);
        continue;
      }
    }
    // Everything converted so far is out: sound of a new format (a chained
    // file's next stream) goes to a resampler of its own, after the last.
    if (held_ > 0) {
      const bool converting = Convert(heldFormat_) &&
                              SDL_AudioStreamPut(stream_, pcm_.data(), static_cast<int>(held_ * 2)) == 0;
      held_ = 0;
      if (!converting) ended_ = true;
      continue;
    }
    if (ended_) {
      // Everything converted is out: a pass of several formats, or more
      // samples decoded than kept, may still be kept as converted.
      if (keepers_ && keepers_->converted.Empty()) silent_ = true;
      if (keepers_ && KeepLooping(keepers_->converted)) continue;
      break;
    }
    PcmFormat format;
    const long frames = decoder_->Read(pcm_.data(), static_cast<long>(pcm_.size()), &format);
    if (frames <= 0) {
      // A pass of one format kept as decoded goes on into the same
      // resampler, which has the end of the pass still to give.
      if (keepers_ && KeepLooping(keepers_->decoded)) continue;
      ended_ = true;
      if (stream_) SDL_AudioStreamFlush(stream_);
      continue;
    }
    work_ += static_cast<double>(frames) * decoder_->WorkPerFrame();
    const std::size_t samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(format.channels);
    if (keepers_) keepers_->decoded.Add(pcm_.data(), samples, format);
    if (stream_ && format == from_) {
      if (SDL_AudioStreamPut(stream_, pcm_.data(), static_cast<int>(samples * 2)) != 0) ended_ = true;
    } else {
      held_ = samples;
      heldFormat_ = format;
      if (stream_) SDL_AudioStreamFlush(stream_);
    }
  }
  return filled;
}

bool ConvertedSound::KeepLooping(PcmKeeper& keeper) {
  if (!keeper.Whole()) return false;
  decoder_ = keeper.TakeLooped();  // the file and the decoder's tables let go
  keepers_.reset();
  ended_ = false;
  return true;
}

bool ConvertedSound::Restart() {
  // A kept sound too starts again where its first pass did: from its first
  // sample, into a new resampler.
  if (silent_) return false;
  if (keepers_) {
    keepers_->decoded.Clear();
    keepers_->converted.Clear();
  }
  if (stream_) SDL_FreeAudioStream(stream_);
  stream_ = nullptr;
  from_ = {};
  held_ = 0;
  work_ = 0;
  ended_ = !decoder_->Restart();
  return !ended_;
}

SDL_RWops* OpenConvertedWav(std::unique_ptr<OggDecoder> decoder, int channels, int rate) {
  WavFormat format;
  format.tag = 1;  // PCM
  format.channels = static_cast<std::uint16_t>(channels);
  format.bits = 16;
  format.rate = static_cast<std::uint32_t>(rate);
  const std::uint32_t frame = 2u * format.channels;
  format.dataBytes = (0xFFFFFFFFu - kWavHeaderBytes) / frame * frame;
  return OpenWavStream(format, std::make_unique<ConvertedData>(std::make_unique<ConvertedSound>(
                                   std::move(decoder), AUDIO_S16LSB, channels, rate, ConvertedSound::Use::Loop)));
}

}  // namespace plat::backend
