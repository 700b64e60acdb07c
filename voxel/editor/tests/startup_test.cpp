// The editor's start and end as a user meets them: which document it opens,
// what it refuses to touch, and what it leaves on disk.
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>

#include <string>
#include <vector>

#include "editor_run.h"
#include "platform/core/present.h"
#include "platform/core/tests/save_faults.h"
#include "voxel/editor/document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"
#include "platform/harness/png.h"

namespace voxel::editor {
namespace {

using testing::Document;

class Startup : public testing::EditorRun {};

const std::string kQuit = "at 0.2 key Escape\n";

Document Sample() {
  Document d;
  d.size = {4, 3, 2};
  d.cells[{0, 0, 0}] = 0xFF102030u;
  d.cells[{3, 2, 1}] = 0x80FFEEDDu;
  d.cells[{1, 1, 0}] = 0x00AABBCCu;  // colour bytes, alpha 0
  return d;
}

TEST_F(Startup, WithoutArgumentsAnEmptyUntitledDocumentIsMadeAndSaved) {
  EXPECT_EQ(Run(kQuit), 0) << Stderr();
  EXPECT_EQ(Files(), std::vector<std::string>{"Untitled.png"});
  EXPECT_EQ(ReadDocument("Untitled.png"), (Document{{32, 32, 32}, {}}));
}

TEST_F(Startup, AnExistingUntitledDocumentIsOpenedNotReplaced) {
  WriteDocument("Untitled.png", Sample());
  const std::string before = Bytes("Untitled.png");
  EXPECT_EQ(Run("at 0.2 close\n"), 0) << Stderr();
  EXPECT_EQ(Bytes("Untitled.png"), before);
}

TEST_F(Startup, ANamedDocumentIsOpenedWithItsArgumentsJoinedByBlanks) {
  WriteDocument("my model.png", Sample());
  const std::string before = Bytes("my model.png");
  EXPECT_EQ(Run(kQuit, {"my", "model.png"}), 0) << Stderr();
  EXPECT_EQ(Files(), std::vector<std::string>{"my model.png"});
  EXPECT_EQ(Bytes("my model.png"), before);

  // A name that is not a file gives the untitled document.
  EXPECT_EQ(Run(kQuit, {"missing.png"}), 0) << Stderr();
  EXPECT_EQ(Files(), (std::vector<std::string>{"Untitled.png", "my model.png"}));
}

TEST_F(Startup, DocumentsThatCannotBeOpenedAreLeftAsTheyAre) {
  WriteDocument("good.png", Sample());
  const std::string good = Bytes("good.png");
  // Headers that announce a picture 1025 pixels wide, and one of 1024 x 1024 x
  // 1024 voxels (each side within the cap, 4 GB of pixels).
  std::string wide = good.substr(0, 33);
  wide[16] = 0, wide[17] = 0, wide[18] = 4, wide[19] = 1;
  std::string huge = good.substr(0, 33);
  huge.replace(16, 8, std::string("\0\0\4\0\0\x10\0\0", 8));
  struct Case {
    std::string name, bytes;
    std::vector<std::string> args;
    std::string reason;
  };
  const Case cases[] = {
      {"broken.png", good.substr(0, good.size() - 20), {"broken.png"}, "it is damaged"},
      {"notes.png", "just some words, not a picture", {"notes.png"}, "it is not a PNG picture"},
      {"wide.png", wide, {"wide.png"}, "it is too large (over 1024 voxels on a side or 2 GB of voxels)"},
      {"huge.png", huge, {"huge.png"}, "it is too large"},
      {"empty.png", "", {"empty.png"}, "it is empty or cannot be read"},
      {"Untitled.png", good.substr(0, 60), {}, "it is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.name, c.bytes);
    EXPECT_EQ(Run(kQuit, c.args), 1);
    EXPECT_NE(Stderr().find("cannot open \"" + c.name + "\": " + c.reason), std::string::npos) << Stderr();
    EXPECT_EQ(Bytes(c.name), c.bytes);
    std::filesystem::remove(Path(c.name));
    EXPECT_EQ(Files(), std::vector<std::string>{"good.png"});
  }
  // A FIFO is refused at once, never waited on.
  ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0644), 0);
  EXPECT_EQ(Run(kQuit, {"pipe.png"}), 1);
  EXPECT_NE(Stderr().find("cannot open \"pipe.png\": it is not a file; the file was left as it is"), std::string::npos)
      << Stderr();
}

// The tool bar's buttons that cannot be had are said once, on stderr and in
// the trace, as any picture that could not be loaded; the editor goes on.
TEST_F(Startup, AButtonsFileThatCannotBeUsedIsSaidOnce) {
  WriteDocument("Buttons.png", Document{{129, 8, 8}, {}});
  const std::string wide = Bytes("Buttons.png");
  WriteDocument("Buttons.png", Document{{72, 8, 8}, {}});
  const std::string cut = Bytes("Buttons.png").substr(0, 100);
  std::filesystem::remove(Path("Buttons.png"));
  struct Case {
    std::string bytes;  // "" for no file, "fifo" for a FIFO
    std::string reason;
  };
  const Case cases[] = {
      {"", "missing"},
      {"fifo", "not a file"},
      {wide, "too large (over 128 voxels on a side or 2 GB of voxels)"},
      {cut, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    if (c.bytes == "fifo") ASSERT_EQ(::mkfifo(Path("Buttons.png").c_str(), 0644), 0);
    else if (!c.bytes.empty()) WriteBytes("Buttons.png", c.bytes);
    EXPECT_EQ(Run(kQuit, {}, {{"SUITE_TRACE", "trace.txt"}}), 0) << Stderr();
    const std::string line = "picture \"Buttons.png\" not loaded: " + c.reason + "\n";
    const std::string err = Stderr();
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find(line), err.rfind(line)) << err;
    EXPECT_NE(Bytes("trace.txt").find(line), std::string::npos) << Bytes("trace.txt");
    std::filesystem::remove(Path("Buttons.png"));
  }
}

// A picture the document form cannot hold as it is: 16-bit grey and alpha,
// 32 x 1024 (a 32^3 volume, every voxel empty), with a text chunk.
std::string SixteenBitPicture() {
  const auto be32 = [](uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(uint32_t(data.size())) + body + be32(uint32_t(crc));
  };
  const std::string rows(1024 * (1 + 32 * 4), '\0');
  std::string packed(compressBound(rows.size()), '\0');
  uLongf length = packed.size();
  compress(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(rows.data()), rows.size());
  packed.resize(length);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", be32(32) + be32(1024) + std::string("\x10\x04\0\0\0", 5)) +
         chunk("tEXt", std::string("Comment\0kept", 12)) + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST_F(Startup, APictureLeftUnchangedIsNotRewrittenButAChangedOneIsSaved) {
  const std::string picture = SixteenBitPicture();
  WriteBytes("picture.png", picture);
  EXPECT_EQ(Run("at 0.2 press Left\nat 0.4 release Left\n" + kQuit, {"picture.png"}), 0) << Stderr();
  EXPECT_EQ(Bytes("picture.png"), picture);

  // A pencil click on the floor's middle cell.
  EXPECT_EQ(Run("at 0.2 move 405 295\nat 0.3 click 405 295\nat 0.5 key Escape\n", {"picture.png"}), 0) << Stderr();
  EXPECT_EQ(ReadDocument("picture.png"), (Document{{32, 32, 32}, {{{16, 16, 0}, 0xFFFF0707u}}}));
  EXPECT_EQ(Files(), std::vector<std::string>{"picture.png"});
}

TEST_F(Startup, WithoutVideoNothingIsWritten) {
  EXPECT_EQ(Run(kQuit, {}, {{"SDL_VIDEODRIVER", "nosuchdriver"}}), 1);
  EXPECT_NE(Stderr().find("cannot start SDL"), std::string::npos) << Stderr();
  EXPECT_TRUE(Files().empty());
}

TEST_F(Startup, ADocumentThatCouldNeverBeSavedIsRefusedAtStart) {
  // A folder where the document would go: the work could never be kept.
  std::filesystem::create_directory(Path("Untitled.png"));
  EXPECT_EQ(Run(kQuit), 1);
  EXPECT_NE(Stderr().find("cannot open \"Untitled.png\": it could never be saved there (Is a directory)"),
            std::string::npos)
      << Stderr();
  EXPECT_EQ(Files(), std::vector<std::string>{"Untitled.png"});
  EXPECT_TRUE(std::filesystem::is_empty(Path("Untitled.png")));
  if (::geteuid() != 0) {  // the superuser may write anywhere
    std::filesystem::remove(Path("Untitled.png"));
    std::filesystem::create_directory(Path("locked"));
    WriteDocument("locked/model.png", Sample());
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_EQ(Run(kQuit, {"locked/model.png"}), 1);
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::owner_all);
    EXPECT_NE(Stderr().find("cannot open \"locked/model.png\": it could never be saved there"), std::string::npos)
        << Stderr();
  }
}

// A pencil click on the floor's middle cell of a 32 x 32 x 32 document.
const std::string kPaintAndQuit = "at 0.2 move 405 295\nat 0.3 click 405 295\nat 0.5 key Escape\n";
const Document kPainted{{32, 32, 32}, {{{16, 16, 0}, 0xFFFF0707u}}};

TEST_F(Startup, WhenTheDiskIsFullAtQuitTheWorkIsSavedToARecoveryFile) {
  std::filesystem::create_directories(Path("home"));
  std::filesystem::create_directories(Path("disk"));
  WriteDocument("doc.png", Document{{32, 32, 32}, {}});
  const std::string disk = Path("disk").string(), doc = disk + "/doc.png";
  // Inside a small file system of its own: the document, and a filler
  // that takes every byte left.
  const auto inside = plat::core::testing::OnSmallDisk(disk, 256 * 1024, [&](const std::string&) {
    std::filesystem::copy_file(Path("doc.png"), doc);
    std::ofstream filler(disk + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    while (filler.write(block.data(), block.size())) {
    }
    filler.close();
    const int status = Run(kPaintAndQuit, {doc}, {{"HOME", Path("home").string()}});
    std::string seen = std::to_string(status) + (Bytes("doc.png") == Bytes("disk/doc.png") ? " same" : " changed");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(disk)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) seen += " " + name;
    return seen;
  });
  if (!inside) GTEST_SKIP() << "no small file system can be made here";
  EXPECT_EQ(*inside, "1 same doc.png filler") << Stderr();
  const std::string recovery = Path("home/doc-recovered-1.png").string();
  EXPECT_NE(Stderr().find("cannot save \"" + doc + "\": No space left on device; the file there was left as it was; "
                          "the work was saved to \"" + recovery + "\""),
            std::string::npos)
      << Stderr();
  EXPECT_EQ(ReadDocument("home/doc-recovered-1.png"), kPainted);
}

TEST_F(Startup, WhenNothingCanBeSavedAtQuitTheMessageSaysSo) {
  std::filesystem::create_directories(Path("home"));
  // A wall of colours that do not compress, out of the pencil's way: the
  // file is far past the limit below, what the editor says is not.
  Document walled{{32, 32, 32}, {}};
  for (uint32_t i = 0; i < 4 * 32 * 32; ++i) walled.cells[{i % 4, i / 4 % 32, i / 128}] = 0xFF000000u | (i * 2654435761u >> 8);
  WriteDocument("doc.png", walled);
  const std::string before = Bytes("doc.png");
  ASSERT_GT(before.size(), 8000u);
  // Every file the editor writes stops at 2000 bytes, the recovery file too.
  int status = 0;
  plat::core::testing::WithFileSizeLimit(2000, [&] {
    status = Run(kPaintAndQuit, {"doc.png"}, {{"HOME", Path("home").string()}, {"TMPDIR", Path("home").string()}});
  });
  EXPECT_EQ(status, 1);
  EXPECT_NE(Stderr().find("cannot save \"doc.png\": File too large; the file there was left as it was, and the "
                          "work could not be saved anywhere else either (File too large)"),
            std::string::npos)
      << Stderr();
  EXPECT_EQ(Bytes("doc.png"), before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"doc.png", "home"}));
  EXPECT_TRUE(std::filesystem::is_empty(Path("home")));
}

