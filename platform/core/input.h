// The input model: one stream of physical events in, separate views out.
//
// Keyboard: every key event feeds three consumers: the key-held state
// (KeyDown), the typed-key buffer (InKey) and face 1's key-hit queue
// (KeyHit). Reading one drains no other, but for a press taken as typed,
// which has acted and leaves the key-hit queue. Mouse: face 1's queue of
// MouseEvents beside the polled state of face 2. Gamepads: two pads' axes
// and buttons. The window backend and the test harness are the only
// producers; the faces read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/keys.h"

namespace plat::core {

// ---- Keyboard in ----
// `letter` is the lower-case letter the keyboard layout puts on a letter key
// (0: the US letter); other keys are taken by position. A repeat of a key
// not held (held on through a focus loss) is dropped: it is no press here.
void KeyEvent(KeyId key, bool down, bool repeat = false, char letter = 0);
// The lock states as the system reports them (the model also toggles them
// on lock key presses).
void SetLockStates(bool capsLock, bool numLock);
// Every held key is released, making no taps, as are the mouse buttons; key
// taps already complete stay. In the key-hit queue a modifier pressed alone
// into the loss leaves no trace; the other held keys' releases are queued,
// those of the modifiers last.
void InputFocusLost();
// A key that went up or down while another window had the keyboard (the
// window system tells it from the keyboard's state once the keyboard is
// back): let go, as a focus loss lets go of it; held, a modifier's press
// queues no key hit of its own, nor its release, but comes before the next
// key's press it is held for.
void KeyChangedElsewhere(KeyId key, bool down);
// Another window took the keyboard while the keys held here stay held (a
// window manager's Alt+Tab typed at once: the server gives it the Tab, and
// Alt may go up here before it acts): a modifier held now went with a key
// typed there. Its press queues no key hit of its own, nor its release, but
// comes before the next key's press here it is held for.
void KeyboardTakenElsewhere();
// Presses and releases the keys that type `text` on a US keyboard; bytes that
// no key types go straight into the typed-key buffer.
void TypeText(std::string_view text);

// ---- Keyboard out ----
struct TypedKey {
  bool extended;      // lead byte + code rather than one character
  std::uint8_t code;  // the character, or the BIOS code of an extended key
};
inline constexpr std::size_t kTypedKeyCapacity = 256;
// Taking a key here (or a press from the key-hit queue) counts as seeing the
// press that made it: it leaves no tap in the key-held view. A key taken here
// while its press is in the key-hit queue takes that stroke (press, repeats,
// release) off the queue, and the modifiers that typed it with it; such a
// modifier comes back before the next key's press it is held for.
// Once the program has found the typed keys empty (or dropped them) after a
// wait for any key ended, a key pressed within 0.1 s of that end was typed
// with the press that ended it: it is held back, taken only once it ends a
// later wait for any key, and dropped when the 0.1 s are over.
std::optional<TypedKey> TakeTypedKey();
// The next entry as a KeyString: "" when none, one byte for a character,
// `lead` + code for any other key.
std::string TakeTypedKeyText(char lead);
// Drops every entry, as taken.
void ClearTypedKeys();
std::size_t TypedKeyCount();

// Face 1's key-hit queue: press codes positive, a release the negation of
// the code its press gave; 0 when empty. A modifier's press is given once
// what it goes with has come: another key's press, or a release.
inline constexpr std::size_t kKeyHitCapacity = 256;
std::int32_t TakeKeyHit();

// Key-held tests: by face 1 KeyCode (letters by either case) or by set-1 code.
// A tap reads as held (see above).
bool KeyHeldByCode(std::int32_t code);
bool KeyHeldByScan(int scan);

// Counts key presses that made a typed-key entry (a window close that
// queued its key counts too), and the auto-repeats of a key whose press or
// repeat ended the last wait for any key with no other wait since; the
// repeats of a key held down from before do not count. A wait ends on a key
// when this moves on.
std::uint64_t KeyPresses();

// ---- Window close ----
enum class CloseAction {
  EndProgram,  // face 1: the program ends with status 0
  QueueKey,    // face 2: 255 + "k" in the typed-key buffer, counted as a press
};
void SetCloseAction(CloseAction action);
void WindowCloseRequested();

// ---- Mouse ----
inline constexpr int kMouseLeft = 1;
inline constexpr int kMouseRight = 2;
inline constexpr int kMouseMiddle = 4;

struct MouseEvent {
  int x = 0;
  int y = 0;
  int buttons = 0;  // button bits after the event
};
inline constexpr std::size_t kMouseQueueCapacity = 256;

// The screen the pointer is clamped to, in screen pixels.
void SetMouseArea(int width, int height);
void MouseMoved(int x, int y);
void MouseButtonChanged(int bit, bool down);
void MouseWheel(int steps);
void MousePresence(bool insideWindow);

// Face 1: steps to the next queued event; false (current entry kept) when empty.
bool StepMouseQueue();
MouseEvent CurrentMouseEvent();
std::size_t QueuedMouseEvents();

struct MouseState {
  int x = 0;
  int y = 0;
  int wheel = 0;
  int buttons = 0;
  bool inside = false;
};
// The polled state; a tapped button reads as held (see above).
MouseState Mouse();
// A program moved the pointer: the state follows at once, the backend warps
// the real pointer on its next pump.
void MovePointer(int x, int y);
std::optional<MouseEvent> TakePointerWarp();

// ---- Gamepads (two) ----
void PadConnected(int pad, bool connected);
void PadAxisMoved(int pad, int axis, int value);  // -32768..32767
void PadButtonChanged(int pad, int button, bool down);
// n = 0..3: x and y of pad 0, then of pad 1; 1..254, 127 at rest or unplugged.
int PadAxis(int n);
// n = 1..4: buttons 1 and 2 of pad 0, then of pad 1; a tap reads as held.
bool PadButton(int n);

// ---- Passes ----
// The program finished a frame or began a wait: taps it has seen are over.
void EndInputPass();
// Waits that a key press ends, and those it does not (None). A timed one
// ends on a press made after it began, which still reads as held in the
// next look; cutting one of a second or more it has acted and ends no
// other wait (KeyCutWaitShort). A wait for any key drops the taps that
// have acted (ended a wait, taken as typed) and takes the oldest press
// nothing has acted on yet, typed before it began or during it: that press
// reads as held at the program's next look (see KeyView::TakeForWait); the
// other taps typed by then end later waits for any key only. Every wait but
// one for any key stops the repeats of the keys held from ending waits.
enum class KeyWait { None, Timed, AnyKey };
// Gives a mark for KeyCutWaitShort.
std::uint64_t KeyWaitBegins(KeyWait wait);
// True once a wait for any key has taken a press (or a repeat that counts).
bool TakeKeyForWait();
// A timed wait begun at `mark` was cut short by a key press, which acted there.
void KeyCutWaitShort(std::uint64_t mark);
// A wait that no key could cut, long enough to be a screen of its own, is
// over: the key taps made during it (or left unread before it) are dropped.
void DropKeyTaps();

// ---- Watching the stream ----
// Modifier and lock keys down (or on) after a key event.
enum ModifierBits : unsigned {
  kModLeftShift = 1, kModRightShift = 2, kModLeftCtrl = 4, kModRightCtrl = 8,
  kModLeftAlt = 16, kModRightAlt = 32, kModCapsLock = 64, kModNumLock = 128,
};
// The modifier and lock keys down (or on) now.
unsigned HeldModifiers();
// Each event the model takes in, as it takes it: a program that reads its
// window's events itself (platform/gl.h) gets scripted input this way, with
// the same meaning as everyone else (typed text, repeats, focus loss...).
struct InputChange {
  enum class Kind {
    Key,        // key, down, repeat, modifiers
    Character,  // character: a typed-key entry that is a character, not a control code
    Move,       // x, y, buttons; dx, dy from where the pointer was
    Button,     // bit, down, x, y, buttons (after it)
    Wheel,      // steps
    Presence,   // down: the pointer came into the window
    FocusLost,  // after the releases it caused
    Close,      // the window's close button
    Pad,        // pad, down: connected
    PadAxis,    // pad, index (axis), value
    PadButton,  // pad, index (button 1 or 2), down
  };
  Kind kind = Kind::Key;
  KeyId key = 0;
  bool down = false, repeat = false;
  unsigned modifiers = 0;  // ModifierBits
  char character = 0;
  int x = 0, y = 0, buttons = 0, bit = 0;  // the pointer; mouse button bits
  int dx = 0, dy = 0;
  int steps = 0;
  int pad = 0, index = 0, value = 0;
};
// One watcher at a time; ResetInput removes it.
void SetInputWatcher(std::function<void(const InputChange&)> watcher);

// Back to the start-up state (no keys, empty queues, pads unplugged).
void ResetInput();

}  // namespace plat::core
