/*
 * Face 2 keyboard and mouse calls, each polling window events before it reads core input state.
 * ReadTypedLine is the line editor behind ConsoleInputBegin and LineInput: it takes typed keys one
 * at a time, blocks on a key press whenever none is queued, and echoes each accepted byte through
 * PrintString at the text cursor. Columns bounds the echo to the work page's text grid, so an
 * answer never wraps onto another row.
 */
#include "platform/v2/input.h"

#include "platform/core/font.h"
#include "platform/core/input.h"
#include "platform/core/items.h"
#include "platform/core/pump.h"
#include "platform/core/screen.h"
#include "platform/core/text.h"
#include "platform/core/window.h"
#include "platform/v2/state.h"
#include "platform/v2/text.h"

namespace plat::v2 {
namespace {

// Text columns of the work page in the current font.
int Columns() {
  // Gives 0 when the font is unknown or no screen is open.
  const core::Font* font = core::BuiltinFont(detail::State().text.font);
  const core::Screen& s = core::CurrentScreen();
  return font && s.open ? core::GridColumns(core::SurfaceOf(s.WorkPage()), *font) : 0;
}

// Returns the typed bytes without the Enter; the closing line end leaves the cursor at the start
// of the next row.
ByteString ReadTypedLine() {
  // A prompt that filled its row leaves the answer to the next one.
  if (CursorColumn() > Columns()) PrintString("", PrintEnd::Line);
  ByteString line;
  core::Poll();
  for (;;) {
    auto key = core::TakeTypedKey();
    if (!key) {
      core::Wait(-1, core::WaitEnd::KeyPress);
      continue;
    }
    if (key->extended) continue;
    const char c = static_cast<char>(key->code);
    if (c == '\r') break;
    if (c == '\b') {
      if (line.empty()) continue;
      line.pop_back();
      // Backspace steps one column left, blanks that cell with a space and steps back again, so
      // the next character lands where the deleted one was.
      const int row = CursorRow(), column = CursorColumn() - 1;
      Locate(row, column);
      PrintString(" ", PrintEnd::Stay);
      Locate(row, column);
      continue;
    }
    // Control codes are dropped, and once the cursor has passed the last column further characters
    // are ignored, not wrapped.
    if (key->code < 32 || CursorColumn() > Columns()) continue;
    line += c;
    PrintString(ByteString(1, c), PrintEnd::Stay);
  }
  PrintString("", PrintEnd::Line);
  return line;
}

}  // namespace

int KeyDown(ScanCode code) {
  core::Poll();
  return core::KeyHeldByScan(code) ? -1 : 0;
}

ByteString InKey() {
  core::Poll();
  return core::TakeTypedKeyText('\xff');
}

int GetMouse(int& x, int& y, int& wheel, int& buttons) {
  core::Poll();
  core::MouseState m = core::Mouse();
  if (!m.inside) {
    x = y = wheel = buttons = -1;
    return 1;
  }
  x = m.x;
  y = m.y;
  wheel = m.wheel;
  buttons = m.buttons;
  return 0;
}

void SetMouse(int x, int y, int visible) {
  core::MovePointer(x, y);
  if (visible == 0) core::SetPointerVisible(false);
  if (visible == 1) core::SetPointerVisible(true);
  core::Pump();
}

void ConsoleInputBegin(const ByteString& prompt) {
  PrintString(prompt + "? ", PrintEnd::Stay);
  core::BeginTextItems(ReadTypedLine());
}

ByteString LineInput(const ByteString& prompt) {
  PrintString(prompt, PrintEnd::Stay);
  return ReadTypedLine();
}

}  // namespace plat::v2
