// "high.dat" and the thumbnails in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/tests/save_faults.h"
#include "platform/harness/scratch_dir.h"
#include "platform/v2/files.h"
#include "platform/v2/graphics.h"
#include "platform/v2/text.h"
#include "ringchase/high_scores.h"
#include "ringchase/records.h"

namespace ringchase {
namespace {

namespace fs = std::filesystem;

// A 90 x 48 screen and thumbnails of 30 x 16; the messages of a save go to
// the lower rows, below what the tests look at.
class HighScoreFile : public plat::harness::InScratchDir {
 protected:
  void SetUp() override {
    ASSERT_EQ(plat::v2::ScreenRes(90, 48, 32, 1, plat::v2::kScreenNoWindow), 0);
    desktopHeight = 48;
    for (auto& t : gallery.thumbnails) t = plat::v2::ImageCreate(30, 16, 0xFF000000);
  }
  void TearDown() override {
    for (auto& t : gallery.thumbnails) plat::v2::ImageDestroy(t);
  }
  void Save(int mode, std::int32_t score) {
    gallery.highScores[mode] = score;
    plat::v2::Locate(5, 1);
    SaveHighScore(mode, player, gallery, geometry);
  }

  ScreenGeometry geometry{90, 48, 45, 24};
  Gallery gallery;
  Player player;
};

std::int32_t Le32(const std::string& bytes, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
                                   static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
                                   static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24);
}

TEST_F(HighScoreFile, EachModeHasItsFourBytes) {
  struct Case {
    int mode;
    std::size_t offset, lengthAlone;
  } cases[] = {{0, 0, 4}, {1, 384, 388}, {2, 896, 900}};
  for (const Case& c : cases) {
    fs::remove("high.dat");
    Save(c.mode, 0x01020304 + c.mode);
    const std::string bytes = Read("high.dat");
    ASSERT_EQ(bytes.size(), c.lengthAlone) << "mode " << c.mode;
    EXPECT_EQ(Le32(bytes, c.offset), 0x01020304 + c.mode);
    EXPECT_EQ(bytes.find_first_not_of('\0'), c.offset) << "zero bytes in the gap";
  }
  // Later scores leave the others where they are.
  Save(0, 7);
  Save(1, -2);
  const std::string bytes = Read("high.dat");
  ASSERT_EQ(bytes.size(), 900u);
  EXPECT_EQ(Le32(bytes, 0), 7);
  EXPECT_EQ(Le32(bytes, 384), -2);
  EXPECT_EQ(Le32(bytes, 896), 0x01020306);
  EXPECT_FALSE(fs::exists("high.dat.tmp"));

  Gallery loaded;
  LoadHighScores(loaded);
  EXPECT_EQ(loaded.highScores, (std::array<std::int32_t, 3>{7, -2, 0x01020306}));
}

TEST_F(HighScoreFile, ShortOrMissingFieldsReadAsZero) {
  struct Case {
    std::size_t length;
    std::array<std::int32_t, 3> scores;
  } cases[] = {
      {0, {0, 0, 0}},
      {2, {0, 0, 0}},
      {386, {0x11111111, 0, 0}},  // the SURVIVAL field cut in half
      {900, {0x11111111, 0x11111111, 0x11111111}},
  };
  for (const Case& c : cases) {
    Write("high.dat", std::string(c.length, '\x11'));
    Gallery loaded;
    loaded.highScores = {5, 5, 5};
    LoadHighScores(loaded);
    EXPECT_EQ(loaded.highScores, c.scores) << c.length << " bytes";
  }
  fs::remove("high.dat");
  Gallery loaded;
  LoadHighScores(loaded);
  EXPECT_EQ(loaded.highScores, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_TRUE(fs::exists("high.dat")) << "created empty";
}

TEST_F(HighScoreFile, OnlyTheBytesTheGameUsesAreReadAndWritten) {
  // A file far longer than the 900 bytes of the three scores.
  std::string used(900, '\0');
  for (std::size_t i = 0; i < used.size(); ++i) used[i] = static_cast<char>(i * 7);
  Write("high.dat", used);
  fs::resize_file("high.dat", 64u << 20);
  Gallery loaded;
  LoadHighScores(loaded);
  EXPECT_EQ(loaded.highScores[2], Le32(used, 896));
  Save(1, 99);
  const std::string bytes = Read("high.dat");
  ASSERT_EQ(bytes.size(), 900u);
  EXPECT_EQ(Le32(bytes, 384), 99);
  EXPECT_EQ(bytes.substr(0, 384), used.substr(0, 384));
  EXPECT_EQ(bytes.substr(388), used.substr(388));
}

TEST_F(HighScoreFile, SymbolicLinksStayLinks) {
  fs::create_directory("kept");
  Write("kept/scores", std::string(4, '\x05'));
  fs::create_symlink("kept/scores", "high.dat");
  fs::create_symlink("kept/picture.bmp", "high0.bmp");
  Save(0, 9);
  EXPECT_TRUE(fs::is_symlink("high.dat"));
  EXPECT_TRUE(fs::is_symlink("high0.bmp"));
  EXPECT_EQ(Le32(Read("kept/scores"), 0), 9);
  EXPECT_EQ(Read("kept/picture.bmp").substr(0, 2), "BM");
}

TEST_F(HighScoreFile, AKilledSaveLeavesTheOldOrTheNewFiles) {
  Save(2, 1);
  const auto pictureSize = fs::file_size("high2.bmp");
  plat::core::testing::KillWhileSaving(
      30, [&](int i) { Save(2, i % 2 == 0 ? 1111 : 2222); },
      [&] {
        const std::string bytes = Read("high.dat");
        ASSERT_EQ(bytes.size(), 900u);
        const std::int32_t score = Le32(bytes, 896);
        EXPECT_TRUE(score == 1 || score == 1111 || score == 2222) << score;
        EXPECT_EQ(fs::file_size("high2.bmp"), pictureSize);
        EXPECT_EQ(plat::v2::LoadBitmap("high2.bmp", gallery.thumbnails[0]), 0);
      });
  Save(2, 3);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"high.dat", "high2.bmp"})) << "no stray file";
}

