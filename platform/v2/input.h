// Face 2 keyboard and mouse. Every call pumps window events first.
#pragma once

#include "platform/core/types.h"

namespace plat::v2 {

// -1 while a key in that position is held, else 0.
int KeyDown(ScanCode code);
// The next typed key: "" when none, one byte for a character, chr(255) +
// scan code for any other key; chr(255) + "k" is the window's close button.
ByteString InKey();

// Position, wheel count and buttons (1 left, 2 right, 4 middle); all four
// are -1 while the pointer is outside the window. Returns 0, or 1 then.
int GetMouse(int& x, int& y, int& wheel, int& buttons);
// Moves the pointer; visible 0 hides it, 1 shows it, -1 leaves it.
void SetMouse(int x, int y, int visible = -1);

// Keyboard questions, echoed at the text cursor of the work page in the
// current colours and ended by Enter (the cursor then goes to the start of
// the next row). Backspace deletes the last character; extended keys and
// the window's close button are ignored; the answer ends at the screen line.
// ConsoleInputBegin prints the prompt and "? ", and InputInt / InputString
// then read the answer as items; LineInput prints the prompt unchanged and
// returns the whole typed line.
void ConsoleInputBegin(const ByteString& prompt);
ByteString LineInput(const ByteString& prompt);

}  // namespace plat::v2