TEST_F(Startup, ARecoveryFileNeverTakesTheNameOfAnotherFile) {
  const auto keep = [](const char* name) {
    const char* value = std::getenv(name);
    return std::pair<std::string, bool>(value ? value : "", value != nullptr);
  };
  const auto home = keep("HOME"), tmp = keep("TMPDIR");
  std::filesystem::create_directories(Path("home"));
  std::filesystem::create_directories(Path("tmp"));
  ::setenv("HOME", Path("home").c_str(), 1);
  ::setenv("TMPDIR", Path("tmp").c_str(), 1);
  WriteBytes("home/My model-recovered-1.png", "someone's");
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  ResizeMainVolume(2, 3, 4, 0);
  std::string why;
  EXPECT_EQ(SaveRecoveryCopy("sub/My model.png", &why), Path("home/My model-recovered-2.png").string());
  EXPECT_EQ(Bytes("home/My model-recovered-1.png"), "someone's");
  // A home that takes no file: the temp folder.
  std::filesystem::remove_all(Path("home"));
  WriteBytes("home", "a file");
  EXPECT_EQ(SaveRecoveryCopy("Untitled.png", &why), Path("tmp/Untitled-recovered-1.png").string());
  ResetVolumeStore();
  EXPECT_EQ(ReadDocument("tmp/Untitled-recovered-1.png").size, Vec3i(2, 3, 4));
  for (const auto& [name, value] : {std::pair{"HOME", home}, std::pair{"TMPDIR", tmp}}) {
    if (value.second) ::setenv(name, value.first.c_str(), 1);
    else ::unsetenv(name);
  }
}

