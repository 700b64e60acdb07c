// Sounds that loop on their own channels beside one shared effect channel.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "platform/harness/in_child.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"
#include "platform/v1/sound.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    assets::WriteOgg(dir_ / "theme.ogg", assets::Tone(assets::Wave::Sine, 220, 220, 3.0));
    assets::WriteWav(dir_ / "hit.wav", assets::Tone(assets::Wave::Square, 440, 440, 3.0));
    assets::WriteWav(dir_ / "swish.wav", assets::Tone(assets::Wave::Saw, 330, 660, 3.0));
  }
  std::string File(const char* name) const { return (dir_ / name).string(); }
  std::vector<std::string> LoadLines() const {
    std::vector<std::string> lines;
    for (const core::TraceEntry& e : session_.Trace())
      if (e.kind == "load") lines.push_back(e.text);
    return lines;
  }

  harness::ScratchDir dir_;
  harness::Session session_;
};

TEST_F(Sound, AFailedOpenGivesHandleZeroWhichDoesNothing) {
  EXPECT_EQ(v1::SoundOpen(File("missing.ogg")), 0);
  v1::SoundLoop(0);
  v1::SoundStop(0);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Sound, AFileThatCannotBeOpenedIsNamedWithTheReasonFirst) {
  {
    std::ofstream(dir_ / "words.ogg") << "not a sound\n";
  }
  EXPECT_EQ(v1::SoundOpen(File("words.ogg")), 0);
  v1::SoundPlayFile(File("missing.wav"));
  v1::SoundPlayFile(File("missing.wav"));
  std::vector<std::string> lines;
  for (const core::TraceEntry& e : session_.Trace())
    if (e.kind == "load" || e.kind == "sound") lines.push_back(e.kind + " " + e.text);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("load sound \"" + File("words.ogg") + "\" not loaded: damaged (", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "sound open " + File("words.ogg") + " -> 0");
  EXPECT_EQ(lines[2], "load sound \"" + File("missing.wav") + "\" not loaded: missing");
  EXPECT_EQ(lines[3], "sound play " + File("missing.wav") + " (cannot open)");
  EXPECT_EQ(lines[4], lines[3]);  // said once, however often it is played
}

TEST_F(Sound, ThemeLoopsBesideEffectsAndRestartsAfterAStop) {
  SoundHandle theme = v1::SoundOpen(File("theme.ogg"), 1);
  ASSERT_GT(theme, 0);
  v1::SoundLoop(theme);
  EXPECT_TRUE(Mix_PlayingMusic());
  v1::SoundPlayFile(File("hit.wav"));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(Mix_Playing(0));
  v1::SoundStop(theme);
  EXPECT_FALSE(Mix_PlayingMusic());
  v1::SoundLoop(theme);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(session_.TraceOf("sound"),
            (std::vector<std::string>{"open " + File("theme.ogg") + " -> 1", "loop 1", "play " + File("hit.wav"),
                                      "stop 1", "loop 1"}));
}

TEST_F(Sound, ANewEffectCutsOffTheOneBeforeEvenWhenItCannotBeOpened) {
  v1::SoundPlayFile(File("hit.wav"));
  Mix_Chunk* first = Mix_GetChunk(0);
  v1::SoundPlayFile(File("swish.wav"));
  Mix_Chunk* second = Mix_GetChunk(0);
  EXPECT_TRUE(Mix_Playing(0));
  EXPECT_NE(first, second);
  EXPECT_EQ(Mix_Playing(-1), 1);  // one effect channel, nothing else
  v1::SoundPlayFile(File("missing.ogg"));
  EXPECT_FALSE(Mix_Playing(0));
  EXPECT_EQ(session_.TraceOf("sound").back(), "play " + File("missing.ogg") + " (cannot open)");
}

