// A start-up refusal reaches a user who started the editor from a desktop:
// in a message box as well as on stderr, but never in a scripted run.
// (What goes wrong at its end, a save it could not make, goes the same way.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/gl.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"
#include "voxel/editor/program.h"

namespace voxel::editor {
namespace {

namespace fs = std::filesystem;

// An environment variable set (or unset) for one test, then put back.
class EnvSetting {
 public:
  EnvSetting(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~EnvSetting() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(StartRefusal, IsShownInABoxWhenADisplayIsThereAndNeverInAScriptedRun) {
  const plat::harness::ScratchDir folder(plat::harness::ScratchDir::kEnter);
  folder.Write("notes.png", "just some words, not a picture");

  std::vector<std::pair<std::string, std::string>> boxes;
  plat::gl::SetMessageBox([&](const std::string& title, const std::string& text) { boxes.emplace_back(title, text); });
  char name[] = "voxelpaint", document[] = "notes.png";
  char* argv[] = {name, document, nullptr};
  const std::string why = "cannot open \"notes.png\": it is not a PNG picture; the file was left as it is";
  {
    EnvSetting display("DISPLAY", ":0"), driver("SDL_VIDEODRIVER", nullptr);
    ASSERT_FALSE(plat::gl::Start(2, argv));
    EXPECT_EQ(Program().Start(2, argv), 1);
    EXPECT_EQ(boxes, (std::vector<std::pair<std::string, std::string>>{{"voxelpaint", why}}));

    // A document that could never be saved is refused the same way.
    boxes.clear();
    fs::create_directory("Untitled.png");
    ASSERT_FALSE(plat::gl::Start(1, argv));
    EXPECT_EQ(Program().Start(1, argv), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].second.find("could never be saved"), std::string::npos) << boxes[0].second;
    fs::remove("Untitled.png");

    boxes.clear();
    plat::harness::Session scripted;
    ASSERT_FALSE(plat::gl::Start(2, argv));
    EXPECT_EQ(Program().Start(2, argv), 1);
    EXPECT_TRUE(boxes.empty());
  }
  {
    // No display named: stderr only.
    EnvSetting display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    ASSERT_FALSE(plat::gl::Start(2, argv));
    EXPECT_EQ(Program().Start(2, argv), 1);
    EXPECT_TRUE(boxes.empty());
  }
  plat::gl::SetMessageBox(nullptr);
}

}  // namespace
}  // namespace voxel::editor
