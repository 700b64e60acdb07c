// Every sound a user brings plays its whole length, as a theme and as an
// effect: Vorbis at every quality, rate and channel count an encoder offers,
// Opus, and WAV of every kind the platform takes. Each is checked against
// its decoder's own decoding (libvorbisfile's, libopusfile's, the WAV's
// samples), mixed down and resampled to the mixer's rate. The sounds begin
// with sharp attacks, as drum tracks do: the mixer's own Ogg readers gave up
// on their short blocks at 44.1 and 48 kHz and played silence.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <opusfile.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "platform/backend/converted_sound.h"
#include "platform/backend/decoder_library.h"
#include "platform/backend/ogg_decoder.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"
#include "platform/v1/sound.h"

namespace {

using namespace plat;

constexpr double kSeconds = 0.25;

// One channel of floats at the mixer's rate.
using Mono = std::vector<float>;

// `channels` interleaved floats at `rate`, mixed down and resampled to the
// mixer's rate by a windowed sinc of our own.
Mono Resampled(const std::vector<float>& samples, int channels, int rate) {
  int mixRate = 0, mixChannels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&mixRate, &format, &mixChannels);
  Mono mono(samples.size() / static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    mono[i] = sum / static_cast<float>(channels);
  }
  const double step = static_cast<double>(rate) / mixRate;  // source samples an output sample
  const double cutoff = std::min(1.0, 1 / step);            // of the source's band
  const double reach = 16 / cutoff;                         // source samples each side
  Mono out(static_cast<std::size_t>(std::lround(static_cast<double>(mono.size()) / step)));
  for (std::size_t o = 0; o < out.size(); ++o) {
    const double x = static_cast<double>(o) * step;
    double sum = 0;
    for (long k = static_cast<long>(std::ceil(x - reach)); k <= static_cast<long>(x + reach); ++k) {
      if (k < 0 || k >= static_cast<long>(mono.size())) continue;
      const double d = (x - static_cast<double>(k)) * cutoff;
      const double sinc = d == 0 ? 1 : std::sin(M_PI * d) / (M_PI * d);
      const double window = 0.5 + 0.5 * std::cos(M_PI * (x - static_cast<double>(k)) / reach);
      sum += mono[static_cast<std::size_t>(k)] * cutoff * sinc * window;
    }
    out[o] = static_cast<float>(sum);
  }
  return out;
}

// What the decoders themselves make of a file, played `times` times over.
std::vector<float> Repeated(const std::vector<float>& samples, int times) {
  std::vector<float> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

Mono VorbisReference(const std::string& path, int times = 1) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return {};
  const vorbis_info* info = ov_info(&file, -1);
  const int channels = info->channels, rate = static_cast<int>(info->rate);
  std::vector<float> samples;
  float** pcm = nullptr;
  int link = 0;
  for (long n; (n = ov_read_float(&file, &pcm, 4096, &link)) > 0;)
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][i]);
  ov_clear(&file);
  return Resampled(Repeated(samples, times), channels, rate);
}

Mono OpusReference(const std::string& path, int times = 1) {
  OggOpusFile* file = op_open_file(path.c_str(), nullptr);
  if (!file) return {};
  const int channels = op_channel_count(file, -1);
  std::vector<float> samples, piece(5760 * 8);
  for (int n; (n = op_read_float(file, piece.data(), static_cast<int>(piece.size()), nullptr)) > 0;)
    samples.insert(samples.end(), piece.begin(), piece.begin() + n * channels);
  op_free(file);
  return Resampled(Repeated(samples, times), channels, 48000);
}

// The mixer's interleaved 16-bit frames, mixed down.
Mono MixedDown(const std::int16_t* samples, std::size_t count, int channels) {
  Mono out(count / static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    out[i] = sum / static_cast<float>(channels) / 32768.0f;
  }
  return out;
}

// Below 1 kHz at the mixer's rate: what two resamplers make of a sound
// differs only near the top of its band.
Mono Low(Mono a) {
  for (int pass = 0; pass < 2; ++pass) {
    float y = 0;
    for (float& v : a) v = y += 0.25f * (v - y);
  }
  return a;
}

