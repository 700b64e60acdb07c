// A whole editing session through the real program and its main loop,
// ending in the saved file.
#include <filesystem>

#include "editor_run.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

using testing::Document;

class Session : public testing::EditorRun {
 protected:
  void SetUp() override {
    EditorRun::SetUp();
    std::filesystem::copy_file(std::filesystem::path(VOXELPAINT_DIR) / "Buttons.png", Path("Buttons.png"));
  }
};

// The new document's view looks down -z from (16, 16, 80) with a vertical
// field of 45 degrees at 800 x 600: the pixels below lie over the middles of
// the floor cells (16, 16), (5, 26) and (26, 4) in front of the grid's plane.
TEST_F(Session, PencilLineAndTheColourScreenEndInTheSavedFile) {
  const int status = Run(
      "at 0.2 move 405 295\n"
      "at 0.3 click 405 295\n"
      "at 0.5 key 5\n"
      "at 0.6 move 305 204\n"
      "at 0.7 click 305 204\n"
      "at 0.8 move 400 300\n"
      "at 0.9 move 495 403\n"
      "at 1.0 click 495 403\n"
      "at 1.2 key 1\n"
      "at 1.4 key 6\n"
      "at 1.5 move 300 300\n"
      "at 1.6 key Escape\n");
  ASSERT_EQ(status, 0) << Stderr();

  Document want{{32, 32, 32}, {}};
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  NewVolume(32, 32, 32, RamOnly);
  SetDrawColor(0xFFFF0707u);
  DrawLine3D({26, 4, 0}, {5, 26, 0});
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x)
      if (const uint32_t c = GetVoxel({x, y, 0})) want.cells[{x, y, 0}] = c;
  ResetVolumeStore();
  want.cells[{16, 16, 0}] = 0xFFFF0707u;
  EXPECT_EQ(ReadDocument("Untitled.png"), want);
}

// Enter applies the guide grid's size only with no modifier and both locks
// off, judged by the keys before it: from the first key on, the locks are
// those the keyboard has when the editor starts.
TEST_F(Session, EnterAfterAGuideCornerDragFollowsTheKeyboardsNumLockFromTheStart) {
  // The grid's far corner handle, dragged toward the middle of the view.
  const std::string drag = "at 0.2 move 653 551\nat 0.3 drag 653 551 500 400\n";
  const struct {
    const char* numLock;
    std::string keys;
    bool resized;
  } cases[] = {
      {"off", "at 0.7 key Enter\n", true},
      {"on", "at 0.7 key Enter\n", false},
      {"on", "at 0.6 key NumLock\nat 0.7 key Enter\n", true},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(Path("Untitled.png"));
    ASSERT_EQ(Run(drag + c.keys + "at 0.9 key Escape\n", {}, {{"SUITE_NUM_LOCK", c.numLock}}), 0) << Stderr();
    const Vec3i size = ReadDocument("Untitled.png").size;
    EXPECT_EQ(size != Vec3i(32, 32, 32), c.resized) << c.numLock << " " << c.keys << size.x << "x" << size.y;
  }
}

}  // namespace
}  // namespace voxel::editor