TEST_F(HighScoreFile, ThumbnailShrinksTheScreenByThree) {
  // Red 90 up to column 18, blue 240 from column 19, one white 2 x 2 block.
  // Blocks start at even columns; block bx lands on thumbnail column
  // bx / 3 rounded, a later block overwriting an earlier one there.
  plat::v2::DrawLine(0, 0, 18, 47, 0xFF5A0000, plat::v2::LineKind::FilledBox);
  plat::v2::DrawLine(19, 0, 89, 47, 0xFF0000F0, plat::v2::LineKind::FilledBox);
  plat::v2::DrawLine(22, 10, 23, 11, 0xFFFFFFFF, plat::v2::LineKind::FilledBox);
  Save(2, 3);
  plat::v2::ImageBuffer* t = gallery.thumbnails[2];
  struct Case {
    int x, y;
    ColorValue colour;
  } cases[] = {
      {1, 1, 0xFF780000},  // block (4, 4): 4 x 90 / 3 = 120
      {6, 0, 0xFF3C00A0},  // block (18, 0) straddles: 2 x 90 / 3 = 60 red, 2 x 240 / 3 = 160 blue
      {8, 3, 0xFF0000FF},  // block (24, 10): 4 x 240 / 3 = 320 held at 255, nothing carried into green
      {7, 3, 0xFFFFFFFF},  // block (22, 10): each channel held at 255, alpha kept
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::v2::ReadPixel(c.x, c.y, t), c.colour) << c.x << ", " << c.y;

  // The file holds the same picture, and a fresh start reads it back.
  ASSERT_TRUE(fs::exists("high2.bmp"));
  Gallery loaded;
  loaded.thumbnails[2] = plat::v2::ImageCreate(30, 16, 0xFF000000);
  LoadHighScores(loaded);
  for (const Case& c : cases) EXPECT_EQ(plat::v2::ReadPixel(c.x, c.y, loaded.thumbnails[2]), c.colour);
  plat::v2::ImageDestroy(loaded.thumbnails[2]);
  EXPECT_EQ(loaded.highScores[2], 3);
}

}  // namespace
}  // namespace ringchase
