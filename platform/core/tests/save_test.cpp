// Saving files: what a save makes and replaces, what it refuses, and what a
// failed or killed save leaves (the old file whole, no stray file).
#include "platform/core/save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/tests/save_faults.h"
#include "platform/harness/scratch_dir.h"

namespace plat::core {
namespace {

namespace fs = std::filesystem;

// Each test runs in a scratch folder, so Files() sees only what the test and the saves made.
class Save : public harness::InScratchDir {
 protected:
  // Puts back unnamed temporaries and the default mode changer, so a hook set by one test never
  // reaches the next.
  void TearDown() override {
    detail::SetNamedTemporaries(false);
    detail::SetModeChanger(nullptr);
  }
  // The names in the folder, sorted.
  static std::vector<std::string> Files(const std::string& folder = ".") {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Sorted so the comparisons do not depend on the order in which the directory is read.
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t Mode(const std::string& name) {
    struct stat st {};
    ::stat(name.c_str(), &st);
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return st.st_mode & 07777;
  }
};

using Names = std::vector<std::string>;

TEST_F(Save, MakesANewFileAndReplacesAnOldOneKeepingItsMode) {
  // With umask 022 a new file comes out 0644, the value checked below.
  const mode_t oldMask = ::umask(022);
  EXPECT_TRUE(SaveFile("new.txt", "first"));
  EXPECT_EQ(Read("new.txt"), "first");
  EXPECT_EQ(Mode("new.txt"), 0644u);

  Write("old.txt", "a longer old text");
  // 0640 is set here so the replacing save is seen to carry over a mode that differs from the
  // default.
  fs::permissions("old.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(SaveFile("old.txt", "short"));
  EXPECT_EQ(Read("old.txt"), "short");
  EXPECT_EQ(Mode("old.txt"), 0640u);

  // A new file only: a name that is there is never written over.
  const SaveResult taken = SaveFile("old.txt", "other", SaveMode::kNewOnly);
  // kNewOnly refuses an existing name with EEXIST and leaves its contents as they were.
  EXPECT_EQ(taken.error, EEXIST);
  EXPECT_EQ(Read("old.txt"), "short");
  EXPECT_TRUE(SaveFile("fresh.txt", "made", SaveMode::kNewOnly));
  EXPECT_EQ(Read("fresh.txt"), "made");
  // No temporary file is left beside the saved ones.
  EXPECT_EQ(Files(), (Names{"fresh.txt", "new.txt", "old.txt"}));
  ::umask(oldMask);
}

// A file system that keeps no modes (FAT through FUSE) refuses every mode
// change: the replacing save goes on with the mode the mount gives, while a
// real failure still fails the save and keeps the old file.
int modeChangeError = 0;
// Stands in for the mode change call and fails every time with the errno chosen in
// modeChangeError.
int RefuseModeChange(int, mode_t) {
  errno = modeChangeError;
  return -1;
}

TEST_F(Save, AFileSystemWithoutModesStillTakesEverySave) {
  detail::SetModeChanger(RefuseModeChange);
  // These three errors count as a file system that keeps no modes: the replacing save still goes
  // through.
  for (const int error : {ENOSYS, EOPNOTSUPP, EPERM}) {
    modeChangeError = error;
    const std::string name = std::string("saved-") + std::to_string(error) + ".txt";
    EXPECT_TRUE(SaveFile(name, "first")) << std::strerror(error);
    const SaveResult again = SaveFile(name, "second");
    EXPECT_TRUE(again) << std::strerror(error) << ": " << again.reason;
    EXPECT_EQ(Read(name), "second");
  }
  // Any other error, EIO here, fails the save and leaves the old text in place.
  modeChangeError = EIO;
  Write("old.txt", "old");
  EXPECT_EQ(SaveFile("old.txt", "new").error, EIO);
  EXPECT_EQ(Read("old.txt"), "old");
}

TEST_F(Save, ASymbolicLinkStaysALinkAndTheFileItNamesGetsTheContents) {
  fs::create_directories("data/deep");
  Write("data/deep/scores", "old");
  // A relative link target is resolved from the link's own folder, so data/inner names
  // data/deep/scores.
  fs::create_symlink("deep/scores", "data/inner");  // relative to the link's own folder
  fs::create_symlink("data/inner", "outer");
  ASSERT_TRUE(SaveFile("outer", "new"));
  EXPECT_TRUE(fs::is_symlink("outer"));
  EXPECT_TRUE(fs::is_symlink("data/inner"));
  // The save follows outer through data/inner to data/deep/scores and writes the contents there.
  // Both links stay links.
  EXPECT_EQ(Read("data/deep/scores"), "new");

  // A link to a file not there yet makes that file.
  fs::create_symlink("data/deep/later", "dangling");
  ASSERT_TRUE(SaveFile("dangling", "made"));
  EXPECT_TRUE(fs::is_symlink("dangling"));
  EXPECT_EQ(Read("data/deep/later"), "made");
  // The file the dangling link names is made, and no temporary is left in data/deep.
  EXPECT_EQ(Files("data/deep"), (Names{"later", "scores"}));

  fs::create_symlink("loop2", "loop1");
  fs::create_symlink("loop1", "loop2");
  // A loop of links ends with ELOOP rather than endless following.
  EXPECT_EQ(SaveFile("loop1", "x").error, ELOOP);
}

TEST_F(Save, RefusesWhatItMustNotReplaceAndSaysWhy) {
  fs::create_directory("folder");
  Write("plain", "kept");
  struct Case {
    std::string path;
    int error;
  } cases[] = {
      {"folder", EISDIR},
      {"folder/", EISDIR},
      {"missing/file", ENOENT},
      {"plain/file", ENOTDIR},
      {"/dev/null", EINVAL},
      {"", ENOENT},
  };
  // For every path, CheckSavable gives the same error as SaveFile, and each failure carries a
  // reason.
  for (const Case& c : cases) {
    const SaveResult r = SaveFile(c.path, "new");
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_FALSE(r.reason.empty()) << c.path;
    EXPECT_EQ(CheckSavable(c.path).error, c.error) << c.path;
  }
  // /dev/null exists but is not a regular file, hence EINVAL with this reason.
  EXPECT_EQ(SaveFile("/dev/null", "x").reason, "it is not a plain file");
  EXPECT_EQ(Read("plain"), "kept");
  EXPECT_EQ(Files(), (Names{"folder", "plain"}));
  EXPECT_TRUE(fs::is_empty("folder"));

  // Permission bits do not stop root, so these cases run only for another user.
  if (::geteuid() != 0) {  // the superuser may write anything
    fs::permissions("plain", fs::perms::owner_read);
    EXPECT_EQ(SaveFile("plain", "new").error, EACCES);
    fs::permissions("folder", fs::perms::owner_read | fs::perms::owner_exec);
    // A folder without write permission refuses the new file, and CheckSavable sees this
    // beforehand.
    EXPECT_EQ(SaveFile("folder/file", "new").error, EACCES);
    EXPECT_EQ(CheckSavable("folder/file").error, EACCES);
    fs::permissions("folder", fs::perms::owner_all);
  }
  // What can be saved is checked without leaving anything.
  EXPECT_TRUE(CheckSavable("plain2"));
  // Passes once the folder is writable again, and, like the check above, creates nothing.
  EXPECT_TRUE(CheckSavable("folder/file"));
  EXPECT_EQ(Files(), (Names{"folder", "plain"}));
}

// Both kinds of temporary file: unnamed until whole, and named from the start.
class SaveBoth : public Save, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    Save::SetUp();
    // The parameter chooses between the two kinds of temporary: true for named from the start,
    // false for unnamed until whole.
    detail::SetNamedTemporaries(GetParam());
  }
};

TEST_P(SaveBoth, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  Write("doc", "the old document");
  const std::string big(64 * 1024, 'n');
  // Any write past 4096 bytes fails with EFBIG, so the 64 KiB text can never be written whole.
  testing::WithFileSizeLimit(4096, [&] {
    const SaveResult r = SaveFile("doc", big);
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_EQ(r.reason, std::strerror(EFBIG));
    // The writer opens the temporary name itself. The buffered failure shows up at fwrite or
    // fclose, and the save reports EFBIG from errno.
    const SaveResult through = SaveFileThrough("doc", [&](const std::string& temporary) {
      std::FILE* f = std::fopen(temporary.c_str(), "wb");
      const bool ok = f && std::fwrite(big.data(), 1, big.size(), f) == big.size();
      return (f && std::fclose(f) == 0) && ok;
    });
    EXPECT_EQ(through.error, EFBIG);
  });
  EXPECT_EQ(Read("doc"), "the old document");
  EXPECT_EQ(Files(), Names{"doc"});
}

TEST_P(SaveBoth, AWriterThatGivesUpLeavesTheOldFileWholeAndSaysWhy) {
  Write("map", "old map");
  const SaveResult full = SaveFileThrough("map", [](const std::string& temporary) {
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    std::fputs("half a m", f);
    std::fclose(f);
    errno = ENOSPC;
    return false;
  });
  // A writer returning false has its errno passed on as the error, and strerror of it as the
  // reason.
  EXPECT_EQ(full.error, ENOSPC);
  EXPECT_EQ(full.reason, std::strerror(ENOSPC));
  const SaveResult silent = SaveFileThrough("map", [](const std::string&) {
    errno = 0;
    return false;
  });
  // When a failing writer leaves errno at 0, the save reports EIO with a reason of its own.
  EXPECT_EQ(silent.error, EIO);
  EXPECT_EQ(silent.reason, "the file could not be written whole");
  EXPECT_EQ(Read("map"), "old map");

  // A writer that writes whole, through its own open of the name it is given.
  EXPECT_TRUE(SaveFileThrough("map", [](const std::string& temporary) {
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    std::fputs("new map", f);
    return std::fclose(f) == 0;
  }));
  EXPECT_EQ(Read("map"), "new map");
  EXPECT_EQ(Files(), Names{"map"});
}

TEST_P(SaveBoth, AKilledSaveLeavesTheOldOrTheNewFileAndNoStrayFileAfterTheNextSave) {
  // Large enough that a kill often lands inside a save.
  const std::string versions[2] = {std::string(512 * 1024, 'a'), std::string(700 * 1024, 'b')};
  ASSERT_TRUE(SaveFile("doc", versions[0]));
  testing::KillWhileSaving(
      40, [&](int i) { SaveFile("doc", versions[i % 2]); },
      [&] {
        const std::string now = Read("doc");
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << now.size() << " bytes";
      });
  // This save removes the temporaries left by the killed children, whose processes have ended, so
  // only doc remains.
  ASSERT_TRUE(SaveFile("doc", "done"));
  EXPECT_EQ(Files(), Names{"doc"});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, SaveBoth, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Named" : "Unnamed"; });

TEST_F(Save, OnlyLeftoversOfEndedProcessesAreRemoved) {
  const pid_t ended = ::fork();
  // The child exits at once and is reaped, so its pid names an ended process.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string dead = ".doc.saving-" + std::to_string(ended) + "-abc123";
  const std::string alive = ".doc.saving-1-abc123";  // init never ends
  const std::string ours = ".doc.saving-" + std::to_string(::getpid()) + "-abc123";
  for (const std::string& name : {dead, alive, ours, std::string(".doc.saving-x-abc123"), std::string("doc.tmp"),
                                  std::string(".other.saving-") + std::to_string(ended) + "-abc123"})
    Write(name, "left");
  // Of the leftovers, only one is removed: the temporary of doc whose pid names an ended process.
  // Leftovers of a live pid, of this process, of a pid that is not a number, under another name,
  // or of another file stay.
  ASSERT_TRUE(SaveFile("doc", "new"));
  Names expected{alive, ours, ".doc.saving-x-abc123", "doc.tmp", ".other.saving-" + std::to_string(ended) + "-abc123",
                 "doc"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
}

TEST_F(Save, AFullDiskSaysSoAndKeepsTheOldFile) {
  fs::create_directory("disk");
  // A 64 KiB tmpfs cannot hold the 256 KiB text. The child reports the error, the reason, the
  // first 64 bytes of doc and the names on the disk.
  const auto answer = testing::OnSmallDisk(fs::absolute("disk").string(), 64 * 1024, [](const std::string& disk) {
    const std::string doc = disk + "/doc";
    if (!SaveFile(doc, "the old document")) return std::string("the first save failed");
    const SaveResult r = SaveFile(doc, std::string(256 * 1024, 'x'));
    std::string seen = std::to_string(r.error) + " " + r.reason + " |";
    std::FILE* f = std::fopen(doc.c_str(), "rb");
    char text[64] = {};
    if (f) {
      seen += std::string(text, std::fread(text, 1, sizeof text, f));
      std::fclose(f);
    }
    for (const auto& e : fs::directory_iterator(disk)) seen += " " + e.path().filename().string();
    return seen;
  });
  // Without mount namespaces no small file system can be made, and the test is skipped.
  if (!answer) GTEST_SKIP() << "no small file system can be made here";
  // The error is ENOSPC, the old text is intact, and doc is the only name on the disk.
  EXPECT_EQ(*answer, std::to_string(ENOSPC) + " " + std::strerror(ENOSPC) + " |the old document doc");
}

}  // namespace
}  // namespace plat::core
