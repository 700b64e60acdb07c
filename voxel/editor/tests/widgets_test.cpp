// The guide grid, the tool bar, the colour screen and the view, driven the
// way the main loop drives them.
#include <GL/gl.h>

#include <cmath>
#include <filesystem>

#include "editor_session.h"
#include "voxel/editor/input_state.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {
namespace {

using testing::Cells;

class Widgets : public testing::EditorSession {
 protected:
  // Looks at the document's centre along -x (from its +x side).
  void LookFromPlusX() {
    Camera& c = CurrentContext().camera;
    c.forward = {-1, 0, 0};
    c.up = {0, 1, 0};
    c.right = Cross(c.forward, c.up);
    c.position = c.target - c.forward * editor.viewDistance;
    Frame();
  }
  void Drag(std::pair<int, int> from, std::pair<int, int> to) {
    Move(from.first, from.second);
    Press(sdl1::ButtonLeft, from.first, from.second);
    Move(to.first, to.second);
    Release(sdl1::ButtonLeft, to.first, to.second);
  }
  uint32_t PixelAt(std::pair<int, int> at) {
    uint8_t rgba[4];
    glFinish();
    glReadPixels(at.first, H - 1 - at.second, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t{rgba[0]} << 16 | uint32_t{rgba[1]} << 8 | rgba[2];
  }
  // Events for the modal colour screen, queued before it opens.
  static void PushKey(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
  }
  static void PushClick(std::pair<int, int> at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = at.first;
    e.motion.y = at.second;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event b{};
      b.type = type;
      b.button.button = SDL_BUTTON_LEFT;
      b.button.x = at.first;
      b.button.y = at.second;
      SDL_PushEvent(&b);
    }
  }
  // The pixel over a point in the colour picker's space, seen by its camera.
  std::pair<int, int> OverPicker(Vec3d p) {
    SelectContext(editor.colorPicker.cubeContext);
    const auto at = Over(p);
    SelectContext(-1);
    return at;
  }
  // The pixel over the middle of the face of a box that looks at the picker's
  // eye (across one of the axes in the mask: bit 0 x, 1 y, 2 z), for the
  // first of the boxes the picker finds as that part there (the others may
  // lie behind the cube or another part).
  std::pair<int, int> OverPickerPart(int32_t part, int axes, std::initializer_list<std::pair<Vec3d, Vec3d>> boxes) {
    SelectContext(editor.colorPicker.cubeContext);
    const Vec3d eye = CurrentContext().camera.position;
    SelectContext(-1);
    for (const auto& [lo, hi] : boxes) {
      const double l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z}, e[3] = {eye.x, eye.y, eye.z};
      double p[3], outside = 0;
      int axis = 0;
      for (int a = 0; a < 3; ++a) {
        p[a] = (l[a] + h[a]) / 2;
        const double d = std::max(l[a] - e[a], e[a] - h[a]);
        if ((axes >> a & 1) && d > outside) {
          outside = d;
          axis = a;
        }
      }
      p[axis] = e[axis] > h[axis] ? h[axis] : l[axis];
      const auto at = OverPicker({p[0], p[1], p[2]});
      SelectContext(editor.colorPicker.cubeContext);
      const bool found = ColorPickerHover(editor.colorPicker, at.first, at.second, -1.0) &&
                         editor.colorPicker.activePart == part;
      SelectContext(-1);
      if (found) return at;
    }
    ADD_FAILURE() << "part " << part << " is not in sight";
    return {0, 0};
  }
};

TEST_F(Widgets, APlaneIsALatticeEveryOtherVoxelWithAnOutline) {
  const GuideGrid& g = editor.guideGrid;
  EXPECT_EQ(VolumeSize(g.planeVolumeX), Vec3i(1, 63, 63));
  EXPECT_EQ(VolumeSize(g.planeVolumeY), Vec3i(63, 1, 63));
  EXPECT_EQ(VolumeSize(g.planeVolumeZ), Vec3i(63, 63, 1));
  SetTargetVolume(g.planeVolumeZ);
  EXPECT_EQ(GetVoxel({4, 8, 0}), kPlaneFine);     // voxels 2 and 4: middles of every second voxel
  EXPECT_EQ(GetVoxel({20, 9, 0}), kPlaneCoarse);  // voxel 10: every tenth
  EXPECT_EQ(GetVoxel({3, 9, 0}), 0u);             // between the lines
  EXPECT_EQ(GetVoxel({0, 9, 0}), kPlaneOutline);
  EXPECT_EQ(GetVoxel({62, 62, 0}), kPlaneOutline);
}

