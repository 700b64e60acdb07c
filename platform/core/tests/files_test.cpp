/*
 * Google Test checks for face 2's file layer run inside a scratch directory fixture. The tests
 * cover path resolution with backslashes and case fallback, numbered text, append, random and
 * binary files, reading items back, and deleting, renaming and directory searches. NonRegularFiles
 * adds FIFOs and a folder, and checks that opens refuse them without blocking. File numbers are
 * process-wide state, so each test closes what it opens.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/open_input.h"
#include "platform/core/paths.h"
#include "platform/harness/scratch_dir.h"
#include "platform/v2/files.h"

namespace plat::v2 {
namespace {

namespace fs = std::filesystem;
using PathResolution = harness::InScratchDir;
using Files = harness::InScratchDir;
using DirSearch = harness::InScratchDir;

// Each existing path component is matched without regard to case and backslashes act as
// separators. Components with no match, and everything after them, keep their given spelling.
TEST_F(PathResolution, BackslashAndCaseFallback) {
  fs::create_directories("data/Sub");
  fs::create_directories("Tiles");
  Write("data/m.txt", "1");
  Write("data/Sub/Pic.BMP", "2");
  Write("Tiles/grass.pix", "3");
  struct Case {
    const char* given;
    const char* resolved;
  } cases[] = {
      {"data/m.txt", "data/m.txt"},
      {"Data/m.txt", "data/m.txt"},
      {"DATA\\SUB\\pic.bmp", "data/Sub/Pic.BMP"},
      {"tiles\\grass.pix", "Tiles/grass.pix"},
      {"tiles\\new.pix", "Tiles/new.pix"},          // missing leaf keeps its spelling
      {"Missing/Deeper/x.txt", "Missing/Deeper/x.txt"},  // nothing to match
      {"./DATA/M.TXT", "./data/m.txt"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(core::ResolvePath(c.given), c.resolved) << c.given;
  EXPECT_TRUE(FileExists("DATA\\M.TXT"));
  // A folder of that name does not count as an existing file.
  EXPECT_FALSE(FileExists("data"));  // folders are not files
  EXPECT_FALSE(FileExists("data/none.txt"));
  EXPECT_EQ(FileLengthByName("Data/Sub/pic.bmp"), 1);
  EXPECT_EQ(FileLengthByName("nothing"), 0);
}

// The Data and data folders both exist. An exact match is taken first. Otherwise "Data" wins
// because 'D' sorts before 'd' in byte order.
TEST_F(PathResolution, ExactSpellingWinsAndFirstInByteOrderOtherwise) {
  fs::create_directories("Data");
  fs::create_directories("data");
  Write("Data/a", "D");
  Write("data/a", "d");
  EXPECT_EQ(core::ResolvePath("Data/a"), "Data/a");
  EXPECT_EQ(core::ResolvePath("DATA/a"), "Data/a");
}

TEST_F(Files, TextOutputThenItemInput) {
  FileNumber n = FreeFile();
  ASSERT_EQ(n, 1);
  // A file that cannot be created is only reported by the result; writes do nothing.
  ASSERT_EQ(FileOpen("maps\\out.ma3", kOpenOutput, n), core::kErrorPathAccess);
  PrintString(n, "lost");
  FileClose(n);
  fs::create_directory("maps");
  ASSERT_EQ(FileOpen("MAPS\\out.ma3", kOpenOutput, n), 0);
  PrintString(n, " ");
  PrintInt(n, 20);
  PrintInt(n, -3);
  PrintInt(n, 0);
  PrintString(n, "a,b");
  FileClose(n);
  // Each print ends in CR LF. Non-negative numbers get a leading blank, while negative ones start
  // with the minus sign.
  EXPECT_EQ(Read("maps/out.ma3"), " \r\n 20\r\n-3\r\n 0\r\na,b\r\n");

  ASSERT_EQ(FileOpen("maps/OUT.ma3", kOpenInput, 1), 0);
  FileInputBegin(1);
  // The line holding one blank reads back as an empty text because leading blanks are dropped.
  EXPECT_EQ(InputString(), "");
  EXPECT_EQ(InputInt(), 20);
  EXPECT_EQ(InputInt(), -3);
  EXPECT_EQ(InputInt(), 0);
  // The unquoted "a,b" splits at the comma into two items.
  EXPECT_EQ(InputString(), "a");
  EXPECT_EQ(InputString(), "b");
  EXPECT_TRUE(FileAtEnd(1));
  EXPECT_EQ(InputString(), "");
  EXPECT_EQ(InputInt(), 0);
  FileClose(1);
}

TEST_F(Files, MissingInputReadsAsEmptyAndKeepsItsNumber) {
  EXPECT_EQ(FileOpen("nope.txt", kOpenInput, 1), core::kErrorFileNotFound);
  // The failed input open still holds number 1, so the lowest free number is 2.
  EXPECT_EQ(FreeFile(), 2);  // the number counts as open
  FileInputBegin(1);
  EXPECT_EQ(InputString(), "");
  EXPECT_EQ(InputInt(), 0);
  FileClose(1);
  EXPECT_EQ(FreeFile(), 1);
  // Writing to or reading from a number that is not open does nothing.
  PrintString(7, "x");
  FileInputBegin(7);
  EXPECT_EQ(InputString(), "");
}

TEST_F(Files, NumbersAndAppend) {
  for (int n = 1; n <= 255; ++n) ASSERT_EQ(FileOpen(std::to_string(n) + ".txt", kOpenOutput, n), 0);
  // With all 255 numbers open, FreeFile returns 0.
  EXPECT_EQ(FreeFile(), 0);
  EXPECT_EQ(FileOpen("again", kOpenOutput, 5), core::kErrorFileAlreadyOpen);
  EXPECT_EQ(FileOpen("bad", kOpenOutput, 256), core::kErrorBadFileNumber);
  FileClose(9);
  // Closing 9 makes it the lowest free number again.
  EXPECT_EQ(FreeFile(), 9);
  FileCloseAll();
  EXPECT_EQ(FreeFile(), 1);

  Write("log.txt", "one\r\n");
  ASSERT_EQ(FileOpen("log.txt", kOpenAppend, 1), 0);
  PrintString(1, "two");
  EXPECT_EQ(Read("log.txt"), "one\r\ntwo\r\n");  // flushed at once
  FileClose(1);
}

TEST_F(Files, RandomAccessRecords) {
  ASSERT_EQ(FileOpen("high.dat", kOpenRandom, 1), 0);
  EXPECT_TRUE(fs::exists("high.dat"));
  std::int32_t score = 0;
  FileGet(1, 0, score);
  EXPECT_EQ(score, 0);
  std::int32_t maxrun = 77;
  FilePut(1, 8, maxrun);
  FileClose(1);
  // Records default to 128 bytes, and record n starts at (n-1)*128. Writing 4 bytes into record 8
  // therefore ends the file at 896+4 = 900 bytes, with zeros before it.
  EXPECT_EQ(fs::file_size("high.dat"), 900u);

  ASSERT_EQ(FileOpen("high.dat", kOpenRandom, 1), 0);
  std::int32_t values[3] = {-1, -1, -1};
  // Record 0 means the current position, which is record 1 just after opening. Records 4 and 8
  // come next.
  for (int mode = 0; mode < 3; ++mode) FileGet(1, mode * 4, values[mode]);
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[1], 0);
  EXPECT_EQ(values[2], 77);
  std::int32_t survival = 5;
  FilePut(1, 4, survival);
  FileClose(1);
  std::string bytes = Read("high.dat");
  ASSERT_EQ(bytes.size(), 900u);
  EXPECT_EQ(bytes[384], 5);
  EXPECT_EQ(bytes[896], 77);

  ASSERT_EQ(FileOpen("small.dat", kOpenRandom, 2, 10), 0);
  std::uint8_t rec[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  FilePut(2, 2, rec, 10);
  FilePut(2, 0, rec, 3);  // the current position follows the last transfer
  // Records here are 10 bytes. Record 2 covers bytes 10..19, and the following record-0 put writes
  // at the current position 20, giving 23 bytes.
  EXPECT_EQ(FileLength(2), 23);
  FilePut(2, INT64_MAX, rec, 1);  // a record number beyond any file does nothing
  EXPECT_EQ(FileLength(2), 23);
  FileClose(2);
}

// An item reader looks one byte ahead ("12 34": the 3 after the blank): the
// file's position, a seek and its length must not be thrown off by it.
TEST_F(Files, InputPositionAfterAnItemIsWhereTheNextOneBegins) {
  Write("nums.txt", "12 34\r\n56");
  ASSERT_EQ(FileOpen("nums.txt", kOpenInput, 1), 0);
  FileInputBegin(1);
  EXPECT_EQ(InputInt(), 12);
  // Positions count from 1. In "12 34\r\n56", position 4 is the '3', and position 8 is the '5'
  // after the CR LF.
  EXPECT_EQ(FilePosition(1), 4);
  EXPECT_EQ(FileLength(1), 9);
  EXPECT_EQ(InputInt(), 34);
  EXPECT_EQ(FilePosition(1), 8);
  FileSeek(1, 1);
  EXPECT_EQ(InputInt(), 12);
  FileSeek(1, 8);
  EXPECT_FALSE(FileAtEnd(1));
  EXPECT_EQ(FilePosition(1), 8);
  EXPECT_EQ(InputInt(), 56);
  EXPECT_TRUE(FileAtEnd(1));
  // At the end the position is one past the 9-byte length.
  EXPECT_EQ(FilePosition(1), 10);
  FileClose(1);
}

TEST_F(Files, BinaryPositionsAndReadsPastTheEnd) {
  ASSERT_EQ(FileOpen("doc.bin", kOpenBinary, 1), 0);
  FilePut(1, 0, "abc", 3);
  FilePut(1, 0, "de", 2);
  FilePut(1, 10, "Z", 1);
  // "abc" lands at 1..3 and "de" at the current position 4..5. "Z" goes at byte 10, and bytes 6..9
  // become zeros.
  EXPECT_EQ(FileLength(1), 10);
  char buf[6] = {'?', '?', '?', '?', '?', '?'};
  EXPECT_EQ(FileGet(1, 2, buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), "bcd");
  EXPECT_EQ(FilePosition(1), 5);
  EXPECT_EQ(FileGet(1, 0, buf, 3), 3u);
  EXPECT_EQ(std::string(buf, 3), std::string("e\0\0", 3));
  // Only bytes 9 and 10 exist, so 2 bytes come back and the rest of the buffer is zeroed.
  EXPECT_EQ(FileGet(1, 9, buf, 6), 2u);
  EXPECT_EQ(std::string(buf, 6), std::string("\0Z\0\0\0\0", 6));
  FileSeek(1, 1);
  EXPECT_EQ(FileGet(1, 0, buf, 1), 1u);
  EXPECT_EQ(buf[0], 'a');
  FileClose(1);
  EXPECT_EQ(FileLengthByName("doc.bin"), 10);
  EXPECT_TRUE(FileDelete("DOC.BIN"));
  EXPECT_FALSE(FileExists("doc.bin"));
  EXPECT_FALSE(FileDelete("doc.bin"));
}

TEST_F(Files, RenameReplacesTheTargetWhole) {
  Write("new.dat", "fresh");
  Write("old.dat", "the old contents");
  // The source name is resolved without regard to case, and the old target is replaced by the five
  // bytes of "fresh".
  EXPECT_TRUE(FileRename("NEW.DAT", "old.dat"));
  EXPECT_FALSE(FileExists("new.dat"));
  EXPECT_EQ(FileLengthByName("old.dat"), 5);
  EXPECT_FALSE(FileRename("new.dat", "other.dat"));  // gone
  fs::create_directories("folder");
  EXPECT_FALSE(FileRename("folder", "elsewhere"));   // files only
  EXPECT_TRUE(fs::is_directory("folder"));
}

TEST_F(Files, ReadOnlyBinaryFilesStillRead) {
  Write("ro.pak", "PACK");
  ::chmod("ro.pak", 0444);
  // A binary open of a file with no write permission still succeeds for reading.
  ASSERT_EQ(FileOpen("ro.pak", kOpenBinary, 1), 0);
  char head[4] = {};
  EXPECT_EQ(FileGet(1, 1, head, 4), 4u);
  EXPECT_EQ(std::string(head, 4), "PACK");
  FileClose(1);
}

// Opening a FIFO, a device or a folder must neither block nor read it: a
// regression would hang, so the whole test process is ended by an alarm.
class NonRegularFiles : public harness::InScratchDir {
 protected:
  void SetUp() override {
    // If an open blocks, SIGALRM after 20 seconds ends the process instead of letting the run
    // hang.
    alarm(20);
    Write("plain.txt", "12\r\n");
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    ASSERT_EQ(::mkfifo("read-fifo", 0600), 0);
    // A FIFO with a reader: a writer's open would succeed at once.
    reader_ = ::open("read-fifo", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    ::close(reader_);
    alarm(0);
  }
  int reader_ = -1;
};

TEST_F(NonRegularFiles, OnlyARegularFileOpensAndNothingWaits) {
  const struct {
    const char* name;
    int flags;
    const char* why;  // "" when it opens
  } cases[] = {
      {"plain.txt", O_RDONLY, ""},
      {"missing.txt", O_RDONLY, "missing"},
      {"folder", O_RDONLY, "not a file"},
      {"fifo", O_RDONLY, "not a file"},
      {"/dev/zero", O_RDONLY, "not a file"},
      {"plain.txt", O_RDWR, ""},
      {"new.txt", O_WRONLY | O_CREAT, ""},
      {"fifo", O_RDWR, "not a file"},
      {"read-fifo", O_WRONLY, "not a file"},
      {"fifo", O_WRONLY | O_APPEND, strerror(ENXIO)},  // no reader: refused by open itself
  };
  for (const auto& c : cases) {
    std::string why = "?";
    const int fd = c.flags == O_RDONLY ? core::OpenInputFd(c.name, &why) : core::OpenRegularFd(c.name, c.flags, &why);
    if (*c.why == '\0') {
      EXPECT_GE(fd, 0) << c.name << ": " << why;
      // A descriptor that does open must be in blocking mode and marked close-on-exec.
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.name << " reads and writes block as usual";
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << c.name;
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.name;
      EXPECT_EQ(why, c.why) << c.name;
    }
  }
  std::FILE* f = core::OpenInputFile("plain.txt");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), '1');
  std::fclose(f);
  // The stdio wrapper gives a null stream for a FIFO, as the descriptor helper refuses it.
  EXPECT_EQ(core::OpenInputFile("fifo"), nullptr);
}

// Every mode of face 2's open refuses a FIFO at once with the path-access
// error; the text modes still take the number, which reads as empty.
TEST_F(NonRegularFiles, FileOpenRefusesAFifoInEveryMode) {
  for (const char* name : {"fifo", "read-fifo"}) {
    for (const OpenMode mode : {kOpenInput, kOpenOutput, kOpenAppend, kOpenBinary, kOpenRandom}) {
      const bool text = mode == kOpenInput || mode == kOpenOutput || mode == kOpenAppend;
      EXPECT_EQ(FileOpen(name, mode, 1), core::kErrorPathAccess) << name << " " << static_cast<int>(mode);
      // A text mode keeps the number after the failed open, so 2 is the lowest free number. Binary
      // and random modes do not keep it.
      EXPECT_EQ(FreeFile(), text ? 2 : 1) << name << " " << static_cast<int>(mode);
      FileInputBegin(1);
      EXPECT_EQ(InputString(), "");
      EXPECT_TRUE(FileAtEnd(1));
      PrintString(1, "nothing");
      FileClose(1);
    }
  }
  char byte = 0;
  // A read of 0 means end of data: no writer is left, and no byte of "nothing" reached the FIFO.
  EXPECT_EQ(::read(reader_, &byte, 1), 0) << "nothing was written into the FIFO";
  // A folder is refused the same way, and a missing input is not found.
  EXPECT_EQ(FileOpen("folder", kOpenInput, 1), core::kErrorPathAccess);
  EXPECT_EQ(FileOpen("folder", kOpenBinary, 2), core::kErrorPathAccess);
  EXPECT_EQ(FileOpen("none.txt", kOpenInput, 3), core::kErrorFileNotFound);
  FileCloseAll();
  ASSERT_EQ(FileOpen("plain.txt", kOpenInput, 1), 0);
  FileInputBegin(1);
  EXPECT_EQ(InputInt(), 12);
  FileClose(1);
}

TEST_F(DirSearch, MasksWildcardsAndOrder) {
  fs::create_directories("tiles/sub");
  fs::create_directories("saves");
  for (const char* name : {"tiles/b.pix", "tiles/A.pix", "tiles/c.txt", "tiles/.hidden", "tiles/README"}) Write(name, "x");
  std::vector<std::string> got;
  // Dir with a mask starts a search, and each later Dir() with no arguments returns the next name
  // until "" ends it. Names come in byte order, so upper case comes first.
  for (std::string n = Dir("TILES\\*", kDirArchive); !n.empty(); n = Dir()) got.push_back(n);
  EXPECT_EQ(got, (std::vector<std::string>{"A.pix", "README", "b.pix", "c.txt"}));
  EXPECT_EQ(Dir(), "");

  EXPECT_EQ(core::DirList("tiles/*.PIX", kDirArchive), (std::vector<std::string>{"A.pix", "b.pix"}));
  // "*." matches only names with no extension.
  EXPECT_EQ(core::DirList("tiles/*.", kDirArchive), (std::vector<std::string>{"README"}));
  EXPECT_EQ(core::DirList("tiles/*.*", kDirArchive).size(), 4u);
  EXPECT_EQ(core::DirList("tiles/?.pix", kDirArchive), (std::vector<std::string>{"A.pix", "b.pix"}));
  EXPECT_EQ(core::DirList("tiles/a.pix", kDirArchive), (std::vector<std::string>{"A.pix"}));
  EXPECT_EQ(core::DirList("tiles/*", kDirDirectory), (std::vector<std::string>{"sub"}));
  // Adding the hidden attribute brings in .hidden, and adding the directory attribute brings in
  // sub.
  EXPECT_EQ(core::DirList("tiles/*", kDirArchive | kDirHidden).size(), 5u);
  EXPECT_EQ(core::DirList("tiles/*", kDirArchive | kDirDirectory).size(), 5u);
  // A mask with no wildcard names the folder itself, reported in its resolved spelling.
  EXPECT_EQ(core::DirList("Saves", kDirDirectory), (std::vector<std::string>{"saves"}));
  EXPECT_TRUE(core::DirList("saves", kDirArchive).empty());
  EXPECT_TRUE(core::DirList("nowhere/*", kDirArchive).empty());
  EXPECT_EQ(Dir("*.none", kDirArchive), "");
}

TEST_F(DirSearch, WildcardRules) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "a.b", true},       {"*.pak", "X.PAK", true}, {"*.pak", "x.pak2", false}, {"a?c", "abc", true},
      {"a?c", "ac", false},     {"*.", "noext", true},    {"*.", "a.b", false},       {"*.*", "noext", true},
      {"a*b*c", "aXbYc", true}, {"a*b*c", "aXbY", false}, {"", "a", false},           {"**", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(core::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DirSearch, MakeDirOneLevel) {
  EXPECT_TRUE(MakeDir("saves"));
  EXPECT_FALSE(MakeDir("saves"));
  EXPECT_TRUE(MakeDir("SAVES\\game"));
  EXPECT_TRUE(fs::is_directory("saves/game"));
  // Only one level is made: this fails because "a" does not exist.
  EXPECT_FALSE(MakeDir("a/b"));
  std::string here = CurrentDir();
  EXPECT_TRUE(ChangeDir("Saves"));
  // After ChangeDir, the current directory uses the resolved spelling "saves".
  EXPECT_EQ(CurrentDir(), here + "/saves");
  EXPECT_TRUE(ChangeDir(here));
}

TEST(CommandLine, JoinedByBlanksOrEmpty) {
  EXPECT_EQ(CommandLine(), "");
  const char* argv[] = {"/run/voxelpaint/voxelpaint", "my", "doc.png"};
  core::SetCommandLine(3, argv);
  // With no index, the arguments after the program path are joined by single blanks. An index
  // returns one argument, where 0 is the program path and one past the last gives "".
  EXPECT_EQ(CommandLine(), "my doc.png");
  EXPECT_EQ(CommandLine(0), "/run/voxelpaint/voxelpaint");
  EXPECT_EQ(CommandLine(2), "doc.png");
  EXPECT_EQ(CommandLine(3), "");
  core::SetCommandLine(1, argv);
  EXPECT_EQ(CommandLine(), "");
}

}  // namespace
}  // namespace plat::v2
