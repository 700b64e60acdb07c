// What savecfg, condump and GFXSavePic leave when their file cannot be
// written or their process is killed while saving: the old file whole or
// the new one, a symbolic link kept, and the failure said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/host.h"
#include "helpers/picture.h"
#include "helpers/picture_host.h"
#include "platform/core/tests/save_faults.h"

namespace {

using namespace host;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using plat::core::testing::KillWhileSaving;
using plat::core::testing::WithFileSizeLimit;

// Each test has an archived byte variable and a binding for F1, so savecfg and condump have
// something to write.
class DravnothSaves : public gfxtest::PictureHost {
 protected:
  void SetUp() override {
    gfxtest::PictureHost::SetUp();
    Str name("volume");
    ConDefVar(*name, kCvarArchived, &volume_);
    Send("bind f1 \"echo help\"");
  }
  // The working folder's names, sorted.
  static Lines Files() {
    Lines names;
    // The checks on Files show that a save leaves no temporary names behind.
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  // ConDefVar is given this field's address, so the library reads and writes the fixture's own
  // storage.
  std::uint8_t volume_ = 5;
};

TEST_F(DravnothSaves, SavecfgAndCondumpKeepTheOldFileWhenTheyCannotWriteAndSaySo) {
  struct Case {
    std::string command, file, start;  // `start`: how the new file begins
  } cases[] = {{"savecfg test", "test.cfg", "//\r\n"}, {"condump dump", "dump.txt", "> bind f1"}};
  const auto unable = [](const Case& c) { return Lines{c.command, "Unable to write " + c.file}; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    // A disk that fills up part way: nothing is "saved", the old file stays.
    WriteFile(c.file, "old contents\r\n");
    Lines said;
    // A 20-byte limit cuts the write short. An error is printed, and the old contents survive.
    WithFileSizeLimit(20, [&] { said = Typed(c.command); });
    EXPECT_EQ(said, unable(c));
    EXPECT_EQ(Console().kinds[0], kLineError);
    EXPECT_EQ(ReadFile(c.file), "old contents\r\n");
    // A folder in the way.
    fs::remove(c.file);
    fs::create_directory(c.file);
    // With a folder in the way, the write fails and the folder is left empty.
    EXPECT_EQ(Typed(c.command), unable(c));
    EXPECT_TRUE(fs::is_empty(c.file));
    fs::remove(c.file);
    // A symbolic link stays a link; the file it names gets the new contents.
    fs::create_directory("real");
    WriteFile("real/file", "old");
    fs::create_symlink("real/file", c.file);
    // Saving through a link keeps the link and writes the new contents into the file it names.
    Send(c.command);
    EXPECT_TRUE(fs::is_symlink(c.file));
    EXPECT_EQ(ReadFile("real/file").substr(0, c.start.size()), c.start);
    fs::remove(c.file);
    fs::remove_all("real");
  }
  EXPECT_EQ(Files(), Lines{}) << "no stray file";
}

TEST_F(DravnothSaves, AKilledSavecfgLeavesTheOldOrTheNewFile) {
  // Enough lines that a kill often lands while they are written.
  for (int i = 0; i < 300; ++i) Send("set v" + std::to_string(i) + " " + std::string(60, 'x'));
  const std::string bindings[2] = {"bind f2 \"echo first\"", "bind f2 \"echo the second one\""};
  std::string versions[2];
  for (int v : {0, 1}) {
    Send(bindings[v]);
    Send("savecfg test");
    // versions holds the two complete files the two bindings produce. After each kill, the file
    // must equal one of them.
    versions[v] = ReadFile("test.cfg");
  }
  KillWhileSaving(
      30,
      [&](int i) {
        Send(bindings[i % 2]);
        Send("savecfg test");
      },
      [&] {
        const std::string now = ReadFile("test.cfg");
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << now;
      });
  Send("savecfg test");
  // A final save leaves only test.cfg, with no stray partial file.
  EXPECT_EQ(Files(), Lines{"test.cfg"});
}

TEST_F(DravnothSaves, AKilledCondumpLeavesAWholeDump) {
  // Each dump ends with its own command's echo, whatever came before it.
  for (int i = 0; i < 300; ++i) Send("echo " + std::string(60, 'x'));
  Send("condump dump");
  KillWhileSaving(
      30, [](int) { Send("condump dump"); },
      [] {
        const std::string now = ReadFile("dump.txt");
        // Every surviving dump starts with SetUp's bind echo and ends with the echo of its own
        // condump.
        EXPECT_EQ(now.substr(0, 9), "> bind f1");
        EXPECT_TRUE(now.ends_with("> condump dump\r\n")) << now;
      });
  Send("condump dump");
  EXPECT_EQ(Files(), Lines{"dump.txt"});
}

TEST_F(DravnothSaves, GFXSavePicTellsItsHostWhetherTheFileWasWritten) {
  gfxtest::Picture p(64, 64, 0xFF336699u);
  const auto save = [&](const std::string& name, void* img) {
    Str file(name);
    return GFXSavePic(*file, img, 0);
  };
  WriteFile("pic.bmp", "old picture");
  // Under a 100-byte limit, both the BMP and PCX saves report an unwritable file, and the old
  // pic.bmp is kept.
  WithFileSizeLimit(100, [&] {
    EXPECT_EQ(save("pic.bmp", p.Data()), kGfxSaveUnwritable);
    EXPECT_EQ(save("pic.pcx", p.Data()), kGfxSaveUnwritable);
  });
  EXPECT_EQ(ReadFile("pic.bmp"), "old picture");
  // A null picture answers kGfxSaveNoPicture and leaves the file alone.
  EXPECT_EQ(save("pic.bmp", nullptr), kGfxSaveNoPicture);
  EXPECT_EQ(ReadFile("pic.bmp"), "old picture");
  fs::create_directory("folder.png");
  EXPECT_EQ(save("folder.png", p.Data()), kGfxSaveUnwritable);
  EXPECT_EQ(save("missing/pic.png", p.Data()), kGfxSaveUnwritable);
  // A folder in the way and a missing folder fail alike, and no new file appears.
  EXPECT_EQ(Files(), (Lines{"folder.png", "pic.bmp"}));

  fs::create_directory("real");
  fs::create_symlink("real/pic.png", "link.png");
  // The link stays a link, and its target receives PNG data, checked by its signature.
  EXPECT_EQ(save("link.png", p.Data()), kGfxSaved);
  EXPECT_TRUE(fs::is_symlink("link.png"));
  EXPECT_EQ(ReadFile("real/pic.png").substr(0, 4), "\x89PNG");
  EXPECT_EQ(save("pic.bmp", p.Data()), kGfxSaved);
  EXPECT_EQ(ReadFile("pic.bmp").substr(0, 2), "BM");
}

TEST_F(DravnothSaves, AKilledPictureSaveLeavesTheOldOrTheNewFile) {
  // Two pictures with different contents give two distinct saved files. After every kill, pic.bmp
  // must be one of them.
  gfxtest::Picture pictures[2] = {gfxtest::Picture(256, 256, 0xFF102030u), gfxtest::Picture::Numbered(256, 200)};
  std::string versions[2];
  for (int v : {0, 1}) {
    Str file("pic.bmp");
    ASSERT_EQ(GFXSavePic(*file, pictures[v].Data(), 0), kGfxSaved);
    versions[v] = ReadFile("pic.bmp");
  }
  KillWhileSaving(
      30,
      [&](int i) {
        Str file("pic.bmp");
        GFXSavePic(*file, pictures[i % 2].Data(), 0);
      },
      [&] {
        const std::string now = ReadFile("pic.bmp");
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << now.size() << " bytes";
      });
  Str file("pic.bmp");
  EXPECT_EQ(GFXSavePic(*file, pictures[0].Data(), 0), kGfxSaved);
  EXPECT_EQ(Files(), Lines{"pic.bmp"});
}

}  // namespace