TEST_F(Widgets, AnArrowMovesItsPlaneByWholeLayersAndStopsAtTheLimits) {
  LookFromPlusX();
  // The arrow of the plane across z stands at x 32..33, y 32..33 and runs
  // from z 0 to 2 (its plane at layer -1); its shaft's +x face is at x 32.5.
  const Vec3d grab{32.5, 32.4, 0.5};
  Move(Over(grab).first, Over(grab).second);
  ASSERT_EQ(editor.hover, HoverGrid);
  ASSERT_EQ(editor.guideGrid.hoverPart, 0);
  struct Step {
    double voxels;
    int32_t layer;
  };
  for (const Step& s : {Step{0.4, -1}, Step{1.5, 1}, Step{-1.4, 0}}) {
    const GuideGrid& g = editor.guideGrid;
    const Vec3d from{32.5, 32.4, g.planeLayer.z + 1.5};
    Move(Over(from).first, Over(from).second);
    ASSERT_EQ(g.hoverPart, 0);
    Drag(Over(from), Over({from.x, from.y, from.z + s.voxels}));
    EXPECT_EQ(g.planeLayer.z, s.layer) << s.voxels;
  }
  const Vec3d from{32.5, 32.4, 1.5};
  Drag(Over(from), Over({from.x, from.y, from.z + 60}));
  EXPECT_EQ(editor.guideGrid.planeLayer.z, 34);  // size + 2
  const Vec3d top{32.5, 32.4, 36.5};
  Drag(Over(top), Over({top.x, top.y, top.z - 80}));
  EXPECT_EQ(editor.guideGrid.planeLayer.z, -3);
}

TEST_F(Widgets, CornersResizeTheGridWithinItsLimitsAndEnterAppliesIt) {
  Open({32, 32, 32}, {{{0, 0, 0}, 0xFFFF0707u}, {{20, 20, 5}, 0xFF0707FFu}});
  // The corner in the plane across z, beyond the far corner of the grid: its
  // L's column at x 32.75..33, in front at z -0.375.
  const Vec3d grab{32.875, 32.5, -0.375};
  Move(Over(grab).first, Over(grab).second);
  ASSERT_EQ(editor.guideGrid.hoverPart, 3);
  const double* a = editor.guideGrid.anchor;
  Drag(Over(grab), Over({a[0] - 20, a[1] - 10, a[2]}));
  EXPECT_EQ(editor.guideGrid.gridSize, Vec3i(12, 22, 32));
  EXPECT_EQ(editor.size, Vec3i(32, 32, 32));  // only proposed

  const Vec3d corner{12.875, 22.5, -0.375};
  Move(Over(corner).first, Over(corner).second);
  ASSERT_EQ(editor.guideGrid.hoverPart, 3);
  Drag(Over(corner), Over({corner.x - 40, corner.y - 40, corner.z}));
  EXPECT_EQ(editor.guideGrid.gridSize, Vec3i(1, 1, 32));  // never below 1
  EXPECT_EQ(VolumeSize(editor.guideGrid.planeVolumeZ), Vec3i(1, 1, 1));

  Key(sdl1::key::Return);  // the first key, both locks off
  EXPECT_EQ(editor.size, Vec3i(1, 1, 32));
  EXPECT_EQ(SavedCells(), (Cells{{{0, 0, 0}, 0xFFFF0707u}}));
}