// How alike `a` from `at` on and `b` are, over `length` samples: 1 for the
// same shape, whatever the loudness; 0 when either is silent.
double Likeness(const Mono& a, std::size_t at, const Mono& b, std::size_t length) {
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < length && at + i < a.size() && i < b.size(); ++i) {
    ab += static_cast<double>(a[at + i]) * b[i];
    aa += static_cast<double>(a[at + i]) * a[at + i];
    bb += static_cast<double>(b[i]) * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double Loudness(const Mono& a, std::size_t from, std::size_t length) {
  double sum = 0;
  for (std::size_t i = from; i < from + length && i < a.size(); ++i) sum += static_cast<double>(a[i]) * a[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, length)));
}

// The mixer's output, gathered as it mixes.
struct Capture {
  std::mutex lock;
  std::vector<std::int16_t> samples;
  bool fromSound = false;  // what comes before the first sound is left out
  int channels = 0;
};

// What a decoder is asked for, counted where the test keeps it (a theme lets
// go of its decoder once it no longer needs it).
struct DecoderCounts {
  std::atomic<long> frames{0}, restarts{0};
};

class CountingDecoder : public backend::OggDecoder {
 public:
  CountingDecoder(std::unique_ptr<backend::OggDecoder> decoder, DecoderCounts& counts)
      : decoder_(std::move(decoder)), counts_(counts) {}
  long Read(std::int16_t* to, long samples, backend::PcmFormat* format) override {
    const long frames = decoder_->Read(to, samples, format);
    counts_.frames += std::max(0L, frames);
    return frames;
  }
  double WorkPerFrame() const override { return decoder_->WorkPerFrame(); }
  bool Restart() override {
    ++counts_.restarts;
    return decoder_->Restart();
  }

 private:
  std::unique_ptr<backend::OggDecoder> decoder_;
  DecoderCounts& counts_;
};

// The platform's decoder for a file, or null.
std::unique_ptr<backend::OggDecoder> Decoder(const std::string& path) {
  std::string why;
  const backend::DecoderLibrary* decoders = backend::LoadDecoderLibrary(&why);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::unique_ptr<backend::OggDecoder> decoder = f && decoders ? backend::OpenOggDecoder(f, *decoders) : nullptr;
  if (f && !decoder) std::fclose(f);
  return decoder;
}

// Waits for the mixer to mix `buffers` more buffers, or 10 s at most.
void MixBuffers(int buffers) {
  static std::atomic<int> mixed{0};
  const int until = mixed + buffers;
  Mix_SetPostMix([](void*, Uint8*, int) { ++mixed; }, nullptr);
  for (int waited = 0; mixed < until && waited < 10000; waited += 5) SDL_Delay(5);
  Mix_SetPostMix(nullptr, nullptr);
}

class SoundMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's disk driver mixes a buffer a millisecond, into nothing: a theme
    // plays 46 times as fast as on a sound card.
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    v1::SoundPlayFile("");  // the mixer opened
    ASSERT_TRUE(Mix_QuerySpec(&rate_, &format_, &channels_));
    ASSERT_EQ(format_, AUDIO_S16SYS);
  }
  void TearDown() override { ::unsetenv("SDL_AUDIODRIVER"); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // The effect's sound whole, mixed down; empty when it was not loaded.
  Mono Effect(const std::string& name) {
    v1::SoundPlayFile(File(name));
    const Mix_Chunk* chunk = Mix_GetChunk(0);
    if (!chunk) return {};
    return MixedDown(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2, channels_);
  }

  // The mixer's output from the moment `begin` is called, or from the first
  // sound after it, until `frames` frames are gathered (or 60 s), mixed
  // down.
  Mono Gathered(const std::function<void()>& begin, std::size_t frames, bool fromSound = false) {
    const std::size_t wanted = frames * static_cast<std::size_t>(channels_);
    Capture& capture = Captured();
    {
      std::lock_guard<std::mutex> hold(capture.lock);
      capture.samples.clear();
      capture.fromSound = fromSound;
      capture.channels = channels_;
    }
    Mix_SetPostMix(
        [](void*, Uint8* stream, int bytes) {
          Capture& capture = Captured();
          std::lock_guard<std::mutex> hold(capture.lock);
          const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
          const auto* end = samples + bytes / 2;
          if (capture.fromSound && capture.samples.empty()) {
            const std::ptrdiff_t silent = std::find_if(samples, end, [](std::int16_t v) { return v != 0; }) - samples;
            samples += silent / capture.channels * capture.channels;
          }
          capture.samples.insert(capture.samples.end(), samples, end);
        },
        nullptr);
    begin();
    for (int waited = 0; waited < 60000; waited += 5) {
      {
        std::lock_guard<std::mutex> hold(capture.lock);
        if (capture.samples.size() >= wanted) break;
      }
      SDL_Delay(5);
    }
    Mix_SetPostMix(nullptr, nullptr);
    std::lock_guard<std::mutex> hold(capture.lock);
    return MixedDown(capture.samples.data(), std::min(wanted, capture.samples.size()), channels_);
  }
  static Capture& Captured() {
    static Capture capture;
    return capture;
  }
  static void Clear() {
    std::lock_guard<std::mutex> hold(Captured().lock);
    Captured().samples.clear();
  }

  // `seconds` of the theme looping, mixed down.
  Mono Theme(const std::string& name, double seconds) {
    Mix_HaltChannel(-1);  // the effect before, heard alone
    const SoundHandle theme = v1::SoundOpen(File(name));
    if (theme == 0) return {};
    const Mono heard = Gathered(
        [&] {
          v1::SoundLoop(theme);
          Clear();  // from the loop on
        },
        static_cast<std::size_t>(seconds * rate_));
    v1::SoundStop(theme);
    return heard;
  }

  // `frames` frames of the theme looped from silence, from its first sound
  // on (a capture begun after the loop may miss a buffer the mixer makes
  // meanwhile).
  Mono LoopedFromSilence(SoundHandle theme, std::size_t frames) {
    Mix_HaltChannel(-1);
    v1::SoundStop(theme);
    return Gathered([&] { v1::SoundLoop(theme); }, frames, true);
  }

  // The theme streamed from `name` through a decoder that counts its work,
  // looped while the mixer mixes `buffers` buffers.
  void PlayCounted(const std::string& name, int buffers, DecoderCounts& counts) {
    std::unique_ptr<backend::OggDecoder> decoder = Decoder(File(name));
    ASSERT_NE(decoder, nullptr) << name;
    SDL_RWops* rw = backend::OpenConvertedWav(std::make_unique<CountingDecoder>(std::move(decoder), counts),
                                              channels_, rate_);
    Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    ASSERT_NE(music, nullptr) << name;
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << name;
    MixBuffers(buffers);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
  }

  // The effect is the decoder's sound whole; the theme repeats it, loop
  // after loop, as loud.
  void ExpectPlaysAsDecoded(const std::string& name, const Mono& reference) {
    ASSERT_GT(reference.size(), 0u) << name;
    const std::size_t length = reference.size();
    const std::size_t slack = length / 100 + 16;
    const Mono effect = Effect(name);
    EXPECT_NEAR(static_cast<double>(effect.size()), static_cast<double>(length), static_cast<double>(slack)) << name;
    // As alike as two resamplers make one sound, up to 16 samples apart.
    const Mono low = Low(effect), lowReference = Low(reference);
    double best = 0;
    for (std::size_t lag = 0; lag < 16; ++lag)
      best = std::max({best, Likeness(low, lag, lowReference, length), Likeness(lowReference, lag, low, length)});
    EXPECT_GT(best, 0.95) << name << " as an effect";

    const Mono theme = Theme(name, 2.5 * static_cast<double>(length) / rate_);
    ASSERT_GE(theme.size(), 2 * length) << name << " as a theme";
    const double loud = Loudness(reference, 0, length);
    EXPECT_NEAR(Loudness(theme, 0, length), loud, loud / 3) << name << " as a theme";
    // Each loop is as long as the decoder's sound: the theme is most alike
    // itself a loop later.
    const Mono lowTheme = Low(theme);
    double repeat = 0;
    std::size_t period = 0;
    for (std::size_t lag = length - slack; lag <= length + slack; ++lag) {
      const double likeness = Likeness(lowTheme, lag, lowTheme, theme.size() - lag);
      if (likeness > repeat) repeat = likeness, period = lag;
    }
    EXPECT_GT(repeat, 0.95) << name << " as a theme, period " << period << " of " << length;
  }

  harness::ScratchDir dir_;
  harness::Session session_;
  int rate_ = 0, channels_ = 0;
  Uint16 format_ = 0;
};

class VorbisMatrix : public SoundMatrix, public ::testing::WithParamInterface<double> {};

