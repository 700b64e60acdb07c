// Sounds written by the kit and read back through SDL2_mixer, plus the
// synthesis helpers' shapes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "kit/sound.h"
#include "platform/harness/scratch_dir.h"

namespace assets {
namespace {

// ChunkDeleter makes each loaded chunk free itself through Mix_FreeChunk.
struct ChunkDeleter {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The mixer opened at the sounds' own format, so a chunk holds the file's
// samples unconverted.
class SoundFiles : public ::testing::Test {
 protected:
  // The tones in these tests are made at 22050 Hz, which matches the mixer's rate, so no
  // resampling occurs.
  static constexpr int kRate = 22050;
  static void SetUpTestSuite() {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // The Ogg test needs the mixer's Ogg decoder. The return value of Mix_Init is not checked
    // here.
    Mix_Init(MIX_INIT_OGG);
    // The mixer runs mono at native-endian 16-bit, so a chunk's abuf is one int16_t per frame.
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  // Teardown closes the mixer, its decoders and then SDL, in the reverse order of setup.
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }

  // alen counts bytes, so alen / 2 is the number of 16-bit samples. A failed load yields an empty
  // vector after the error is recorded.
  std::vector<int16_t> Load(const std::string& name) {
    Chunk c(Mix_LoadWAV((dir / name).c_str()));
    EXPECT_NE(c, nullptr) << Mix_GetError();
    if (!c) return {};
    auto* data = reinterpret_cast<const int16_t*>(c->abuf);
    return {data, data + c->alen / 2};
  }
  plat::harness::ScratchDir dir;
};

TEST_F(SoundFiles, Wav16KeepsEverySample) {
  Sound s = Tone(Wave::Triangle, 300, 900, 0.2, 0.8, kRate);
  // Both end samples lie outside ±1. The test expects them clamped to ±32767 rather than wrapped.
  s.samples.back() = 1.5f;  // clipped, not wrapped
  s.samples.front() = -1.5f;
  WriteWav(dir / "a.wav", s);
  std::vector<int16_t> back = Load("a.wav");
  ASSERT_EQ(back.size(), s.samples.size());
  // The interior samples are scaled by 32767 and rounded. For example, 0.5 gives lround(16383.5) =
  // 16384.
  for (size_t i = 1; i + 1 < back.size(); ++i) ASSERT_EQ(back[i], std::lround(static_cast<double>(s.samples[i]) * 32767)) << i;
  EXPECT_EQ(back.back(), 32767);
  EXPECT_EQ(back.front(), -32767);
}

TEST_F(SoundFiles, Wav8StereoIsReadBackAsTheSameSignal) {
  Sound mono = Tone(Wave::Sine, 440, 440, 0.1, 0.5, kRate);
  mono.samples.push_back(0);  // an odd data size needs the pad byte
  WriteWav(dir / "a.wav", Stereo(mono), 8);
  std::vector<int16_t> back = Load("a.wav");  // the mixer folds it to mono
  ASSERT_EQ(back.size(), mono.samples.size());
  // A tolerance of 0.02 covers the 8-bit quantisation step of 1/128, plus the fold from stereo
  // back to mono.
  for (size_t i = 0; i < back.size(); ++i) ASSERT_NEAR(back[i] / 32768.0, mono.samples[i], 0.02) << i;
}

TEST_F(SoundFiles, OggDecodesToTheSameTone) {
  Sound s = Tone(Wave::Sine, 440, 440, 0.5, 0.5, kRate);
  // The envelope fades in and out over 10 ms at a sustain level of 1, so the tone starts and ends
  // at zero.
  Envelope(s, 0.01, 0, 1, 0.01);
  WriteOgg(dir / "a.ogg", s);
  std::vector<int16_t> back = Load("a.ogg");
  // The decoded length may differ from the written one by up to 64 samples.
  ASSERT_NEAR(static_cast<double>(back.size()), static_cast<double>(s.samples.size()), 64);
  double dot = 0, a2 = 0, b2 = 0;
  for (size_t i = 0; i < std::min(back.size(), s.samples.size()); ++i) {
    double a = s.samples[i], b = back[i] / 32768.0;
    dot += a * b, a2 += a * a, b2 += b * b;
  }
  // The normalised correlation ignores any change of level but fails if the waveform is shifted or
  // distorted.
  EXPECT_GT(dot / std::sqrt(a2 * b2), 0.98);
}

TEST_F(SoundFiles, RejectsFormatsItCannotWrite) {
  Sound s = Silence(0.1);
  // 12 bits per sample is not a depth the writer accepts.
  EXPECT_THROW(WriteWav(dir / "a.wav", s, 12), std::invalid_argument);
  s.channels = 9;
  // The samples are resized to match the nine channels, so only the channel count can trigger the
  // throw.
  s.samples.resize(9 * 100);
  EXPECT_THROW(WriteOgg(dir / "a.ogg", s), std::invalid_argument);
  // The folder "none" does not exist, so opening the file fails.
  EXPECT_THROW(WriteWav(dir / "none" / "a.wav", Silence(0.1)), std::runtime_error);
}

int ZeroCrossings(const Sound& s) {
  int n = 0;
  // This counts sign changes between neighbouring samples. A tone of f Hz lasting 1 s gives about
  // 2f.
  for (size_t i = 1; i < s.samples.size(); ++i) n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
  return n;
}

TEST(Synth, TonesHaveTheirPitchAndAmplitude) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle}) {
    Sound s = Tone(w, 100, 100, 1.0, 0.3, 8000);
    EXPECT_EQ(s.Frames(), 8000u);
    // 100 Hz for 1 s gives about 200 crossings.
    EXPECT_NEAR(ZeroCrossings(s), 200, 2);
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.3, 0.01);
  }
  Sound glide = Tone(Wave::Sine, 100, 300, 1.0, 0.5, 8000);
  EXPECT_NEAR(ZeroCrossings(glide), 400, 3);  // mean frequency 200 Hz
}