// The most memory the process has held since it began or since the peak
// was last set back to what it holds now, in MB.
double PeakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Two hours of silence from 11 KB (a stated rate of 1000 Hz, one-byte
// packets), and a WAV at 1 sample a second: hours once decoded and
// converted to the mixer's rate, gigabytes and a minute of work. Ten
// minutes of Vorbis and of Opus hidden inside a page whose checksum is
// wrong: the decoders drop that page and play the pages inside it.
TEST_F(Sound, AnEffectThatWouldPlayForHoursIsRefusedBeforeItIsDecoded) {
  assets::WriteStretchedOgg(dir_ / "touche.ogg", 2 * 3600);
  assets::Sound slow;
  slow.rate = 1;
  slow.samples.assign(4000, 0.25f);
  assets::WriteWav(dir_ / "slow.wav", slow, 8);
  assets::WriteStretchedOgg(dir_ / "hidden.ogg", 10 * 60, 1000, assets::OggPages::InsideDamagedPages);
  assets::WriteStretchedOpus(dir_ / "hidden_opus.ogg", 10 * 60, assets::OggPages::InsideDamagedPages);
  const double before = PeakMb();
  const std::vector<std::string> names = {"touche.ogg", "slow.wav", "hidden.ogg", "hidden_opus.ogg"};
  std::vector<std::string> expected;
  for (const std::string& name : names) {
    v1::SoundPlayFile(File("hit.wav"));
    v1::SoundPlayFile(File(name.c_str()));
    EXPECT_FALSE(Mix_Playing(0)) << name;  // silent, and the effect before cut off
    v1::SoundPlayFile(File(name.c_str()));  // said once
    expected.push_back("sound \"" + File(name.c_str()) + "\" not loaded: too long (over 5 minutes)");
  }
  EXPECT_LT(PeakMb() - before, 100);
  EXPECT_EQ(LoadLines(), expected);
}

// 40 codebooks of 8 million entries in 649 bytes: libvorbis makes room for
// them all (335 MB) before it finds the setup cut short.
TEST_F(Sound, ASetupWithHugeCodebooksIsRefusedBeforeTheDecoderSeesIt) {
  assets::WriteHugeCodebooksOgg(dir_ / "books.ogg", 40);
  const double before = PeakMb();
  EXPECT_EQ(v1::SoundOpen(File("books.ogg"), 1), 0);
  v1::SoundPlayFile(File("books.ogg"));
  EXPECT_LT(PeakMb() - before, 100);
  EXPECT_EQ(LoadLines(), std::vector<std::string>{"sound \"" + File("books.ogg") +
                                                  "\" not loaded: damaged (Vorbis setup larger than any real sound's)"});
}

// Files of a few KB that cost the decoder hundreds of MB, as a theme and as
// an effect: huge books after one whose lookup table has no dimensions;
// residues whose tables of partition combinations take 5.8 MB each; a
// whole stream with huge books hidden at the end of a page's body, which
// the decoder finds as it scans back from the end of the file.
TEST_F(Sound, FilesWhoseDecoderTablesOutgrowARealSoundAreRefused) {
  const std::string hidden = assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::HugeBooks(40)), 1, 0, 2);
  struct Case {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"zero_dimensions.ogg", assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::HugeBooks(40, true)), 1, 10, 1),
       "Vorbis setup larger than any real sound's"},
      {"residues.ogg", assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::ResiduesSharingABook(24)), 1, 10, 1),
       "Vorbis setup larger than any real sound's"},
      {"hidden.ogg", assets::OggHidingPages(hidden), "Ogg pages hidden inside other pages"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.name, std::ios::binary) << c.bytes;
    ResetPeak();
    const double before = PeakMb();
    EXPECT_EQ(v1::SoundOpen(File(c.name), 1), 0) << c.name;
    v1::SoundPlayFile(File(c.name));
    EXPECT_LT(PeakMb() - before, 100) << c.name;
    const std::string line = "sound \"" + File(c.name) + "\" not loaded: damaged (" + c.why + ")";
    EXPECT_EQ(LoadLines().back(), line) << c.name;
  }
}

// 100 s of 8 channels at 192,000 Hz in 22 KB: nearly nine times the work of
// decoding 100 s at 22,050 Hz. 60 s of 8 channels at 44,100 Hz in a few KB
// of one-byte packets is within 5 minutes at 48 kHz but more than a file of
// that size holds; 25 s of it is not. Streamed, they play.
TEST_F(Sound, AnEffectIsRefusedByTheWorkOfDecodingItNotItsSecondsAlone) {
  assets::WriteStretchedOgg(dir_ / "fast.ogg", 100, 192000, assets::OggPages::Plain, 8);
  assets::WriteStretchedOgg(dir_ / "minute.ogg", 60, 44100, assets::OggPages::Plain, 8);
  assets::WriteStretchedOgg(dir_ / "eight.ogg", 25, 44100, assets::OggPages::Plain, 8);
  v1::SoundPlayFile(File("fast.ogg"));
  EXPECT_FALSE(Mix_Playing(0));
  v1::SoundPlayFile(File("minute.ogg"));
  EXPECT_FALSE(Mix_Playing(0));
  v1::SoundPlayFile(File("eight.ogg"));
  EXPECT_TRUE(Mix_Playing(0));
  EXPECT_GT(v1::SoundOpen(File("fast.ogg"), 1), 0);
  EXPECT_GT(v1::SoundOpen(File("minute.ogg"), 1), 0);
  const std::string tooMuch = "\" not loaded: too long (more to decode than a file of its size holds)";
  EXPECT_EQ(LoadLines(), (std::vector<std::string>{"sound \"" + File("fast.ogg") + tooMuch,
                                                   "sound \"" + File("minute.ogg") + tooMuch}));
}