TEST_F(Startup, FollowsTheSharedRunSettings) {
  // The trace, with the window's opening, a screenshot and the exit.
  EXPECT_EQ(Run("at 0.2 screenshot a.png\nframe 40 key Escape\n", {}, {{"SUITE_TRACE", "trace.txt"}}), 0) << Stderr();
  const std::string trace = Bytes("trace.txt");
  for (const char* line : {"window open 800x600\n", " screenshot a.png\n", " exit 0\n"})
    EXPECT_NE(trace.find(line), std::string::npos) << line << " in\n" << trace;
  // A run its script does not end stops at the time limit, saving nothing.
  std::filesystem::remove(Path("Untitled.png"));
  EXPECT_EQ(Run("at 0.2 key 4\n", {}, {{"SUITE_TIME_LIMIT", "1"}}), 124);
  EXPECT_FALSE(std::filesystem::exists(Path("Untitled.png")));
}

class Window : public testing::EditorRun {
 protected:
  plat::core::Frame Shot(const std::string& name) const {
    plat::core::Frame f;
    EXPECT_TRUE(plat::harness::LoadPng(Path(name).string(), f)) << name;
    return f;
  }
  // A 4 x 4 x 4 block of one colour.
  static Document Block(uint32_t colour) {
    Document d;
    d.size = {4, 4, 4};
    for (int32_t z = 0; z < 4; ++z)
      for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x) d.cells[{x, y, z}] = colour;
    return d;
  }
};