// oggenc's qualities -1, 0, 3, 5 and 10.
TEST_P(VorbisMatrix, EveryRateAndChannelCountPlaysWhole) {
  for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000})
    for (int channels : {1, 2, 6, 8}) {
      const std::string name = "q" + std::to_string(GetParam()) + "_" + std::to_string(rate) + "_" +
                               std::to_string(channels) + ".ogg";
      assets::WriteOgg(dir_ / name, assets::Beat(kSeconds, rate, channels), GetParam());
      ExpectPlaysAsDecoded(name, VorbisReference(File(name)));
    }
}

INSTANTIATE_TEST_SUITE_P(Quality, VorbisMatrix, ::testing::Values(-0.1, 0.0, 0.3, 0.5, 1.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return "q" + std::to_string(static_cast<int>(std::lround(info.param * 10 + 1)));
                         });

// Studio rates, which opening the mixer at 44.1 or 48 kHz would not have
// mended.
TEST_F(SoundMatrix, VorbisAtStudioRatesPlaysWhole) {
  for (int rate : {88200, 96000, 192000}) {
    const std::string name = "studio_" + std::to_string(rate) + ".ogg";
    assets::WriteOgg(dir_ / name, assets::Beat(kSeconds, rate, 2), 0.5);
    ExpectPlaysAsDecoded(name, VorbisReference(File(name)));
  }
}

TEST_F(SoundMatrix, OpusPlaysWhole) {
  struct Case {
    int rate, channels, bitrate;
  } cases[] = {{48000, 1, 24000}, {48000, 2, 96000}, {48000, 6, 256000}, {48000, 8, 320000}, {16000, 1, 12000}};
  for (const Case& c : cases) {
    const std::string name = "opus_" + std::to_string(c.channels) + "_" + std::to_string(c.bitrate) + ".ogg";
    assets::WriteOpus(dir_ / name, assets::Beat(kSeconds, c.rate, c.channels), c.bitrate);
    ExpectPlaysAsDecoded(name, OpusReference(File(name)));
  }
}

// Themes of a sample or a few: Opus; Vorbis; two chained links of 6
// channels at the top quality (11 KB of setup each); links of one format
// and another in turn. Decoded again at each loop, every buffer the mixer
// filled restarted the decoder and a resampler hundreds of times. Each is
// decoded once, then plays on from memory, and one of a single format as
// loud as its samples, without a gap where one loop meets the next.
TEST_F(SoundMatrix, AThemeAFewSamplesLongIsDecodedOnceAndPlaysOnWithoutAGap) {
  assets::WriteOpus(dir_ / "opus.ogg", assets::Flat(1, 48000, 2), 192000);
  assets::WriteOgg(dir_ / "vorbis.ogg", assets::Flat(1, 44100, 2), 0.5);
  std::ofstream(dir_ / "links.ogg", std::ios::binary)
      << assets::OggBytes(assets::Flat(1, 44100, 6), 1.0, 1) + assets::OggBytes(assets::Flat(1, 44100, 6), 1.0, 2);
  std::string formats;
  for (std::uint32_t serial = 1; serial <= 6; ++serial)
    formats += assets::OggBytes(serial % 2 ? assets::Flat(8, 22050, 1) : assets::Flat(8, 44100, 2), 0.5, serial);
  std::ofstream(dir_ / "formats.ogg", std::ios::binary) << formats;
  enum class Kind { Opus, Vorbis, Formats };
  const struct Case {
    const char* name;
    Kind kind;
  } cases[] = {{"opus.ogg", Kind::Opus}, {"vorbis.ogg", Kind::Vorbis}, {"links.ogg", Kind::Vorbis},
               {"formats.ogg", Kind::Formats}};
  for (const Case& c : cases) {
    long pass = 0;  // the frames of one pass
    {
      std::unique_ptr<backend::OggDecoder> decoder = Decoder(File(c.name));
      ASSERT_NE(decoder, nullptr) << c.name;
      std::vector<std::int16_t> pcm(5760 * 8);
      backend::PcmFormat format;
      for (long n; (n = decoder->Read(pcm.data(), static_cast<long>(pcm.size()), &format)) > 0;) pass += n;
    }
    ASSERT_GT(pass, 0) << c.name;
    DecoderCounts counts;
    PlayCounted(c.name, 20, counts);
    EXPECT_EQ(counts.restarts, 0) << c.name;
    EXPECT_EQ(counts.frames, pass) << c.name;
    if (c.kind == Kind::Formats) continue;  // each link converted on its own, as it always was

    // Every 10 ms of it as loud as its samples repeated.
    const Mono theme = Theme(c.name, 0.5);
    ASSERT_FALSE(theme.empty()) << c.name;
    const int times = static_cast<int>(9600 / pass) + 1;
    const Mono reference = c.kind == Kind::Opus ? OpusReference(File(c.name), times) : VorbisReference(File(c.name), times);
    const double loud = Loudness(reference, reference.size() / 4, reference.size() / 2);
    const std::size_t window = static_cast<std::size_t>(rate_ / 100);
    double least = loud, most = 0;
    for (std::size_t at = 0; at + window <= theme.size(); at += window) {
      least = std::min(least, Loudness(theme, at, window));
      most = std::max(most, Loudness(theme, at, window));
    }
    EXPECT_GT(least, loud * 2 / 3) << c.name;
    EXPECT_LT(most, loud * 4 / 3) << c.name;
  }
}