TEST_F(Sound, ALongThemeIsStreamedAsItPlays) {
  assets::WriteStretchedOgg(dir_ / "theme.ogg", 2 * 3600, 4000);
  const double before = PeakMb();
  SoundHandle theme = v1::SoundOpen(File("theme.ogg"), 1);
  ASSERT_GT(theme, 0);
  v1::SoundLoop(theme);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_LT(PeakMb() - before, 100);
  EXPECT_EQ(LoadLines(), std::vector<std::string>{});
}

// Waits for the mixer to mix two more buffers of what plays (the dummy
// driver mixes one every 46 ms), or a second at most.
void MixABit() {
  static std::atomic<int> mixed{0};
  const int from = mixed;
  Mix_SetPostMix([](void*, Uint8*, int) { ++mixed; }, nullptr);
  for (int waited = 0; mixed < from + 2 && waited < 1000; waited += 5) SDL_Delay(5);
  Mix_SetPostMix(nullptr, nullptr);
}

// A WAV by hand: its format chunk, `chunks` (whole, headers included), its
// data chunk, then `after`.
std::string WavOf(int tag, int channels, int rate, int bits, const std::string& chunks, const std::string& data,
                     const std::string& after = "") {
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 255));
  };
  std::string out = "RIFF";
  le(out, static_cast<std::uint32_t>(36 + chunks.size() + data.size() + (data.size() & 1) + after.size()), 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  le(out, tag, 2);
  le(out, channels, 2);
  le(out, rate, 4);
  le(out, rate * channels * bits / 8, 4);
  le(out, channels * bits / 8, 2);
  le(out, bits, 2);
  out += chunks;
  out += "data";
  le(out, static_cast<std::uint32_t>(data.size()), 4);
  out += data;
  if (data.size() & 1) out.push_back(0);
  return out + after;
}

// Bytes of a rising ramp, so that each frame differs from the next.
std::string Ramp(std::size_t n) {
  std::string out(n, 0);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(i * 7 + i / 256);
  return out;
}