TEST_F(Window, ShowsTheDocumentLitAndKeepsItThroughFullScreenAndBack) {
  const Document block = Block(0xFF3080C0u);
  WriteDocument("block.png", block);
  const int status = Run(
      "at 0.2 screenshot window.png\n"
      "at 0.3 key Alt+Enter\n"
      "at 0.5 screenshot full.png\n"
      "at 0.6 key Alt+Enter\n"
      "at 0.8 screenshot back.png\n"
      "at 1 key Escape\n",
      {"block.png"}, {{"SUITE_DESKTOP", "1920x1080"}, {"SUITE_TRACE", "trace.txt"}});
  EXPECT_EQ(status, 0) << Stderr();
  // The camera faces the block's +z side, which the key light saturates.
  const plat::core::Frame window = Shot("window.png");
  ASSERT_EQ(window.width, 800);
  EXPECT_EQ(window.At(400, 300), 0xFF3080C0u);
  EXPECT_EQ(window.At(5, 5), 0xFF000000u);
  const plat::core::Frame full = Shot("full.png");
  ASSERT_EQ(full.width, 1920);  // the desktop's size
  ASSERT_EQ(full.height, 1080);
  EXPECT_EQ(full.At(960, 540), 0xFF3080C0u);
  // Back at the size the window had, not the desktop's.
  const plat::core::Frame back = Shot("back.png");
  ASSERT_EQ(back.width, 800);
  ASSERT_EQ(back.height, 600);
  EXPECT_EQ(back.At(400, 300), 0xFF3080C0u);
  std::vector<std::string> opened;
  std::istringstream trace(Bytes("trace.txt"));
  for (std::string line; std::getline(trace, line);)
    if (line.find(" window ") != std::string::npos) opened.push_back(line.substr(line.find(" window ") + 1));
  EXPECT_EQ(opened, (std::vector<std::string>{"window open 800x600", "window open 1920x1080 full screen",
                                               "window open 800x600"}));
  EXPECT_EQ(ReadDocument("block.png"), block);
}