// A theme looped again after a stop starts from its first sample, whatever
// it played before: one kept in memory as the mixer got it (2 s of the
// mixer's stereo), ones kept as decoded and converted on (short mono; short
// stereo at 44.1 kHz, resampled), and one too long to keep, decoded again.
// Each is stopped well past its first pass, in the middle of a loop.
TEST_F(SoundMatrix, AThemeLoopedAgainAfterAStopStartsAtItsStart) {
  using assets::Wave;
  const struct Case {
    const char* name;
    assets::Sound sound;
    bool resampled;
  } cases[] = {{"kept.ogg", assets::Stereo(assets::Tone(Wave::Saw, 220, 440, 2.0)), false},
               {"short.ogg", assets::Tone(Wave::Sine, 440, 880, 0.3), false},
               {"short_44k.ogg", assets::Stereo(assets::Tone(Wave::Sine, 440, 880, 0.05, 0.5, 44100)), true},
               {"long.ogg", assets::Stereo(assets::Tone(Wave::Saw, 220, 440, 6.5)), false}};
  for (const Case& c : cases) {
    assets::WriteOgg(dir_ / c.name, c.sound, 0.4);
    const std::size_t pass = static_cast<std::size_t>(std::lround(c.sound.Seconds() * rate_));
    const SoundHandle theme = v1::SoundOpen(File(c.name));
    ASSERT_NE(theme, 0) << c.name;
    const Mono first = LoopedFromSilence(theme, pass * 13 / 10);
    const Mono again = LoopedFromSilence(theme, std::min<std::size_t>(pass, static_cast<std::size_t>(rate_ / 5)));
    v1::SoundStop(theme);
    ASSERT_GT(again.size(), 0u) << c.name;
    ASSERT_GE(first.size(), again.size()) << c.name;
    if (!c.resampled) {
      EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin())) << c.name;
      continue;
    }
    // A new resampler, fed its samples in other pieces, rounds a step or
    // so of the 16-bit sample differently.
    float most = 0;
    for (std::size_t i = 0; i < again.size(); ++i) most = std::max(most, std::abs(again[i] - first[i]));
    EXPECT_LT(most, 4.0f / 32768) << c.name;
  }
}

// A chain whose first link fits on a page: five links of 1,000 frames, a
// loud 1 kHz tone first and four quiet ones, and three links of three
// formats. Opened afresh, libvorbisfile skipped the first link, and a theme
// kept as its first pass went without it for ever. It is heard at the start
// of every loop, the first included, and as an effect.
TEST_F(SoundMatrix, AChainsShortFirstLinkIsHeardOnEveryLoop) {
  using assets::Wave;
  std::ofstream(dir_ / "links.ogg", std::ios::binary) << assets::ChainWithAShortFirstLink();
  auto quiet = [](int rate) { return assets::Tone(Wave::Sine, 300, 300, 0.1, 0.1, rate); };
  std::ofstream(dir_ / "formats.ogg", std::ios::binary)
      << assets::OggBytes(assets::Tone(Wave::Sine, 1000, 1000, 1000.0 / 22050, 0.9), 0.4, 1) +
             assets::OggBytes(assets::Stereo(quiet(44100)), 0.4, 2) + assets::OggBytes(quiet(11025), 0.4, 3);
  const struct Case {
    const char* name;
    std::size_t pass;  // frames a loop at the mixer's rate
  } cases[] = {{"links.ogg", 5000}, {"formats.ogg", 1000 + 2205 + 2206}};
  constexpr std::size_t kWindow = 100;
  for (const Case& c : cases) {
    const Mono effect = Effect(c.name);
    EXPECT_NEAR(static_cast<double>(effect.size()), static_cast<double>(c.pass), 32) << c.name;
    EXPECT_GT(Loudness(effect, 0, 1000), 0.3) << c.name;

    const SoundHandle theme = v1::SoundOpen(File(c.name));
    ASSERT_NE(theme, 0) << c.name;
    const Mono heard = LoopedFromSilence(theme, 3 * c.pass);
    v1::SoundStop(theme);
    ASSERT_EQ(heard.size(), 3 * c.pass) << c.name;
    // Where the loud tone begins, to a window.
    std::vector<std::size_t> starts;
    bool wasLoud = false;
    for (std::size_t at = 0; at + kWindow <= heard.size(); at += kWindow) {
      const bool isLoud = Loudness(heard, at, kWindow) > 0.3;
      if (isLoud && !wasLoud) starts.push_back(at);
      wasLoud = isLoud;
    }
    EXPECT_EQ(starts.size(), 3u) << c.name;
    for (std::size_t loop = 0; loop < std::min<std::size_t>(3, starts.size()); ++loop)
      EXPECT_NEAR(static_cast<double>(starts[loop]), static_cast<double>(loop * c.pass), 2 * kWindow)
          << c.name << " loop " << loop;
  }
}

