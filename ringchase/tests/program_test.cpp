// The program as a player meets it: headless, on a virtual clock, driven by
// scripted mouse and keys on a 640 x 480 desktop (R = 240, centre (320, 240),
// start line at y = 168, catch-rule rows at y = 120, 130 and 140).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/present.h"
#include "platform/core/screen.h"
#include "platform/core/tests/save_faults.h"
#include "platform/harness/png.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"
#include "platform/v2.h"
#include "ringchase/chasers.h"
#include "ringchase/game.h"
#include "ringchase/high_scores.h"
#include "ringchase/round.h"
#include "ringchase/title.h"

namespace ringchase {
namespace {

namespace fs = std::filesystem;
using plat::core::Frame;

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int kCx = 320, kCy = 240;
constexpr int kBelowStartLine = 300;

// A fresh working folder for the program's files; the old one comes back after.
class Folder : public plat::harness::ScratchDir {
 public:
  Folder() : ScratchDir(kEnter) {}
};

std::string Read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

plat::harness::Options Desktop() {
  plat::harness::Options o;
  o.face = plat::core::Face::kV2;
  o.desktopWidth = 640;
  o.desktopHeight = 480;
  o.timeLimit = 120;
  return o;
}

// One run of the program on the 640 x 480 desktop, in the current folder.
class Program {
 public:
  Program() = default;
  ~Program() {
    for (auto* t : game_->gallery.thumbnails) plat::v2::ImageDestroy(t);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  plat::launch::Script& In() { return session_.Input(); }
  // A screenshot at run time t, read back once the run is over.
  int ShotAt(double t) {
    const std::string path = (fs::current_path() / ("shot" + std::to_string(shots_.size()) + ".png")).string();
    In().At(t).Screenshot(path);
    shots_.push_back(path);
    return static_cast<int>(shots_.size()) - 1;
  }
  Frame Shot(int n) const {
    Frame f;
    EXPECT_TRUE(plat::harness::LoadPng(shots_[n], f)) << shots_[n];
    return f;
  }
  // The whole program; its status.
  int Play() {
    return session_.Run([this] { ChaseMain(*game_); });
  }
  // Start-up, then `body` on the open screen.
  int WithGame(const std::function<void(Game&)>& body) {
    return session_.Run([&] {
      SizeFromDesktop();
      InitGame(game_->geometry, game_->gallery, game_->setup, game_->round);
      body(*game_);
    });
  }
  Game& game() { return *game_; }
  double Seconds() const { return session_.Seconds(); }

 private:
  plat::harness::Session session_{Desktop()};
  std::unique_ptr<Game> game_ = std::make_unique<Game>();
  std::vector<std::string> shots_;
};

// True when the cells from (row, column) show `text` in `colour` on black:
// printing it again there changes nothing.
bool CellsShow(int row, int column, const std::string& text, ColorValue colour) {
  const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
  const auto grab = [&] {
    std::vector<ColorValue> px;
    for (int y = y0; y < y0 + 8; ++y)
      for (int x = x0; x < x0 + 8 * static_cast<int>(text.size()); ++x) px.push_back(plat::v2::ReadPixel(x, y));
    return px;
  };
  const std::vector<ColorValue> before = grab();
  plat::v2::SetColor(colour);
  plat::v2::Locate(row, column);
  plat::v2::PrintString(text, plat::v2::PrintEnd::Stay);
  return grab() == before;
}

int CountColour(const Frame& f, int x0, int y0, int x1, int y1, ColorValue colour) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += f.At(x, y) == colour;
  return n;
}

bool ArenaShown(const Frame& f) {
  const ColorValue edge = f.At(kCx + 240, kCy);
  return (edge & 0xFFFF00FF) == 0xFF000000 && ((edge >> 8) & 0xFF) >= 200;
}

TEST(RingChaseProgram, OpensFullScreenOnTheTitleAtTheDesktopsSize) {
  Folder folder;
  Program run;
  const int title = run.ShotAt(1.0);
  run.In().At(1.2).Key("Escape", 0.3);
  EXPECT_EQ(run.Play(), 0);
  EXPECT_EQ(plat::core::CurrentScreen().window, plat::core::WindowKind::FullScreen);
  const Frame f = run.Shot(title);
  EXPECT_EQ(f.width, 640);
  EXPECT_EQ(f.height, 480);
  EXPECT_GT(CountColour(f, kCx - 36, 0, kCx + 36, 7, 0xFFA0BEFA), 20) << "skarnwell";
  EXPECT_EQ(f.At(1, 40), 0xFFFF0000) << "the mode box";
  EXPECT_EQ(f.At(10, 168), 0xFF00FA00) << "the start line";
  EXPECT_EQ(run.game().setup.mode, kModeSurvival);
  EXPECT_EQ(run.game().setup.catchIndex, 1);
  EXPECT_EQ(run.game().setup.modes[kModeSurvival].startCount, 10);  // CINT(240 / 300 x 13)
  EXPECT_TRUE(fs::exists("high.dat"));
}

TEST(RingChaseProgram, EscapeEndsTheGameFromTheFirstFrameOfTheTitle) {
  // In the title's two opening pauses and in its loop, however briefly held
  // (an instant tap as the window opens too).
  for (const double held : {0.03, 0.0}) {
    for (const double at : {0.0, 0.1, 0.5, 1.2}) {
      Folder folder;
      Program run;
      run.In().At(at).Key("Escape", held);
      EXPECT_EQ(run.Play(), 0) << "Escape at " << at << " held " << held;
      EXPECT_LT(run.Seconds(), at + 0.1) << "Escape at " << at << " held " << held;
    }
  }
}

TEST(RingChaseProgram, MouseButtonsInTheBoxChooseTheMode) {
  struct Case {
    int button;
    std::uint8_t mode;
    const char* name;
  } cases[] = {{kLeft, kModeEscape, "ESCAPE"}, {kRight, kModeMaxRun, "MAXRUN"}, {kMiddle, kModeSurvival, "SURVIVAL"}};
  for (const Case& c : cases) {
    Folder folder;
    Program run;
    run.In().At(0.9).Click(200, 45, kRight);  // first away from the default
    run.In().At(1.0).Click(600, 10, c.button);
    const int shot = run.ShotAt(1.2);
    run.In().At(1.3).Key("Escape", 0.3);
    EXPECT_EQ(run.Play(), 0);
    EXPECT_EQ(run.game().setup.mode, c.mode);
    // The new name replaces the old one; "GAME MODE:" takes 80 pixels.
    const Frame f = run.Shot(shot);
    ASSERT_EQ(plat::v2::ScreenRes(640, 480, 32, 1, plat::v2::kScreenNoWindow), 0);
    plat::v2::DrawText(kCx - 60, 16, std::string("GAME MODE:") + c.name, 0xFFE1E196);
    for (int y = 16; y < 24; ++y)
      for (int x = kCx + 20; x <= kCx + 84; ++x)
        ASSERT_EQ(f.At(x, y), plat::v2::ReadPixel(x, y) | 0xFF000000) << c.name << " at " << x << ", " << y;
  }
}

TEST(RingChaseProgram, CatchRowsAnswerAnyButtonAtAnyX) {
  // Each run chooses "tackle" first, then clicks.
  struct Case {
    int x, y, button, index;
  } cases[] = {
      {5, 124, kLeft, 0},  {630, 116, kMiddle, 0}, {320, 131, kRight, 1},
      {50, 144, kLeft, 2}, {50, 135, kLeft, 2},    {600, 125, kMiddle, 2},  // 5 from two rows: no change
  };
  const float factors[] = {1.0f, 0.9f, 0.8f};
  for (const Case& c : cases) {
    Folder folder;
    Program run;
    run.In().At(0.8).Click(50, 140);
    run.In().At(1.0).Click(c.x, c.y, c.button);
    run.In().At(1.5).Click(c.x, kBelowStartLine);
    ColorValue dots[3] = {};
    EXPECT_EQ(run.WithGame([&](Game& g) {
      TitleScreen(g.player, g.geometry, g.gallery, g.setup);
      for (int i = 0; i < 3; ++i) dots[i] = plat::v2::ReadPixel(kCx - 20, 120 + 10 * i);
    }), 0);
    EXPECT_EQ(run.game().setup.catchIndex, c.index) << c.x << ", " << c.y;
    EXPECT_EQ(run.game().setup.catchFactor, factors[c.index]);
    // The chosen rule's dot is filled, the others are rings.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(dots[i], i == c.index ? 0xFFA0BEFAu : 0xFF000000u) << "dot " << i << " for " << c.y;
  }
}

TEST(RingChaseProgram, HeldKeysSwitchCursorAndInertiaOncePerPass) {
  struct Case {
    const char* key;
    int passes;
  } cases[] = {{"1", 3}, {"1", 4}, {"W", 3}, {"W", 2}};
  for (const Case& c : cases) {
    Folder folder;
    Program run;
    run.In().At(0.75).Press(c.key);
    run.In().At(0.75).Move(kCx, kCy);
    EXPECT_EQ(run.WithGame([&](Game& g) {
      plat::v2::SetColor(0xFFFFFFFF);  // as the title leaves it
      plat::v2::SleepUninterrupted(800);
      TitlePassState state;
      for (int i = 0; i < c.passes; ++i) TitlePass(g.player, g.geometry, g.setup, state);
      const bool one = std::string(c.key) == "1";
      const std::int8_t shown = one ? g.setup.showCursor : g.player.inertia;
      const std::int8_t other = one ? g.player.inertia : g.setup.showCursor;
      EXPECT_EQ(shown, c.passes % 2 ? -1 : 0) << c.key << " for " << c.passes;
      EXPECT_EQ(other, 0);
      const std::string value = shown ? "-1" : " 0";
      if (one) {
        EXPECT_TRUE(CellsShow(19, 20, value, 0xFFFFFFFF));
      } else {
        EXPECT_TRUE(CellsShow(5, 2, value + std::string(11, ' ') + "inertia", 0xFF787832));
      }
    }), 0);
  }
}

// A title left alone draws nothing, so the window has nothing to show again;
// what it would have drawn is on the screen already.
TEST(RingChaseProgram, AStillTitleDrawsNothingUntilThePointerOrAKeyMoves) {
  Folder folder;
  Program run;
  run.In().At(0.75).Move(kCx + 30, 125);  // the cross over the catch rows
  run.In().At(0.9).Press("W");
  run.In().At(0.93).Release("W");
  const auto screen = [] {
    std::vector<ColorValue> px;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) px.push_back(plat::v2::ReadPixel(x, y));
    return px;
  };
  EXPECT_EQ(run.WithGame([&](Game& g) {
    plat::v2::SetColor(0xFFFFFFFF);  // as the title leaves it
    plat::v2::SleepUninterrupted(800);
    TitlePassState state;
    TitlePass(g.player, g.geometry, g.setup, state);
    const std::uint64_t changes = plat::core::ScreenChanges();
    for (int i = 0; i < 3; ++i) TitlePass(g.player, g.geometry, g.setup, state);
    EXPECT_EQ(plat::core::ScreenChanges(), changes) << "a still pointer and no key";
    const std::vector<ColorValue> still = screen();
    TitlePassState fresh;
    TitlePass(g.player, g.geometry, g.setup, fresh);
    EXPECT_EQ(screen(), still) << "a pass made to draw changes no pixel";

    // "W" switches inertia and the text colour: the pass after the last one
    // that saw it held draws even though the pointer is still, and prints
    // the help line in the new colour; the pass after that draws nothing.
    std::int8_t before;
    do {
      before = g.player.inertia;
      TitlePass(g.player, g.geometry, g.setup, state);
    } while (g.player.inertia == before);
    std::uint64_t atRelease;
    do {
      before = g.player.inertia;
      atRelease = plat::core::ScreenChanges();
      TitlePass(g.player, g.geometry, g.setup, state);
    } while (g.player.inertia != before);
    EXPECT_NE(plat::core::ScreenChanges(), atRelease);
    int inNewColour = 0;  // "press " (row 17 from column 20), left of the catch-rule labels
    for (int y = 128; y < 136; ++y)
      for (int x = 152; x < 200; ++x) inNewColour += plat::v2::ReadPixel(x, y) == 0xFF787832u;
    EXPECT_GT(inNewColour, 20);
    const std::uint64_t settled = plat::core::ScreenChanges();
    TitlePass(g.player, g.geometry, g.setup, state);
    EXPECT_EQ(plat::core::ScreenChanges(), settled);
  }), 0);
}

TEST(RingChaseProgram, RightClickStartsAfterTheSplashScreenOtherButtonsAtOnce) {
  struct Case {
    int button;
    bool splash;
  } cases[] = {{kLeft, false}, {kMiddle, false}, {kRight, true}};
  for (const Case& c : cases) {
    Folder folder;
    Program run;
    run.In().At(1.0).Click(100, kBelowStartLine, c.button);
    const int soon = run.ShotAt(1.3);
    const int later = run.ShotAt(7.0);
    run.In().At(7.1).Key("Escape", 0.3);
    EXPECT_EQ(run.Play(), 0);
    const Frame a = run.Shot(soon);
    EXPECT_EQ(ArenaShown(a), !c.splash) << "button " << c.button;
    EXPECT_EQ(CountColour(a, 0, 0, 80, 7, 0xFFC89696) > 10, c.splash) << "Vellichord";
    EXPECT_EQ(CountColour(a, 88, 0, 270, 7, 0xFF787832) > 10, c.splash);
    if (c.splash) {
      EXPECT_TRUE(ArenaShown(run.Shot(later)));
    }
  }
}

// The player runs right from 1.2 s on (10 pixels a frame) and escapes; then
// the choice after the round.
TEST(RingChaseProgram, AfterARoundLeftPlaysOnMiddleGoesToTheTitleEscapeQuits) {
  enum class Then { Next, Title, Quit, RightIgnored };
  for (const Then then : {Then::Next, Then::Title, Then::Quit, Then::RightIgnored}) {
    Folder folder;
    Program run;
    run.In().At(0.8).Click(200, 10, kRight);   // MAXRUN
    run.In().At(0.85).Click(200, 144);         // tackle
    run.In().At(1.0).Click(100, kBelowStartLine);
    run.In().At(1.2).Move(639, kCy);
    run.In().At(1.6).Move(kCx, kCy);
    int title = -1;
    switch (then) {
      case Then::Next:
        run.In().At(1.7).Click(kCx, kCy);
        run.In().At(1.9).Key("Escape", 0.3);
        break;
      case Then::Title:
        run.In().At(1.7).Click(kCx, kCy, kMiddle);
        title = run.ShotAt(2.8);
        run.In().At(3.0).Key("Escape", 0.3);
        break;
      case Then::Quit:
        run.In().At(1.7).Key("Escape", 0.3);
        break;
      case Then::RightIgnored:
        run.In().At(1.7).Click(kCx, kCy, kRight);
        run.In().At(1.9).Key("Escape", 0.3);
        break;
    }
    EXPECT_EQ(run.Play(), 0);
    const RoundState& round = run.game().round;
    switch (then) {
      case Then::Next:  // a second round, left with Escape
        EXPECT_EQ(round.result, 0);
        EXPECT_EQ(round.quit, 0);
        EXPECT_EQ(round.lastOutcome, 1);
        break;
      case Then::Title: {
        EXPECT_EQ(round.result, -2) << "Escape on the title ends the game without another round";
        EXPECT_EQ(round.lastOutcome, 0);
        const Frame f = run.Shot(title);
        EXPECT_EQ(f.At(10, 168), 0xFF00FA00) << "the title's start line";
        EXPECT_EQ(run.game().setup.mode, kModeMaxRun);
        EXPECT_EQ(run.game().setup.catchIndex, 2);
        EXPECT_EQ(round.chaserCount, run.game().setup.modes[kModeMaxRun].startCount);
        break;
      }
      case Then::Quit:
      case Then::RightIgnored:
        EXPECT_EQ(round.result, -1);
        EXPECT_EQ(round.quit, -1);
        EXPECT_EQ(round.lastOutcome, 1);
        break;
    }
  }
}

TEST(RingChaseProgram, HighScoresAndThumbnailsSurviveARestart) {
  Folder folder;
  {
    Program first;
    EXPECT_EQ(first.WithGame([](Game& g) {
      g.gallery.highScores = {4, 5, 6};
      for (int mode = 0; mode <= 2; ++mode) {
        plat::v2::DrawLine(0, 0, 639, 479, 0xFF3060F0 + 0x100000 * mode, plat::v2::LineKind::FilledBox);
        plat::v2::Locate(60, 1);
        SaveHighScore(mode, g.player, g.gallery, g.geometry);
      }
    }), 0);
  }
  Program second;
  const int title = second.ShotAt(1.0);
  second.In().At(1.2).Key("Escape", 0.3);
  EXPECT_EQ(second.Play(), 0);
  EXPECT_EQ(second.game().gallery.highScores, (std::array<std::int32_t, 3>{4, 5, 6}));
  // The title draws each thumbnail in XOR over black along the bottom
  // third; a block's channel sums over 3 make it a third brighter.
  const Frame f = second.Shot(title);
  EXPECT_EQ(f.At(20, 330), 0xFF4080FFu);  // red 0x30, green 0x60, blue 0xF0 held at 255
  EXPECT_EQ(f.At(233, 330), 0xFF5580FFu);  // red 0x40
  EXPECT_EQ(f.At(447, 330), 0xFF6B80FFu);  // red 0x50
}

// A new best that cannot be saved is said on screen, with the reason, below
// "saving.."; the files there stay as they were.
TEST(RingChaseProgram, AFailedSaveSaysWhatWasNotSavedAndWhy) {
  enum class Fault { FullDisk, FoldersInTheWay };
  for (const Fault fault : {Fault::FullDisk, Fault::FoldersInTheWay}) {
    Folder folder;
    if (fault == Fault::FoldersInTheWay) {
      fs::create_directory("high.dat");
      fs::create_directory("high1.bmp");
    } else {
      std::ofstream("high.dat", std::ios::binary) << std::string(900, '\x01');
    }
    Program run;
    EXPECT_EQ(run.WithGame([&](Game& g) {
      const auto save = [&] {
        g.gallery.highScores[1] = 50;
        plat::v2::SetColor(0xFFFFFFFF);
        plat::v2::Locate(10, 1);
        SaveHighScore(1, g.player, g.gallery, g.geometry);
      };
      if (fault == Fault::FullDisk) {
        plat::core::testing::WithFileSizeLimit(600, save);
        EXPECT_TRUE(CellsShow(11, 1, "high score not saved: File too large", 0xFFFFFFFF));
        EXPECT_TRUE(CellsShow(12, 1, "screenshot not saved: File too large", 0xFFFFFFFF));
      } else {
        save();
        EXPECT_TRUE(CellsShow(11, 1, "high score not saved: high.dat cannot be read", 0xFFFFFFFF));
        EXPECT_TRUE(CellsShow(12, 1, "screenshot not saved: Is a directory", 0xFFFFFFFF));
      }
      EXPECT_TRUE(CellsShow(13, 1, "press button to continue", 0xFFFFFFFF));
    }), 0);
    if (fault == Fault::FullDisk) {
      EXPECT_EQ(Read("high.dat"), std::string(900, '\x01'));
      EXPECT_FALSE(fs::exists("high1.bmp"));
    } else {
      EXPECT_TRUE(fs::is_directory("high.dat"));
      EXPECT_TRUE(fs::is_directory("high1.bmp"));
    }
  }
}

// Contact in one frame is not a capture; in two frames in a row it is.
TEST(RingChaseProgram, ACaptureTakesTwoFramesOfContact) {
  Folder folder;
  Program run;
  run.In().At(0.5).Click(kCx, kCy);
  EXPECT_EQ(run.WithGame([](Game& g) {
    plat::v2::SetMouse(kCx, kCy, 0);
    g.player.x = g.player.prevX = kCx;
    g.player.y = g.player.prevY = kCy;
    SetChaserCount(g.round, 2);
    g.chasers[1].x = g.chasers[1].prevX = kCx + 1;
    g.chasers[1].y = g.chasers[1].prevY = kCy;
    g.chasers[2].x = 100;
    PlayFrame(g);
    EXPECT_EQ(g.round.result, 0);
    EXPECT_EQ(g.player.touched, -1);
    PlayFrame(g);
    EXPECT_EQ(g.round.result, -1);
    EXPECT_EQ(g.round.lastOutcome, -1);
  }), 0);
}

// Caught and out of the arena in one frame: the round ends once, its rings
// are banked once.
TEST(RingChaseProgram, ARoundEndsOnceWhenCaughtAndOutsideTogether) {
  Folder folder;
  Program run;
  run.In().At(0.5).Click(kCx, kCy);
  EXPECT_EQ(run.WithGame([](Game& g) {
    plat::v2::SetMouse(kCx, kCy, 0);
    g.setup.mode = kModeEscape;
    const float outside = kCx + 250;
    g.player.x = g.player.prevX = outside;
    g.player.y = g.player.prevY = kCy;
    g.player.touched = -1;
    g.player.rings = 3;
    SetChaserCount(g.round, 2);
    g.chasers[1].x = g.chasers[1].prevX = outside;
    g.chasers[1].y = g.chasers[1].prevY = kCy;
    PlayFrame(g);
  }), 0);
  EXPECT_EQ(run.game().round.result, -1);
  EXPECT_EQ(run.game().player.score, 3);
  EXPECT_EQ(run.game().player.best, 3);
  EXPECT_EQ(run.game().gallery.highScores[kModeEscape], 3);
  const std::string bytes = Read("high.dat");
  ASSERT_EQ(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 3);
}

// SURVIVAL's frame counter is not reset by a new round.
TEST(RingChaseProgram, SurvivalsClockRunsOnAcrossRounds) {
  Folder folder;
  Program run;
  run.In().At(0).Press("Escape");
  EXPECT_EQ(run.WithGame([](Game& g) {
    SetChaserCount(g.round, 10);
    g.round.survivalTicks = 250;
    PlayRound(g);  // one frame, then Escape ends it
  }), 0);
  EXPECT_EQ(run.game().round.chaserCount, 11);
  EXPECT_EQ(run.game().round.survivalTicks, 0);
  EXPECT_EQ(run.game().round.result, 0);
}

}  // namespace
}  // namespace ringchase