TEST_F(Widgets, ACornerDraggedFarOutStopsAtTheLargestSide) {
  const Vec3d grab{32.875, 32.5, -0.375};
  Move(Over(grab).first, Over(grab).second);
  ASSERT_EQ(editor.guideGrid.hoverPart, 3);
  const auto [x, y] = Over(grab);
  Drag({x, y}, {x + 100000, y - 100000});
  EXPECT_EQ(editor.guideGrid.gridSize.x, MaxVolumeSide());
  EXPECT_EQ(editor.guideGrid.gridSize.y, MaxVolumeSide());
  EXPECT_EQ(editor.guideGrid.gridSize.z, 32);
}

TEST_F(Widgets, ToolBarButtonsAreTintedUnderThePointerAndChooseTools) {
  const auto line = OverButton(ToolLine);
  const uint32_t plain = PixelAt(line);
  Move(line.first, line.second);
  EXPECT_EQ(editor.hover, HoverToolBar);
  EXPECT_EQ(editor.toolBar.hoverButton, ToolLine);
  EXPECT_EQ(PixelAt(line) >> 16, 0u);  // the tint (0, 196, 255) takes out the red
  EXPECT_NE(PixelAt(line), plain);
  Move(400, 300);
  EXPECT_EQ(editor.toolBar.hoverButton, -1);
  EXPECT_EQ(PixelAt(line), plain);

  Click(line.first, line.second);
  EXPECT_EQ(CurrentTool(editor), ToolLine);
  // The toggle's button toggles the mode and redraws its icon; the tool stays.
  const auto toggle = OverButton(ToolModeToggle);
  Click(toggle.first, toggle.second);
  EXPECT_EQ(editor.addOnFace, 0);
  EXPECT_EQ(CurrentTool(editor), ToolLine);
  SetTargetVolume(editor.toolBar.buttonsVolume);
  EXPECT_EQ(GetVoxel({35, 3, 1}), 0xFFFFFF00u);  // the yellow core of the "off" icon
  EXPECT_EQ(GetVoxel({35, 3, 5}), 0u);
}

TEST_F(Widgets, WithoutAUsableButtonsFileThereIsNoToolBarButTheKeysStillWork) {
  // The real buttons in a volume 1024 wide: a size no button picture has,
  // refused from its header as if the file were missing.
  const int32_t buttonsVolume = LoadVolumePng("Buttons.png", 0, RamOnly);
  const int32_t wide = NewVolume(Vec3i(1024, 8, 8), RamOnly);
  SetSourceVolume(buttonsVolume);
  CopyBox({0, 0, 0}, {0, 0, 0}, VolumeSize(buttonsVolume));
  ASSERT_EQ(SaveVolumePng("Wide.png", wide), 0);
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "too large");
    std::filesystem::remove("Buttons.png");
    if (!missing) std::filesystem::rename("Wide.png", "Buttons.png");
    Open({32, 32, 32});
    EXPECT_EQ(VolumeSize(editor.toolBar.buttonsVolume), Vec3i(0, 0, 0));
    const auto button = OverButton(ToolLine);
    Move(button.first, button.second);
    EXPECT_NE(editor.hover, HoverToolBar);
    Key('5');
    EXPECT_EQ(CurrentTool(editor), ToolLine);
    Key('3');  // the toggle's icon has nowhere to go
    EXPECT_EQ(editor.addOnFace, 0);
  }
}

TEST_F(Widgets, TheColourScreenTakesColoursFromSlidersAndSwatchesUntilAToolIsChosen) {
  // Red slider cell 10 (red 87), on the copy nearest the picker's eye.
  PushClick(OverPickerPart(PartRed, 6, {{{10, -3, -3}, {11, -1, -1}},
                                     {{10, 33, -3}, {11, 35, -1}},
                                     {{10, 33, 33}, {11, 35, 35}},
                                     {{10, -3, 33}, {11, -1, 35}}}));
  PushKey(SDLK_3);                                  // the toggle's key does nothing here
  PushClick(OverButton(ToolModeToggle));            // nor does the toggle's button
  PushKey(SDLK_5);                                  // the line tool: the screen closes
  Key('1');
  EXPECT_EQ(CurrentTool(editor), ToolLine);
  EXPECT_EQ(editor.addOnFace, -1);
  EXPECT_EQ(editor.colorPicker.color, 0xFF570707u);
  EXPECT_EQ(editor.colorPicker.cutCorner, Vec3i(10, 31, 31));
  SetTargetVolume(editor.markerVolume);
  EXPECT_EQ(GetVoxel({0, 0, 0}), 0xFF570707u);  // the marker's frame in the new pen

  // A swatch makes the eraser the pen.
  PushClick(OverPickerPart(PartSwatch, 7, {{{-4, -4, -4}, {0, 0, 0}}, {{32, 32, 32}, {36, 36, 36}},
                                        {{32, -4, -4}, {36, 0, 0}}, {{-4, 32, 32}, {0, 36, 36}}}));
  PushKey(SDLK_4);
  Key('1');
  EXPECT_EQ(CurrentTool(editor), ToolPencil);
  EXPECT_EQ(editor.colorPicker.color, 0u);
}

