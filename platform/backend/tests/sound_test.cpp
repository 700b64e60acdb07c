// Sounds that loop on their own channels beside one shared effect channel.
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/sound.h"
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

// 100 s of 8 channels at 220,500 Hz in 25 KB: ten times the work of
// decoding 100 s at 22,050 Hz. Streamed, it plays.
TEST_F(Sound, AnEffectIsRefusedByTheWorkOfDecodingItNotItsSecondsAlone) {
  assets::WriteStretchedOgg(dir_ / "fast.ogg", 100, 220500, assets::OggPages::Plain, 8);
  assets::WriteStretchedOgg(dir_ / "eight.ogg", 60, 44100, assets::OggPages::Plain, 8);
  v1::SoundPlayFile(File("fast.ogg"));
  EXPECT_FALSE(Mix_Playing(0));
  v1::SoundPlayFile(File("eight.ogg"));
  EXPECT_TRUE(Mix_Playing(0));
  EXPECT_GT(v1::SoundOpen(File("fast.ogg"), 1), 0);
  EXPECT_EQ(LoadLines(), std::vector<std::string>{"sound \"" + File("fast.ogg") +
                                                  "\" not loaded: too long (more than 5 minutes of 8 channels at 48 kHz)"});
}

TEST_F(Sound, ALongThemeIsStreamedAsItPlays) {
  assets::WriteStretchedOgg(dir_ / "theme.ogg", 2 * 3600);
  const double before = PeakMb();
  SoundHandle theme = v1::SoundOpen(File("theme.ogg"), 1);
  ASSERT_GT(theme, 0);
  v1::SoundLoop(theme);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_LT(PeakMb() - before, 100);
  EXPECT_EQ(LoadLines(), std::vector<std::string>{});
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
