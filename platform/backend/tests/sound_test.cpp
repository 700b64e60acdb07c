// Sounds that loop on their own channels beside one shared effect channel.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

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
  EXPECT_TRUE(Mix_Playing(theme));
  v1::SoundPlayFile(File("hit.wav"));
  EXPECT_TRUE(Mix_Playing(theme));
  v1::SoundStop(theme);
  EXPECT_FALSE(Mix_Playing(theme));
  v1::SoundLoop(theme);
  EXPECT_TRUE(Mix_Playing(theme));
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

}  // namespace
