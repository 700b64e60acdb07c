// The global input record as each event leaves it.
#include <GL/gl.h>

#include <vector>

#include "real_gl.h"
#include "voxel/editor/input_state.h"

namespace voxel::editor {
namespace {

using sdl1::Event;
namespace key = sdl1::key;

class GlobalEvents : public voxel::testing::RealGl {
 protected:
  void SetUp() override {
    RealGl::SetUp();
    ResetInputState();
  }
};

Event KeyEvent(bool down, int32_t sym, uint32_t mod = 0) {
  return {.type = down ? sdl1::KeyDown : sdl1::KeyUp, .sym = sym, .mod = mod};
}

TEST_F(GlobalEvents, ModifiersFollowTheKeysHeldAndTheLocks) {
  struct Step {
    Event event;
    int32_t modifiers;
  };
  const Step steps[] = {
      {KeyEvent(true, key::LeftAlt), 0x300},             // counts in its own event
      {KeyEvent(false, key::LeftAlt), 0},                // and no longer in its release
      {KeyEvent(true, key::RightShift, 0x1000), 0x1003}, // Num Lock on, Shift held
      {KeyEvent(true, '4', 0x1000), 0x1003},
      {KeyEvent(false, key::RightShift, 0x1000), 0x1000},  // a lock alone is not 0
      {KeyEvent(true, key::RightCtrl, 0x1080), 0x10C0},
      {KeyEvent(true, key::Return, 0x1080), 0x10C0},       // Enter without Alt: no switch
  };
  for (const Step& s : steps) {
    HandleGlobalEvent(s.event);
    EXPECT_EQ(inputState.modifiers, s.modifiers) << s.event.sym;
  }
  EXPECT_EQ(inputState.keys['4'], -1);
  EXPECT_EQ(inputState.keys[key::Return], -1);
  EXPECT_EQ(inputState.keys[key::RightShift], 0);
  EXPECT_EQ(inputState.fullscreen, 0);
  EXPECT_EQ(inputState.quit, 0);
  HandleGlobalEvent(KeyEvent(true, 5000));  // no such symbol: ignored
  HandleGlobalEvent(KeyEvent(true, -1));
  EXPECT_EQ(inputState.modifiers, 0x10C0);
}

TEST_F(GlobalEvents, MouseResizeAndQuit) {
  HandleGlobalEvent({.type = sdl1::MouseMotion, .x = 12, .y = 34, .state = 4});
  HandleGlobalEvent({.type = sdl1::MouseButtonDown, .x = 99, .y = 99, .button = sdl1::ButtonWheelUp, .state = 12});
  EXPECT_EQ(inputState.mouseX, 12);  // button events do not move the recorded pointer
  EXPECT_EQ(inputState.mouseY, 34);
  EXPECT_EQ(inputState.mouseButtons, 12);

  HandleGlobalEvent({.type = sdl1::VideoResize, .w = 120, .h = 90});
  EXPECT_EQ(inputState.windowWidth, 120);
  EXPECT_EQ(inputState.windowHeight, 90);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 120);
  EXPECT_EQ(viewport[3], 90);

  HandleGlobalEvent({.type = sdl1::Quit});
  EXPECT_EQ(inputState.quit, -1);
  ResetInputState();
  HandleGlobalEvent(KeyEvent(true, key::Escape));
  EXPECT_EQ(inputState.quit, -1);
}

}  // namespace
}  // namespace voxel::editor