TEST(Synth, EnvelopeShapesTheEnds) {
  Sound s = Tone(Wave::Square, 50, 50, 1.0, 1.0, 1000);
  // At 1000 Hz: the attack covers samples 0 to 99, the decay falls to 0.5 by sample 200, and the
  // release covers samples 800 to 999. A full-scale square makes |sample| equal to the envelope,
  // so sample 900 sits half way down at 0.25.
  Envelope(s, 0.1, 0.1, 0.5, 0.2);
  EXPECT_NEAR(std::fabs(s.samples[0]), 0, 1e-6);
  EXPECT_NEAR(std::fabs(s.samples[50]), 0.5, 0.01);   // half way up the attack
  EXPECT_NEAR(std::fabs(s.samples[500]), 0.5, 0.01);  // sustain
  EXPECT_NEAR(std::fabs(s.samples[900]), 0.25, 0.01);  // half way down the release
  EXPECT_LT(std::fabs(s.samples[999]), 0.01);
}

TEST(Synth, NoiseIsRepeatableAndMixingGrows) {
  // The same seed must repeat its samples exactly, and a different seed must change them.
  Sound a = Noise(0.1, 0.5, 7), b = Noise(0.1, 0.5, 7), c = Noise(0.1, 0.5, 8);
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_NE(a.samples, c.samples);
  for (float v : a.samples) ASSERT_LE(std::fabs(v), 0.5f);

  Sound quiet = Silence(0.1);
  // Mixing the 0.1 s noise in at 0.05 s extends the buffer to 0.15 s. The last sample is then only
  // a's last sample times the gain of 2.
  MixInto(quiet, a, 0.05, 2.0);
  EXPECT_NEAR(quiet.Seconds(), 0.15, 1e-3);
  EXPECT_FLOAT_EQ(quiet.samples[quiet.samples.size() - 1], 2 * a.samples.back());
  Normalize(quiet, 0.9);
  float peak = 0;
  for (float v : quiet.samples) peak = std::max(peak, std::fabs(v));
  EXPECT_FLOAT_EQ(peak, 0.9f);
  EXPECT_NEAR(Concat({a, c, a}).Seconds(), 0.3, 1e-3);
  // Mixing stereo into mono is rejected.
  EXPECT_THROW(MixInto(quiet, Stereo(a), 0), std::invalid_argument);

  Sound lowered = Noise(1.0, 0.5, 3, 8000);
  double before = std::inner_product(lowered.samples.begin(), lowered.samples.end(), lowered.samples.begin(), 0.0);
  LowPass(lowered, 200);
  double after = std::inner_product(lowered.samples.begin(), lowered.samples.end(), lowered.samples.begin(), 0.0);
  // After a 200 Hz low-pass on 8000 Hz noise, the summed squares must fall below a fifth of their
  // value before filtering.
  EXPECT_LT(after, before / 5);
}

}  // namespace
}  // namespace assets
