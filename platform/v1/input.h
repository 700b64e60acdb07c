// Face 1 keyboard, mouse and gamepads. Every call pumps window events first.
#pragma once

#include "platform/core/keys.h"
#include "platform/core/types.h"

namespace plat::v1 {

// The codes of the lock and modifier keys (KeyHit, KeyDown).
inline constexpr KeyCode kKeyNumLock = core::kCodeNumLock;
inline constexpr KeyCode kKeyCapsLock = core::kCodeCapsLock;
inline constexpr KeyCode kKeyScrollLock = core::kCodeScrollLock;
inline constexpr KeyCode kKeyRightShift = core::kCodeRightShift;
inline constexpr KeyCode kKeyLeftShift = core::kCodeLeftShift;
inline constexpr KeyCode kKeyRightCtrl = core::kCodeRightCtrl;
inline constexpr KeyCode kKeyLeftCtrl = core::kCodeLeftCtrl;
inline constexpr KeyCode kKeyRightAlt = core::kCodeRightAlt;
inline constexpr KeyCode kKeyLeftAlt = core::kCodeLeftAlt;

// -1 while the key is held, else 0 (letters by their lower-case codes).
int KeyDown(KeyCode code);
// The next press (positive) or release (negated press code); 0 when none.
KeyCode KeyHit();
// The next typed key: "" when none, one byte for a character, chr(0) + scan
// code for any other key. Takes the key.
ByteString InKey();

// -1 when it stepped to the next queued mouse event, 0 when the queue was
// empty (the current event keeps its values).
int MouseInput();
int MouseX();
int MouseY();
// -1 while button n (1 left, 2 right, 3 middle) is down in the current event.
int MouseButton(int n);
void MouseShow();
void MouseHide();

// Axis n (0, 1: x, y of the first pad; 2, 3 of the second): 1..254, 127 at rest.
int JoystickAxis(int n);
// -1 while button n is held (1, 2 on the first pad; 3, 4 on the second).
int JoystickButton(int n);

}  // namespace plat::v1