// The mixer sizes a table from the loop count of a sampler chunk and reads
// the loops past the chunk's end: 0x7FFFFFFF loops crashed it at the open of
// a theme. Only the format and data chunks reach it now, and every format
// taken plays as the mixer makes it of a file that never had the others.
TEST_F(Sound, AWavReachesTheMixerAsItsFormatAndSoundAlone) {
  const std::string loops = assets::WavLoopChunk(0x7FFFFFFF);
  std::string tags = "LIST";  // at the end, stating far more than the file holds
  tags += std::string("\xF0\xFF\xFF\xFFINFOISFT", 12);
  struct Case {
    const char* name;
    int tag, channels, rate, bits;
  } cases[] = {
      {"pcm8.wav", 1, 1, 8000, 8},         {"pcm16.wav", 1, 2, 22050, 16}, {"pcm24.wav", 1, 1, 44100, 24},
      {"pcm32.wav", 1, 2, 48000, 32},      {"float.wav", 3, 1, 192000, 32}, {"odd.wav", 1, 1, 11025, 8},
  };
  for (const Case& c : cases) {
    std::string data = Ramp(static_cast<std::size_t>(c.channels * c.bits / 8) * 2001);
    if (c.tag == 3)  // floats in [-1, 1]
      for (std::size_t i = 0; i + 4 <= data.size(); i += 4) {
        const float v = static_cast<float>(i % 1000) / 1000.0f - 0.5f;
        std::memcpy(&data[i], &v, 4);
      }
    std::ofstream(dir_ / c.name, std::ios::binary) << WavOf(c.tag, c.channels, c.rate, c.bits, loops, data, tags);
    std::ofstream(dir_ / ("plain_" + std::string(c.name)), std::ios::binary)
        << WavOf(c.tag, c.channels, c.rate, c.bits, "", data);
  }
  // The issue's own file: a format and the sampler chunk, no data at all.
  std::string theirs = WavOf(1, 1, 22050, 16, loops, "").substr(0, 80);
  theirs[4] = 72;
  std::ofstream(dir_ / "theme.ogg", std::ios::binary) << theirs;
  harness::InChild("the WAV sounds", [&] {
    for (const Case& c : cases) {
      const SoundHandle theme = v1::SoundOpen(File(c.name), 1);
      ASSERT_GT(theme, 0) << c.name;
      v1::SoundLoop(theme);
      MixABit();
      EXPECT_TRUE(Mix_PlayingMusic()) << c.name;
      v1::SoundPlayFile(File(c.name));
      ASSERT_NE(Mix_GetChunk(0), nullptr) << c.name;
      Mix_Chunk* plain = Mix_LoadWAV(File(("plain_" + std::string(c.name)).c_str()).c_str());
      ASSERT_NE(plain, nullptr) << c.name;
      EXPECT_EQ(std::string(reinterpret_cast<char*>(Mix_GetChunk(0)->abuf), Mix_GetChunk(0)->alen),
                std::string(reinterpret_cast<char*>(plain->abuf), plain->alen))
          << c.name;
      Mix_FreeChunk(plain);
    }
    EXPECT_EQ(v1::SoundOpen(File("theme.ogg"), 1), 0);
    EXPECT_EQ(LoadLines(), std::vector<std::string>{"sound \"" + File("theme.ogg") +
                                                    "\" not loaded: damaged (WAV without a format or a data chunk)"});
  });
}

