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
// A held arrow scrolls one cell per pass. Passes of 5 ms alone would take an
// ordinary click many cells on, so a step is followed by a pause, longer
// after the first, as a held key repeats.
constexpr int kPassMs = 5, kFirstScrollMs = 300, kRepeatScrollMs = 60;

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
  bool scrolled = false;  // the last pass moved the view or the palette
};

struct ScrollPlace {
  int col, row, palette;
  bool operator==(const ScrollPlace&) const = default;
};
ScrollPlace Scroll() { return {editorState.scrollCol, editorState.scrollRow, editorState.paletteScroll}; }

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
  const ScrollPlace before = Scroll();
  if (buttons == kLeftAlone || buttons == kRightAlone) {
    next = buttons == kLeftAlone ? HandleLeftButton(x, y) : HandleRightButton(x, y);
    loop.stale = true;
  }
  if (v2::KeyDown(kEscape)) v2::EndProgram(0);
  const bool scrolled = next == NextStep::Pass && !(Scroll() == before);
  if (scrolled) {
    // The step is seen before the pause.
    DrawEditorFrame(x, y);
    v2::ScreenCopy(1, 0);
  }
  v2::Sleep(!scrolled ? kPassMs : loop.scrolled ? kRepeatScrollMs : kFirstScrollMs);
  loop.scrolled = scrolled;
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