// Keys held as the focus goes switch nothing after the return: Alt let go
// by the loss makes no Alt+Enter of the Enter typed after it, nor do the
// keyboard's repeats of Alt+Enter held on through it; Alt+Enter typed after
// the return switches as ever. The trace counts the windows made.
TEST_F(Window, KeysHeldIntoAFocusLossSwitchNothingAfterTheReturn) {
  std::string repeats;
  for (double t = 0.5; t < 0.9; t += 0.04) repeats += "at " + std::to_string(t) + " repeat Enter\n";
  struct Case {
    const char* what;
    std::string keys;
    int windows;
  };
  const Case cases[] = {
      {"Alt held, Enter after the return", "at 0.2 press Alt\nat 0.3 focus-lost\nat 0.4 release Alt\nat 0.5 key Enter\n",
       1},
      {"Alt+Enter held on through the return",
       "at 0.2 press Alt\nat 0.2 press Enter\nat 0.3 focus-lost\n" + repeats + "at 0.9 release Enter\n", 2},
      {"Alt+Enter typed after the return", "at 0.2 press Alt\nat 0.3 focus-lost\nat 0.5 key Alt+Enter\n", 2},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Run(c.keys + "at 1 key Escape\n", {}, {{"SUITE_TRACE", "trace.txt"}}), 0) << Stderr();
    EXPECT_EQ(testing::WindowsOpened(Bytes("trace.txt")), c.windows) << c.what;
  }
}

TEST_F(Window, FullScreenOnABareXServerDrawsForTheSizeTheWindowHas) {
#ifndef XVFB_RUN
  GTEST_SKIP() << "Xvfb is not installed";
#else
  // No window manager takes the full-screen request: the window keeps its
  // 800 x 600 while SDL reports the 1280 x 1024 desktop.
  RunUnder(XVFB_RUN);
  const Document block = Block(0xFF3080C0u);
  WriteDocument("block.png", block);
  ASSERT_EQ(Run("at 0.3 key Alt+Enter\nat 0.4 move 5 5\nat 0.5 screenshot full.png\nat 1 key Escape\n", {"block.png"},
                {{"SUITE_HEADLESS", "0"}, {"SUITE_CLOCK", "virtual"}, {"SDL_VIDEODRIVER", "x11"}}),
            0)
      << Stderr();
  const plat::core::Frame full = Shot("full.png");
  ASSERT_EQ(full.width, 800);
  ASSERT_EQ(full.height, 600);
  EXPECT_EQ(full.At(400, 300), 0xFF3080C0u) << "the block in the middle of what shows";
#endif
}

TEST_F(Window, ArrowKeysTurnTheViewAndLeaveTheDocument) {
  const Document block = Block(0xFF3080C0u);
  WriteDocument("block.png", block);
  ASSERT_EQ(Run("at 0.2 screenshot still.png\n"
                "at 0.3 press Right\n"
                "at 0.6 release Right\n"
                "at 0.7 screenshot turned.png\n"
                "at 0.8 key Escape\n",
                {"block.png"}),
            0)
      << Stderr();
  const plat::core::Frame still = Shot("still.png"), turned = Shot("turned.png");
  EXPECT_NE(still.pixels, turned.pixels);
  EXPECT_EQ(ReadDocument("block.png"), block);
}

}  // namespace
}  // namespace voxel::editor