TEST_F(Widgets, AMiddleDragPansWithTheGrabbedPointUnderThePointer) {
  const Cells block = {{{16, 16, 0}, 0xFF0707FFu}};
  Open({32, 32, 32}, block);
  const auto over = Over({16.5, 16.5, 1});
  Move(over.first, over.second);
  ASSERT_EQ(editor.hover, HoverCell);
  Press(sdl1::ButtonMiddle, over.first, over.second);
  EXPECT_EQ(editor.dragAxis, 3);  // the plane of the +z face grabbed
  const Vec3i target = editor.orbitTarget;
  Move(over.first + 80, over.second - 40);
  Release(sdl1::ButtonMiddle, over.first + 80, over.second - 40);
  EXPECT_EQ(editor.dragAxis, 0);
  EXPECT_NE(editor.orbitTarget, target);
  EXPECT_EQ(editor.orbitTarget.z, target.z);  // moved within the plane
  // The cell grabbed is under the pointer where it was let go.
  const auto now = Over({16.5, 16.5, 1});
  EXPECT_NEAR(now.first, over.first + 80, 2);
  EXPECT_NEAR(now.second, over.second - 40, 2);
  EXPECT_EQ(SavedCells(), block);
}

TEST_F(Widgets, OrbitAndZoomMoveOnlyTheView) {
  const Cells block = {{{15, 15, 0}, 0xFF0707FFu}, {{16, 15, 0}, 0xFF0707FFu}, {{16, 16, 0}, 0xFF0707FFu}};
  Open({32, 32, 32}, block);
  const auto over = Over({16.5, 16.5, 1});
  Move(over.first, over.second);
  ASSERT_EQ(editor.hover, HoverCell);
  const Vec3d centre{editor.cursor.x + 0.5, editor.cursor.y + 0.5, editor.cursor.z + 0.5};
  const auto before = Over(centre);
  // A horizontal right drag turns the view about the cursor cell's centre.
  Press(sdl1::ButtonRight, over.first, over.second);
  Move(over.first + 60, over.second);
  Release(sdl1::ButtonRight, over.first + 60, over.second);
  const auto after = Over(centre);
  EXPECT_NEAR(after.first, before.first, 1);
  EXPECT_NEAR(after.second, before.second, 1);

  Move(over.first, over.second);
  ASSERT_EQ(editor.hover, HoverCell);
  const double start = editor.viewDistance;
  for (int i = 0; i < 10; ++i) {
    Press(sdl1::ButtonWheelUp, over.first, over.second);
    Release(sdl1::ButtonWheelUp, over.first, over.second);
  }
  EXPECT_LT(editor.viewDistance, start / 2);
  for (int i = 0; i < 10; ++i) {
    Press(sdl1::ButtonWheelDown, over.first, over.second);
    Release(sdl1::ButtonWheelDown, over.first, over.second);
  }
  EXPECT_NEAR(editor.viewDistance, start, 1e-9 * start);
  // Zooming in without end stops at the nearest distance, without overflow.
  for (int i = 0; i < 120; ++i) Send({.type = sdl1::MouseButtonDown, .button = sdl1::ButtonWheelUp});
  EXPECT_GE(editor.viewDistance, 1.0 / 256);
  EXPECT_EQ(SavedCells(), block);
}

}  // namespace
}  // namespace voxel::editor
