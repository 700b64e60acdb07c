// The editor run inside the test on a real GL context (SDL's offscreen driver
// with Mesa) at 800 x 600: events go through the editor's handler and then
// the global one, a frame is drawn after each, as the main loop does.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/harness/scratch_dir.h"
#include "real_gl.h"
#include "voxel/editor/editor.h"
#include "voxel/editor/legacy_events.h"
#include "voxel/volume/vec3d.h"

namespace voxel::editor::testing {

using Cells = std::map<std::tuple<int32_t, int32_t, int32_t>, uint32_t>;

class EditorSession : public voxel::testing::RealGl {
 protected:
  static constexpr int W = kFullWidth, H = kFullHeight;

  void SetUp() override;
  void TearDown() override;
  // Starts the editor again on a document of that size holding these cells.
  void Open(Vec3i size, const Cells& cells = {});

  void Frame();
  void Send(const sdl1::Event& e);
  void Move(int x, int y);
  void Press(uint8_t button, int x, int y);
  void Release(uint8_t button, int x, int y);
  void Click(int x, int y) {
    Move(x, y);
    Press(sdl1::ButtonLeft, x, y);
    Release(sdl1::ButtonLeft, x, y);
  }
  void Key(int32_t sym, uint32_t mod = 0);

  // The mouse position over a point of the document's space, and over a point
  // of the tool bar's own space.
  std::pair<int, int> Over(Vec3d p);
  std::pair<int, int> OverButton(int32_t button);

  // The document as it stands, and as it would be saved.
  static Cells DocumentCells();
  Cells SavedCells();

  EditorState editor;
  uint8_t buttons = 0;

 private:
  std::optional<plat::harness::ScratchDir> folder_;  // the test's working folder, entered
};

// The cells a drawing operation writes in an empty 64^3 volume (the line and
// triangle code the editor draws with).
Cells Drawn(uint32_t colour, const std::function<void()>& draw);
// a with the cells of b written over it.
Cells Merged(Cells a, const Cells& b);

}  // namespace voxel::editor::testing