// At 1 Hz each byte of a WAV is 22050 frames at the mixer's rate: 8 KB as a
// theme took 930 MB and stalled the game for seconds. Rates, channels and
// kinds no real sound has are refused, theme or effect; an effect that would
// play over 5 minutes is still said to be too long.
TEST_F(Sound, AWavOfARateOrKindNoRealSoundHasIsRefused) {
  const std::string bytes = Ramp(8192);
  struct Case {
    const char* name;
    std::string file;
    bool effect;
    const char* why;
  } cases[] = {
      {"slow.wav", WavOf(1, 1, 1, 8, "", bytes), false, "damaged (WAV at 1 Hz, a rate no real sound has)"},
      {"slow_effect.wav", WavOf(1, 1, 1, 8, "", bytes.substr(0, 200)), true,
       "damaged (WAV at 1 Hz, a rate no real sound has)"},
      {"fast.wav", WavOf(1, 1, 400000, 8, "", bytes), false,
       "damaged (WAV at 400000 Hz, a rate no real sound has)"},
      {"many.wav", WavOf(1, 9, 22050, 8, "", bytes), true, "damaged (WAV of 9 channels)"},
      {"mulaw.wav", WavOf(7, 1, 8000, 8, "", bytes), false,
       "damaged (WAV neither PCM of 8 to 32 bits nor 32-bit float)"},
      {"long.wav", WavOf(1, 1, 4000, 8, "", std::string(4000 * 301, '\x80')), true,
       "too long (over 5 minutes)"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    std::ofstream(dir_ / c.name, std::ios::binary) << c.file;
    expected.push_back("sound \"" + File(c.name) + "\" not loaded: " + c.why);
  }
  harness::InChild("the WAV sounds", [&] {
    const double before = PeakMb();
    for (const Case& c : cases) {
      if (c.effect) {
        v1::SoundPlayFile(File(c.name));
        EXPECT_FALSE(Mix_Playing(0)) << c.name;
      } else {
        const SoundHandle theme = v1::SoundOpen(File(c.name), 1);
        EXPECT_EQ(theme, 0) << c.name;
        v1::SoundLoop(theme);
        MixABit();
      }
    }
    EXPECT_LT(PeakMb() - before, 100);
    EXPECT_EQ(LoadLines(), expected);
  });
}

// A FIFO would hold the program in open() for ever, waiting for a writer.
TEST_F(Sound, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(File("fifo.ogg").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.wav");
  EXPECT_EQ(v1::SoundOpen(File("fifo.ogg")), 0);
  v1::SoundPlayFile(File("folder.wav"));
  EXPECT_EQ(LoadLines(), (std::vector<std::string>{"sound \"" + File("fifo.ogg") + "\" not loaded: not a file",
                                                   "sound \"" + File("folder.wav") + "\" not loaded: not a file"}));
}

}  // namespace

// Files under 100 KB that held a program for seconds or took hundreds of MB,
// as a theme and as an effect. Opus frames of the hybrid mode cost libopus
// several times what a Vorbis sample of silence costs libvorbis (299 s of
// them in 38 KB took 1.7 s as an effect), and libopus decodes every stream a
// header states, whatever its channels. Setups whose tables took a second
// to build, within the bounds that held before: 11 residues sharing a book
// of 65,536 entries of 16 dimensions (the theme's loop blocked the program
// for seconds, and the key that should leave the title was lost); 22 books
// of 262,144 values for a residue over 8 channels; the first again on pages
// of one segment each; 90 chained streams whose tables come to 61 MB. A
// stream at 1 Hz took 147 MB as a theme.
TEST_F(Sound, SmallFilesThatStalledAProgramAreRefused) {
  const std::string residues = assets::ForgedSetupPacket(assets::ResiduesSharingABook(11));
  std::string padded = residues;
  padded.resize(4600, '\0');
  std::string links;
  for (std::uint32_t serial = 1; serial <= 90; ++serial)
    links += assets::OggOneSegmentPages(
        assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::ResiduesSharingABook(2, 12)), 1, 1, serial));
  assets::WriteStretchedOgg(dir_ / "slow.ogg", 3000, 1);
  const char* tooLarge = "damaged (Vorbis setup larger than any real sound's)";
  struct Case {
    const char* name;
    std::string bytes;  // empty: written above
    const char* asTheme;  // null: it plays
    const char* asEffect;
  } cases[] = {
      {"hybrid.ogg", assets::ForgedOpusStream({}, assets::ForgedOpusPacket(15, 6, 2, 1, '\xFF'), 2490, 1), nullptr,
       "too long (more to decode than a file of its size holds)"},
      {"streams.ogg", assets::ForgedOpusStream({2, 128, 127}, assets::ForgedOpusPacket(15, 6, 2, 128, '\xFF'), 50, 1),
       "damaged (Opus of 128 streams for 2 channels)", "too long (more to decode than a file of its size holds)"},
      {"residues.ogg", assets::ForgedVorbisStream(residues, 1, 3000, 1), tooLarge, tooLarge},
      {"books.ogg", assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::InterleavedResidueBooks(22)), 8, 3000, 1),
       tooLarge, tooLarge},
      {"pages.ogg", assets::OggOneSegmentPages(assets::ForgedVorbisStream(padded, 1, 10, 1)), tooLarge, tooLarge},
      {"links.ogg", links, tooLarge, tooLarge},
      {"slow.ogg", "", "damaged (Vorbis at 1 Hz, a rate no real sound has)", "too long (over 5 minutes)"},
      {"slow_opus.ogg", assets::ForgedOpusStream({1, 1, 0, 1}, assets::ForgedOpusPacket(3, 2, 0, 1, 0), 100, 1),
       "damaged (Opus at 1 Hz, a rate no real sound has)", "damaged (Opus at 1 Hz, a rate no real sound has)"},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (!c.bytes.empty()) std::ofstream(dir_ / c.name, std::ios::binary) << c.bytes;
    ASSERT_LT(fs::file_size(dir_ / c.name), 100'000u) << c.name;
    for (const char* why : {c.asTheme, c.asEffect})
      if (why && (expected.empty() || expected.back() != "sound \"" + File(c.name) + "\" not loaded: " + why))
        expected.push_back("sound \"" + File(c.name) + "\" not loaded: " + why);
  }
  harness::InChild("the small files", [&] {
    const double before = PeakMb();
    for (const Case& c : cases) {
      const SoundHandle theme = v1::SoundOpen(File(c.name), 1);
      EXPECT_EQ(theme > 0, c.asTheme == nullptr) << c.name;
      v1::SoundLoop(theme);
      MixABit();
      v1::SoundStop(theme);
      v1::SoundPlayFile(File(c.name));
      EXPECT_FALSE(Mix_Playing(0)) << c.name;
    }
    EXPECT_LT(PeakMb() - before, 100);
    EXPECT_EQ(LoadLines(), expected);
  });
}