// PCM of 8, 16, 24 and 32 bits and 32-bit float, from the lowest rate taken
// to the highest, 1 to 8 channels.
TEST_F(SoundMatrix, WavOfEveryKindTakenPlaysWhole) {
  struct Case {
    int bits;
    bool floating;
    int rate, channels;
  } cases[] = {{8, false, 4000, 1},   {8, false, 44100, 8},   {16, false, 22050, 2}, {16, false, 192000, 6},
               {24, false, 48000, 2}, {24, false, 11025, 1},  {32, false, 96000, 8}, {32, false, 8000, 2},
               {32, true, 44100, 1},  {32, true, 192000, 2}};
  for (const Case& c : cases) {
    const std::string name = "wav_" + std::to_string(c.bits) + (c.floating ? "f_" : "_") + std::to_string(c.rate) +
                             "_" + std::to_string(c.channels) + ".wav";
    const assets::Sound sound = assets::Beat(kSeconds, c.rate, c.channels);
    assets::WriteWav(dir_ / name, sound, c.bits, {}, c.floating);
    ExpectPlaysAsDecoded(name, Resampled(sound.samples, c.channels, c.rate));
  }
}

// The kit's sounds are made at the mixer's rate, which the mixer's own
// readers handle: they come out exactly as those make them, effect and
// theme, a theme kept in memory and one too long to keep, decoded again at
// each loop.
TEST_F(SoundMatrix, TheKitsSoundsComeOutAsTheMixerMakesThem) {
  for (double seconds : {1.5, 6.5}) {
    assets::Sound theme = assets::Tone(assets::Wave::Saw, 220, 440, seconds, 0.5);
    assets::MixInto(theme, assets::Noise(0.3), 0.5);
    assets::WriteOgg(dir_ / (seconds < 2 ? "theme.ogg" : "long_theme.ogg"), theme, 0.4);
  }
  assets::WriteOgg(dir_ / "hit.ogg", assets::Tone(assets::Wave::Square, 440, 220, 0.3), 0.4);
  for (const char* name : {"hit.ogg", "theme.ogg", "long_theme.ogg"}) {
    Mix_Chunk* own = Mix_LoadWAV(File(name).c_str());
    ASSERT_NE(own, nullptr) << name;
    const Mono expected = MixedDown(reinterpret_cast<const std::int16_t*>(own->abuf), own->alen / 2, channels_);
    Mix_FreeChunk(own);
    EXPECT_EQ(Effect(name), expected) << name;
    // A whole loop of the theme, wherever the capture began.
    const Mono looped = Theme(name, 3.2 * static_cast<double>(expected.size()) / rate_);
    const auto middle = expected.begin() + static_cast<std::ptrdiff_t>(expected.size() / 2);
    const auto found = std::search(looped.begin(), looped.end(), middle, middle + 1000);
    ASSERT_NE(found, looped.end()) << name;
    const std::size_t start =
        static_cast<std::size_t>(found - looped.begin()) + expected.size() - expected.size() / 2;
    ASSERT_LE(start + expected.size(), looped.size()) << name;
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), looped.begin() + static_cast<std::ptrdiff_t>(start)))
        << name;
  }
}

}  // namespace
