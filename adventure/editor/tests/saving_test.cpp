// The editor's map save against faults: a process killed while saving, a
// disk that fills up part way, a symbolic link in the map's place.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "adventure/editor/editor_files.h"
#include "adventure/editor/editor_state.h"
#include "adventure/editor/tests/editor_run.h"
#include "platform/core/tests/save_faults.h"

namespace adventure::editor {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The largest map, so that a save takes long enough to be killed inside.
void BigMap(const char* name) {
  // This fills the global editor map and stem directly, so WriteEditorMap saves to maps/heiwa.ma3
  // without the editor running.
  SetNewMapDefaults(editorMap);
  editorMap.name = name;
  editorMap.columns = editorMap.rows = kMaxMapSide;
  editorState.fileStem = "heiwa";
}

std::size_t MapFiles(const EditorFolder& folder) {
  // Every entry in maps/ is counted, so a temporary file left behind by a save would push the
  // count past 1.
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.path() / "maps"), fs::directory_iterator()));
}

TEST(MapEditorSaving, AKilledSaveLeavesTheOldOrTheNewMapAndNoStrayFile) {
  EditorFolder folder;
  std::string versions[2];
  // "Second" is written first and "First" last, so both versions' bytes are recorded and the file
  // starts as the First map.
  for (int v : {1, 0}) {
    BigMap(v == 0 ? "First" : "Second");
    ASSERT_TRUE(WriteEditorMap());
    versions[v] = folder.Read("maps/heiwa.ma3");
  }
  plat::core::testing::KillWhileSaving(
      30,
      [](int i) {
        // Names alternate with i, so every save changes the bytes; the check then accepts only one
        // of the two whole versions.
        editorMap.name = i % 2 == 0 ? "First" : "Second";
        WriteEditorMap();
      },
      [&] {
        const std::string now = folder.Read("maps/heiwa.ma3");
        EXPECT_TRUE(now == versions[0] || now == versions[1]) << now.size() << " bytes";
      });
  // One final save with no interruption must succeed and leave exactly one file in maps/.
  ASSERT_TRUE(WriteEditorMap());
  EXPECT_EQ(MapFiles(folder), 1u);
}

TEST(MapEditorSaving, AFullDiskKeepsTheOldMapAndSaysWhy) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const std::string before = folder.Read("maps/heiwa.ma3");
  BigMap("Bigger");
  // The limit is 100 bytes over the small old map, below the size of the largest map, so the write
  // stops with EFBIG and the reason is strerror's text for it.
  plat::core::testing::WithFileSizeLimit(before.size() + 100, [] {
    const plat::v2::SaveResult r = WriteEditorMap();
    EXPECT_EQ(r.error, EFBIG);
    EXPECT_EQ(r.reason, std::strerror(EFBIG));
  });
  EXPECT_EQ(folder.Read("maps/heiwa.ma3"), before);
  EXPECT_EQ(MapFiles(folder), 1u);
}

TEST(MapEditorSaving, ALinkToAMapStaysALink) {
  EditorFolder folder;
  fs::create_directory(folder.path() / "kept");
  folder.Write("kept/hill.ma3", "old");
  // The relative target resolves from maps/ to kept/hill.ma3.
  fs::create_symlink("../kept/hill.ma3", folder.path() / "maps/heiwa.ma3");
  BigMap("Linked");
  ASSERT_TRUE(WriteEditorMap());
  EXPECT_TRUE(fs::is_symlink(folder.path() / "maps/heiwa.ma3"));
  // The save goes through the link into its target, whose first line is now the map name.
  EXPECT_EQ(folder.Read("kept/hill.ma3").substr(0, 8), "Linked\r\n");
}

}  // namespace
}  // namespace adventure::editor
