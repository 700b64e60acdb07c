// The game on the sample world, headless on the virtual clock, following
// play.script: buying at the grocer's, working a shift at the mill and
// coming back to town. In-process to see the world it leaves; as the real
// binary to see what it shows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "adventure/common/tests/game_folder.h"
#include "adventure/game/program.h"
#include "adventure/game/world.h"
#include "platform/harness/png.h"
#include "platform/harness/process.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"

namespace adventure::game {
namespace {

namespace fs = std::filesystem;

// The sample world freshly generated, so what a person saved in the play
// folder does not change what these runs see.
class SampleWorldFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<adventure::testing::GameFolder>();
    const std::string command = std::string(ASSETGEN) + " tilegame " + folder_->path().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  void TearDown() override { folder_.reset(); }

 private:
  std::unique_ptr<adventure::testing::GameFolder> folder_;
};
const auto* const kSampleWorld = ::testing::AddGlobalTestEnvironment(new SampleWorldFolder);

std::string PlayScript() {
  std::ifstream in(PLAY_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Play, BuysWorksAndComesBack) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  plat::harness::Session run(options);
  ASSERT_EQ(run.AddScript(PlayScript()), "");
  const auto played = std::make_unique<World>();
  World& world = *played;
  ASSERT_EQ(run.Run([&] { AdventureMain(world); }), 0);
  EXPECT_GT(run.Seconds(), 34.0) << "ended by the Escape at the end";

  EXPECT_EQ(world.inventoryItems[1], 2);
  EXPECT_EQ(world.inventoryCounts[1], 4) << "one more chocolate, in the slot that held three";
  // 1/25/30 less 2 pence, put in order, then a level-4 wage added field by field.
  EXPECT_EQ(world.pounds, 2 + 2);
  EXPECT_EQ(world.shillings, 7 + 7);
  EXPECT_EQ(world.pence, 4 + 6);
  EXPECT_EQ(world.shiftCredits, 30);
  EXPECT_GT(world.timeOfDay, 200);
  EXPECT_LT(world.energy, 12.0);
  EXPECT_EQ(world.mapName, "landb6");
  EXPECT_EQ(world.returnPoint.mapName, "landb7") << "the last warp left the mill";
  EXPECT_EQ(world.cameraCol, 0);
  EXPECT_LT(world.HeroMapY(), 200) << "in front of the workshop";
}

// Through the workshop door from where the road meets it, then standing
// still: the hero stays where the warp put him, in and out again.
TEST(Play, StandingStillAfterTheMillDoorStaysThere) {
  const struct {
    const char* where;
    std::string script;
    const char* map;
  } cases[] = {
      {"in the mill", "", "landb7"},
      {"back in town", "at 6 press Down\nat 7 release Down\n", "landb6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    plat::harness::Options options;
    options.face = plat::core::Face::kV2;
    plat::harness::Session run(options);
    ASSERT_EQ(run.AddScript("at 1 press Left\nat 1.395 release Left\nat 1.495 press Up\nat 4.459 release Up\n" +
                            c.script + "at 15 key Escape\n"),
              "");
    const auto played = std::make_unique<World>();
    ASSERT_EQ(run.Run([&] { AdventureMain(*played); }), 0);
    EXPECT_EQ(played->mapName, c.map);
    int loads = 0;
    for (const std::string& open : run.TraceOf("file")) loads += open.starts_with("open maps/") ? 1 : 0;
    EXPECT_EQ(loads, c.script.empty() ? 2 : 3) << "the town, then each warp once";
  }
}

TEST(Play, TheRealBinaryShowsTheShopThePayAndTheTown) {
  const plat::harness::ScratchDir shots;
  plat::harness::ProgramRun program;
  program.program = TILEGAME;
  program.workdir = fs::current_path().string();
  program.env = {{"SUITE_HEADLESS", "1"},
                 {"SUITE_SCRIPT", PLAY_SCRIPT},
                 {"SUITE_TIME_LIMIT", "120"},
                 {"SUITE_SCREENSHOT", "4.5:" + (shots / "shop.png").string() + ",23.5:" +
                                          (shots / "pay.png").string() + ",34:" + (shots / "town.png").string()}};
  ASSERT_EQ(plat::harness::RunProgram(program), 0);

  auto load = [&](const char* name) {
    plat::core::Frame frame;
    EXPECT_TRUE(plat::harness::LoadPng((shots / name).string(), frame)) << name;
    return frame;
  };
  const std::uint32_t blue = 0xFF0000AA, grey = 0xFF555555;
  const plat::core::Frame shop = load("shop.png");
  EXPECT_EQ(shop.At(500, 425), blue) << "the grocer's dialog box";
  EXPECT_EQ(shop.At(500, 100), load("town.png").At(500, 100)) << "the town around it";
  const plat::core::Frame pay = load("pay.png");
  EXPECT_EQ(pay.At(500, 300), grey) << "the pay screen's panel";
  // Where the workshop's roof shows in town, the pay screen's panel lies
  // over the mill; back outside, the roof is there again.
  const plat::core::Frame town = load("town.png");
  const int roofX = 7 * 32 + 16, roofY = 1 * 32 + 4;
  EXPECT_NE(pay.At(roofX, roofY), shop.At(roofX, roofY));
  EXPECT_EQ(town.At(roofX, roofY), shop.At(roofX, roofY));
}

// A FIFO where the player's start file or the first map should be would
// hold the game in its open for ever: it is refused at once (read as an
// empty file) and Escape ends the game as usual.
TEST(Play, AFifoForAFileIsRefusedAndEscapeStillEnds) {
  for (const char* name : {"pelm.qst", "maps/landb6.ma3"}) {
    const plat::harness::ScratchDir world;
    ASSERT_EQ(std::system((std::string(ASSETGEN) + " tilegame " + world.path().string()).c_str()), 0);
    ASSERT_TRUE(fs::remove(world / name)) << name;
    ASSERT_EQ(::mkfifo((world / name).c_str(), 0600), 0) << name;
    world.Write("escape.script", "at 1 key Escape\n");

    plat::harness::ProgramRun program;
    program.program = TILEGAME;
    program.workdir = world.path().string();
    program.env = {{"SUITE_HEADLESS", "1"},
                   {"SUITE_SCRIPT", "escape.script"},
                   {"SUITE_TRACE", "trace.txt"},
                   {"SUITE_TIME_LIMIT", "30"}};
    program.wallSeconds = 60;
    EXPECT_EQ(plat::harness::RunProgram(program), 0) << name;
    const std::string trace = world.Read("trace.txt");
    EXPECT_NE(trace.find(std::string("open ") + name + " input -> 75"), std::string::npos) << name << "\n" << trace;
  }
}

}  // namespace
}  // namespace adventure::game
