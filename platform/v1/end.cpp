/*
 * Face 1's two ways to end. The prompted one closes files, draws on the screen, waits for a fresh
 * key, then ends with status 0.
 */
#include "platform/v1/end.h"

#include "platform/core/end.h"
#include "platform/core/files.h"
#include "platform/core/input.h"
#include "platform/core/present.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/v1/graphics.h"
#include "platform/v1/images.h"
#include "platform/v1/input.h"
#include "platform/v1/text.h"

namespace plat::v1 {

void EndProgram() { core::EndProgram(0); }

void EndProgramAfterKey() {
  core::FileCloseAll();
  SetDest(0);
  const core::Screen& screen = core::CurrentScreen();
  if (screen.open && FontHeight() > 0) {
    const int cell = FontHeight();
    // At 320x200 with 8-pixel cells this gives 25 rows, so the cleared box spans y 192 to 199.
    const int rows = screen.height / cell;
    const detail::ImageRecord* record = detail::Find(0);
    if (rows > 0 && record) {
      DrawLine(0, (rows - 1) * cell, screen.width - 1, rows * cell - 1, record->text.background, LineKind::FilledBox);
      Locate(rows, 1);
      PrintString("Press any key to continue", PrintEnd::Stay);
    }
  }
  core::ClearTypedKeys();
  core::SetAutomaticPresentation();
  for (;;) {
    core::Wait(-1, core::WaitEnd::KeyPress);
    if (!InKey().empty()) break;
  }
  core::EndProgram(0);
}

}  // namespace plat::v1
