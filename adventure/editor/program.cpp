#include "adventure/editor/program.h"

#include "adventure/common/glyphs.h"
#include "adventure/editor/editor_files.h"
#include "adventure/editor/editor_input.h"
#include "adventure/editor/editor_screen.h"
#include "adventure/editor/editor_state.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr plat::ScanCode kEscape = 1;
constexpr int kLeftAlone = 1, kRightAlone = 2;

struct Pointer {
  int x = 0, y = 0;
  bool operator==(const Pointer&) const = default;
};

// The loop between passes: the pointer seen last, and whether the last
// frame may be out of date. A frame that would come out the same is not
// drawn again, so an idle editor costs next to nothing.
struct LoopState {
  Pointer pointer;
  Pointer drawnWith;
  bool stale = true;
};

NextStep RunPass(LoopState& loop) {
  const bool draw = loop.stale || loop.pointer != loop.drawnWith;
  if (draw) {
    DrawEditorFrame(loop.pointer.x, loop.pointer.y);
    loop.drawnWith = loop.pointer;
    loop.stale = false;
  }
  int x, y, wheel, buttons;
  v2::GetMouse(x, y, wheel, buttons);
  if (draw) v2::ScreenCopy(1, 0);
  NextStep next = NextStep::Pass;
  if (buttons == kLeftAlone || buttons == kRightAlone) {
    next = buttons == kLeftAlone ? HandleLeftButton(x, y) : HandleRightButton(x, y);
    loop.stale = true;
  }
  if (v2::KeyDown(kEscape)) v2::EndProgram(0);
  v2::Sleep(5);
  loop.pointer = {x, y};
  return next;
}

}  // namespace

void MapEditorMain() {
  v2::ScreenMode(18, 8, 2);
  ResetEditor();
  BuildGlyphSheets();
  LoadButtonImages();
  LoopState loop;
  NextStep next = NextStep::LoadMap;
  for (;;) {
    if (next == NextStep::LoadMap) LoadEditorMap();
    if (next != NextStep::Pass) {
      RebuildSheets();
      loop.stale = true;
    }
    next = RunPass(loop);
  }
}

}  // namespace adventure::editor
