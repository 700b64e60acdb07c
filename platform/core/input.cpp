#include "platform/core/input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/end.h"
#include "platform/core/held.h"
#include "platform/core/key_view.h"

namespace plat::core {
namespace {

struct PadState {
  bool connected = false;
  std::array<int, 2> axes{};
  std::array<HeldSwitch, 2> buttons{};
};

// The key press that made a typed-key entry or a key hit; key -1 for none.
struct Stroke {
  KeyId key = -1;
  std::uint64_t press = 0;
};
struct Typed {
  TypedKey entry;
  Stroke stroke;
  // Typed just after the typed keys were dropped at the end of a wait for
  // any key: held back from readers until this time (0: not held back) or
  // until it ends a wait for any key; dropped after it.
  double heldUntil = 0;
};

// A key pressed this soon after a wait for any key ended, once the program
// has dropped or emptied the typed keys since, was typed on the screen the
// wait stood for: no person types a key in answer to a screen this fast.
constexpr double kTypedWithTheWait = 0.1;
struct Hit {
  std::int32_t code;
  Stroke stroke;
};

struct InputState {
  // Keyboard.
  std::vector<char> down = std::vector<char>(static_cast<size_t>(KeyCount()), 0);  // the keys themselves
  KeyView view{KeyCount()};  // as the program sees them
  std::vector<std::int32_t> pressCode = std::vector<std::int32_t>(static_cast<size_t>(KeyCount()), 0);
  std::vector<std::uint64_t> pressNumber = std::vector<std::uint64_t>(static_cast<size_t>(KeyCount()), 0);
  std::vector<char> heldLetter = std::vector<char>(static_cast<size_t>(KeyCount()), 0);
  // Per key: the press a typed-key reader took from the key-hit queue; its
  // repeats and release queue no key hits.
  std::vector<std::uint64_t> typedAway = std::vector<std::uint64_t>(static_cast<size_t>(KeyCount()), 0);
  // Per key: a modifier whose press went with a key taken as typed, still
  // down: its release queues nothing, and the next key's press queues it again.
  std::vector<char> modifierAway = std::vector<char>(static_cast<size_t>(KeyCount()), 0);
  // Per key: its press or a repeat ended the last wait for any key and no
  // other wait came since, so its repeats end waits too (Down held in a
  // menu scrolls it); the repeats of a key held down from before end none.
  std::vector<char> repeatsWake = std::vector<char>(static_cast<size_t>(KeyCount()), 0);
  bool capsLock = false;
  bool numLock = true;
  std::deque<Typed> typed;
  std::deque<Hit> hits;
  std::uint64_t presses = 0;
  KeyId lastWaker = -1;        // the key of the last press counted
  std::uint64_t waitMark = 0;  // presses when the wait for any key began
  bool anyKeyWait = false;     // one is under way
  // When the last wait for any key ended (-infinity while one runs), and
  // when the program last found the typed keys empty or dropped them.
  double waitEndedAt = -kTypedWithTheWait - 1;
  double droppedAt = -1;
  CloseAction close = CloseAction::EndProgram;
  // Mouse.
  int areaW = 0;
  int areaH = 0;
  MouseState mouse;
  std::array<HeldSwitch, 3> buttonView;  // left, right, middle as polled
  std::deque<MouseEvent> queue;
  MouseEvent current;
  std::optional<MouseEvent> warp;
  // Gamepads.
  std::array<PadState, 2> pads;
  // Releases made by a focus loss are no taps.
  bool losingFocus = false;
  std::function<void(const InputChange&)> watcher;
};

InputState& S() {
  static InputState state;
  return state;
}

bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }

bool Held(const char* name) {
  auto id = KeyByName(name);
  return id && S().down[static_cast<size_t>(*id)];
}
bool ShiftHeld() { return Held("LeftShift") || Held("RightShift"); }
bool CtrlHeld() { return Held("LeftCtrl") || Held("RightCtrl"); }
bool AltHeld() { return Held("LeftAlt") || Held("RightAlt"); }

// The letter on a key: the layout's, or the US one.
char LetterOf(KeyId key, char layoutLetter) {
  const KeyInfo& k = Key(key);
  if (!IsLetter(k.plain)) return 0;
  return IsLetter(layoutLetter) ? layoutLetter : k.plain;
}

bool KeypadTypes(const KeyInfo& k) { return k.role == KeyRole::Keypad && S().numLock && !ShiftHeld(); }

// The code of a key that types no character: modifiers and locks have
// their own, extended keys (and keypad keys not typing) scan code * 256.
std::optional<std::int32_t> OwnCode(const KeyInfo& k, bool keypadTypes) {
  switch (k.role) {
    case KeyRole::Modifier:
    case KeyRole::Lock:
      return k.code;
    case KeyRole::Extended:
      return k.bios * 256;
    case KeyRole::Keypad:
      return keypadTypes ? static_cast<unsigned char>(k.plain) : k.bios * 256;
    case KeyRole::Character:
      break;
  }
  return std::nullopt;
}

// Face 1 code of a press with the current modifiers.
std::int32_t PressCode(KeyId key, char letter) {
  const KeyInfo& k = Key(key);
  if (auto own = OwnCode(k, KeypadTypes(k))) return *own;
  if (char l = LetterOf(key, letter)) {
    bool upper = ShiftHeld() != S().capsLock;
    return upper ? std::toupper(static_cast<unsigned char>(l)) : l;
  }
  return static_cast<unsigned char>(ShiftHeld() ? k.shifted : k.plain);
}

// The code a held key answers to in KeyDown whatever the modifiers.
std::int32_t BaseCode(KeyId key) {
  const KeyInfo& k = Key(key);
  if (auto own = OwnCode(k, S().numLock)) return *own;
  if (char l = LetterOf(key, S().heldLetter[static_cast<size_t>(key)])) return l;
  return static_cast<unsigned char>(k.plain);
}

using Kind = InputChange::Kind;

void Notify(const InputChange& change) {
  if (S().watcher) S().watcher(change);
}

unsigned Modifiers() {
  unsigned m = 0;
  const std::pair<const char*, unsigned> keys[] = {
      {"LeftShift", kModLeftShift}, {"RightShift", kModRightShift}, {"LeftCtrl", kModLeftCtrl},
      {"RightCtrl", kModRightCtrl}, {"LeftAlt", kModLeftAlt},       {"RightAlt", kModRightAlt},
  };
  for (const auto& [name, bit] : keys)
    if (Held(name)) m |= bit;
  if (S().capsLock) m |= kModCapsLock;
  if (S().numLock) m |= kModNumLock;
  return m;
}

// `wakes`: it may end a wait (a repeat of a key held into the wait does not).
void PushTyped(TypedKey entry, Stroke stroke = {}, bool wakes = true) {
  InputState& s = S();
  if (wakes) {
    ++s.presses;
    s.lastWaker = stroke.key;
  }
  const double now = RunSeconds();
  const bool withTheWait = stroke.key >= 0 && s.droppedAt >= s.waitEndedAt && now - s.waitEndedAt <= kTypedWithTheWait;
  const double heldUntil = withTheWait ? s.waitEndedAt + kTypedWithTheWait : 0;
  if (s.typed.size() < kTypedKeyCapacity) s.typed.push_back({entry, stroke, heldUntil});
  if (!entry.extended && entry.code >= 32 && entry.code != 127) {
    Notify({.kind = Kind::Character, .character = static_cast<char>(entry.code)});
  }
}

// The mouse button's place in the polled view.
HeldSwitch* ButtonView(int bit) {
  auto& v = S().buttonView;
  return bit == kMouseLeft ? &v[0] : bit == kMouseRight ? &v[1] : bit == kMouseMiddle ? &v[2] : nullptr;
}

void PushHit(std::int32_t code, Stroke stroke) {
  if (code != 0 && S().hits.size() < kKeyHitCapacity) S().hits.push_back({code, stroke});
}

bool IsModifierPress(const Hit& hit) { return hit.code > 0 && Key(hit.stroke.key).role == KeyRole::Modifier; }

// The modifier presses at the end of the key-hit queue: nothing has come
// after them yet but other modifiers' presses, so what they go with is not
// known. Held alone into a focus loss (the Alt of Alt+Tab) they go with
// nothing, and the loss takes them back before any reader has seen them.
std::deque<Hit>::iterator WithheldModifiers(std::deque<Hit>& hits) {
  auto first = hits.end();
  while (first != hits.begin() && IsModifierPress(*(first - 1))) --first;
  return first;
}

bool SameStroke(const Hit& hit, Stroke stroke) {
  return hit.stroke.key == stroke.key && hit.stroke.press == stroke.press;
}

// Takes a held modifier's press back from the key-hit queue while no reader
// can have seen it: it then queues nothing of its own, and comes back before
// the next key's press it is held for.
void TakeBackWithheld(KeyId key) {
  InputState& s = S();
  const auto i = static_cast<size_t>(key);
  const Stroke stroke{key, s.pressNumber[i]};
  auto& hits = s.hits;
  const auto h = std::find_if(WithheldModifiers(hits), hits.end(), [&](const Hit& w) { return SameStroke(w, stroke); });
  if (h == hits.end()) return;
  hits.erase(h);
  s.modifierAway[i] = 1;
}

// A modifier still down whose press went with a key taken as typed is held
// with the next key pressed: its press comes first.
void RequeueModifiers() {
  InputState& s = S();
  for (KeyId k = 0; k < KeyCount(); ++k) {
    auto i = static_cast<size_t>(k);
    if (!s.modifierAway[i]) continue;
    s.modifierAway[i] = 0;
    PushHit(s.pressCode[i], {k, s.pressNumber[i]});
  }
}

// The program took a key the stroke made: its press has been seen.
void Taken(Stroke stroke) {
  if (stroke.key >= 0) S().view.SeenElsewhere(stroke.key, stroke.press);
}

// The modifiers held down for a press in the key-hit queue since the last
// other key's press there: they typed the key with it.
std::vector<Hit> ModifiersFor(const std::deque<Hit>& hits, std::deque<Hit>::const_iterator press) {
  std::vector<Hit> held;
  for (auto h = press; h != hits.cbegin();) {
    --h;
    if (h->code < 0) continue;
    if (Key(h->stroke.key).role != KeyRole::Modifier) break;
    const Stroke m = h->stroke;
    if (std::none_of(h + 1, press, [&](const Hit& r) { return r.code < 0 && SameStroke(r, m); })) held.push_back(*h);
  }
  return held;
}

// A press taken as typed has acted there, so a program reading both never
// acts on it twice: the key-hit queue loses it, its repeats and release, and
// the modifiers that typed it with it (the Alt of Alt+B), unless the queue's
// reader has had the press already. Such a modifier is put back before the
// next key's press that it is held for; one still down with none queued
// comes back before the next key's press, and its release queues nothing.
void TakenAsTyped(Stroke stroke) {
  Taken(stroke);
  if (stroke.key < 0) return;
  InputState& s = S();
  const auto press =
      std::find_if(s.hits.cbegin(), s.hits.cend(), [&](const Hit& h) { return h.code > 0 && SameStroke(h, stroke); });
  if (press == s.hits.cend()) return;
  s.typedAway[static_cast<size_t>(stroke.key)] = stroke.press;
  const std::vector<Hit> lifted = ModifiersFor(s.hits, press);
  std::vector<Hit> held = lifted;  // lifted, not yet put back
  const auto among = [](const std::vector<Hit>& list, const Hit& h) {
    return std::find_if(list.begin(), list.end(), [&](const Hit& m) { return SameStroke(h, m.stroke); });
  };
  std::deque<Hit> kept;
  bool after = false;
  for (const Hit& h : s.hits) {
    if (SameStroke(h, stroke)) {
      after = true;
      continue;
    }
    if (!after && among(lifted, h) != lifted.end()) continue;
    if (after && h.code < 0 && among(held, h) != held.end()) {
      held.erase(among(held, h));
      continue;
    }
    if (after && h.code > 0) {
      kept.insert(kept.end(), held.begin(), held.end());
      held.clear();
    }
    kept.push_back(h);
  }
  s.hits = std::move(kept);
  for (const Hit& m : held) {
    const auto k = static_cast<size_t>(m.stroke.key);
    if (s.down[k] && s.pressNumber[k] == m.stroke.press) s.modifierAway[k] = 1;
  }
}

// The typed-key entry of a press, if it makes one.
std::optional<TypedKey> TypedEntry(KeyId key, char letter) {
  const KeyInfo& k = Key(key);
  switch (k.role) {
    case KeyRole::Modifier:
    case KeyRole::Lock:
      return std::nullopt;
    case KeyRole::Extended:
      return TypedKey{true, k.bios};
    case KeyRole::Keypad:
      if (KeypadTypes(k)) return TypedKey{false, static_cast<std::uint8_t>(k.plain)};
      return TypedKey{true, k.bios};
    case KeyRole::Character:
      break;
  }
  if (char l = LetterOf(key, letter)) {
    if (AltHeld()) return TypedKey{true, k.scan};
    if (CtrlHeld()) return TypedKey{false, static_cast<std::uint8_t>(l & 31)};
    bool upper = ShiftHeld() != S().capsLock;
    return TypedKey{false, static_cast<std::uint8_t>(upper ? std::toupper(static_cast<unsigned char>(l)) : l)};
  }
  return TypedKey{false, static_cast<std::uint8_t>(ShiftHeld() ? k.shifted : k.plain)};
}

void QueueMouse() {
  InputState& s = S();
  if (s.queue.size() >= kMouseQueueCapacity) {
    // Drop the oldest motion; button changes are never lost, so every
    // press is followed by its release.
    size_t drop = 0;
    for (size_t i = 0; i < s.queue.size(); ++i) {
      int before = i == 0 ? s.current.buttons : s.queue[i - 1].buttons;
      if (s.queue[i].buttons == before) {
        drop = i;
        break;
      }
    }
    s.queue.erase(s.queue.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  s.queue.push_back({s.mouse.x, s.mouse.y, s.mouse.buttons});
}

int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

void KeyEvent(KeyId key, bool down, bool repeat, char letter) {
  if (key < 0 || key >= KeyCount()) return;
  InputState& s = S();
  const KeyInfo& k = Key(key);
  auto i = static_cast<size_t>(key);
  bool quiet = k.role == KeyRole::Modifier || k.role == KeyRole::Lock;
  if (!down) {
    if (!s.down[i]) return;
    s.down[i] = 0;
    s.repeatsWake[i] = 0;
    // The press code stays: a tap still answers to it while it reads as held.
    s.view.Release(key, !s.losingFocus, RunSeconds());
    const bool away = s.typedAway[i] == s.pressNumber[i] || s.modifierAway[i];
    s.modifierAway[i] = 0;
    if (!away) PushHit(-s.pressCode[i], {key, s.pressNumber[i]});
    Notify({.kind = Kind::Key, .key = key, .down = false, .modifiers = Modifiers()});
    return;
  }
  // A repeat of a key not held here was pressed where this window could not
  // see it, or let go by a focus loss and held on: it is no press here.
  if (repeat && !s.down[i]) return;
  if (s.down[i] && (quiet || !repeat)) {
    // Modifiers and locks never repeat; a second press without a release
    // (lost event) counts as a repeat of ordinary keys.
    if (quiet) return;
    repeat = true;
  }
  if (!s.down[i]) {
    if (k.code == kCodeCapsLock) s.capsLock = !s.capsLock;
    if (k.code == kCodeNumLock) s.numLock = !s.numLock;
    s.down[i] = 1;
    s.repeatsWake[i] = 0;
    s.pressNumber[i] = s.view.Press(key, quiet, RunSeconds());
    s.heldLetter[i] = letter;
    s.pressCode[i] = PressCode(key, letter);
  }
  // Repeats belong to the press that began them.
  const Stroke stroke{key, s.pressNumber[i]};
  if (s.typedAway[i] != stroke.press) {
    RequeueModifiers();
    PushHit(s.pressCode[i], stroke);
  }
  Notify({.kind = Kind::Key, .key = key, .down = true, .repeat = repeat, .modifiers = Modifiers()});
  // The repeats of a key held into a wait for any key type nothing while it lasts.
  const bool wakes = !repeat || s.repeatsWake[i];
  if (auto entry = TypedEntry(key, letter); entry && (wakes || !s.anyKeyWait)) PushTyped(*entry, stroke, wakes);
}

unsigned HeldModifiers() { return Modifiers(); }

void SetLockStates(bool capsLock, bool numLock) {
  S().capsLock = capsLock;
  S().numLock = numLock;
}

namespace {

// A key let go where this window could not see it: no tap, and a modifier's
// press no reader has seen goes unseen with its release (a lone Alt held
// into a focus loss is no Alt tap).
void ReleaseUnseen(KeyId key) {
  InputState& s = S();
  if (!s.down[static_cast<size_t>(key)]) return;
  TakeBackWithheld(key);
  const bool losing = std::exchange(s.losingFocus, true);
  KeyEvent(key, false);
  s.losingFocus = losing;
}

}  // namespace

void KeyChangedElsewhere(KeyId key, bool down) {
  if (key < 0 || key >= KeyCount()) return;
  if (!down) {
    ReleaseUnseen(key);
    return;
  }
  if (S().down[static_cast<size_t>(key)]) return;
  KeyEvent(key, true);
  TakeBackWithheld(key);
}

void KeyboardTakenElsewhere() {
  for (KeyId k = 0; k < KeyCount(); ++k)
    if (S().down[static_cast<size_t>(k)] && Key(k).role == KeyRole::Modifier) TakeBackWithheld(k);
}

void InputFocusLost() {
  InputState& s = S();
  s.losingFocus = true;
  // The other keys are let go before the modifiers, as a person lets go of a
  // shortcut: a modifier's release then follows every key it was held with,
  // so a reader of the key-hit queue never takes it for a lone tap (Alt held
  // with an arrow the menu bar ignored).
  for (const bool modifiers : {false, true})
    for (KeyId k = 0; k < KeyCount(); ++k)
      if (s.down[static_cast<size_t>(k)] && (Key(k).role == KeyRole::Modifier) == modifiers) ReleaseUnseen(k);
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle})
    if (s.mouse.buttons & bit) MouseButtonChanged(bit, false);
  s.losingFocus = false;
  s.view.FocusLost();
  for (auto& button : s.buttonView) button.ForgetTap();
  Notify({.kind = Kind::FocusLost});
}

void TypeText(std::string_view text) {
  auto shift = KeyByName("LeftShift");
  for (char c : text) {
    auto stroke = StrokeFor(c);
    if (!stroke) {
      PushTyped(TypedKey{false, static_cast<std::uint8_t>(c)});
      continue;
    }
    bool needShift = stroke->shift && !ShiftHeld();
    if (needShift) KeyEvent(*shift, true);
    bool caps = S().capsLock;
    S().capsLock = false;  // typed text is typed as given
    KeyEvent(stroke->key, true);
    KeyEvent(stroke->key, false);
    S().capsLock = caps;
    if (needShift) KeyEvent(*shift, false);
  }
}

std::string TakeTypedKeyText(char lead) {
  auto key = TakeTypedKey();
  if (!key) return {};
  if (!key->extended) return std::string(1, static_cast<char>(key->code));
  return std::string{lead, static_cast<char>(key->code)};
}

namespace {

// Keys held back as typed with a wait's press whose time is over, and that
// ended no wait, go as the typed keys dropped do.
void DropHeldBackKeys() {
  auto& q = S().typed;
  const double now = RunSeconds();
  for (auto k = q.begin(); k != q.end();) {
    if (k->heldUntil == 0 || now <= k->heldUntil) {
      ++k;
      continue;
    }
    const Stroke stroke = k->stroke;
    k = q.erase(k);
    TakenAsTyped(stroke);
  }
}

}  // namespace

std::optional<TypedKey> TakeTypedKey() {
  DropHeldBackKeys();
  auto& q = S().typed;
  const auto k = std::find_if(q.begin(), q.end(), [](const Typed& t) { return t.heldUntil == 0; });
  if (k == q.end()) {
    S().droppedAt = RunSeconds();
    return std::nullopt;
  }
  const Typed taken = *k;
  q.erase(k);
  TakenAsTyped(taken.stroke);
  return taken.entry;
}

void ClearTypedKeys() {
  for (const Typed& k : S().typed) TakenAsTyped(k.stroke);
  S().typed.clear();
  S().droppedAt = RunSeconds();
}
std::size_t TypedKeyCount() { return S().typed.size(); }

std::int32_t TakeKeyHit() {
  auto& q = S().hits;
  if (WithheldModifiers(q) == q.begin()) return 0;
  const Hit hit = q.front();
  q.pop_front();
  if (hit.code > 0) Taken(hit.stroke);
  return hit.code;
}

bool KeyHeldByCode(std::int32_t code) {
  if (code == 0) return false;
  // Letters are matched by either case, as KeyDown names them by lower case.
  std::int32_t lower = (code >= 'A' && code <= 'Z') ? code + 32 : code;
  const double now = RunSeconds();
  bool held = false;
  for (KeyId k = 0; k < KeyCount(); ++k) {
    auto i = static_cast<size_t>(k);
    // Digit codes name the main keyboard's digits, not the keypad's.
    if (Key(k).role == KeyRole::Keypad && code < 256) continue;
    // Every key asked for is looked at: each one held counts as seen.
    if (S().pressCode[i] == code || BaseCode(k) == code || BaseCode(k) == lower) held |= S().view.Read(k, now);
  }
  return held;
}

bool KeyHeldByScan(int scan) {
  const double now = RunSeconds();
  bool held = false;
  for (KeyId k = 0; k < KeyCount(); ++k)
    if (Key(k).scan == scan) held |= S().view.Read(k, now);
  return held;
}

std::uint64_t KeyPresses() { return S().presses; }

void SetCloseAction(CloseAction action) { S().close = action; }

void WindowCloseRequested() {
  Notify({.kind = Kind::Close});
  if (S().close == CloseAction::EndProgram) EndProgram(0);
  PushTyped(TypedKey{true, 'k'});
}

void SetMouseArea(int width, int height) {
  InputState& s = S();
  s.areaW = width;
  s.areaH = height;
  if (width > 0 && height > 0) {
    s.mouse.x = Clamp(s.mouse.x, 0, width - 1);
    s.mouse.y = Clamp(s.mouse.y, 0, height - 1);
  }
}

void MouseMoved(int x, int y) {
  InputState& s = S();
  if (s.areaW > 0 && s.areaH > 0) {
    x = Clamp(x, 0, s.areaW - 1);
    y = Clamp(y, 0, s.areaH - 1);
  }
  if (x == s.mouse.x && y == s.mouse.y) return;
  const int dx = x - s.mouse.x, dy = y - s.mouse.y;
  s.mouse.x = x;
  s.mouse.y = y;
  QueueMouse();
  Notify({.kind = Kind::Move, .x = x, .y = y, .buttons = s.mouse.buttons, .dx = dx, .dy = dy});
}

void MouseButtonChanged(int bit, bool down) {
  InputState& s = S();
  int buttons = down ? (s.mouse.buttons | bit) : (s.mouse.buttons & ~bit);
  if (buttons == s.mouse.buttons) return;
  s.mouse.buttons = buttons;
  if (HeldSwitch* view = ButtonView(bit)) {
    if (down) view->Press();
    else view->Release(RunSeconds(), !s.losingFocus);
  }
  QueueMouse();
  Notify({.kind = Kind::Button, .down = down, .x = s.mouse.x, .y = s.mouse.y, .buttons = buttons, .bit = bit});
}

void MouseWheel(int steps) {
  S().mouse.wheel += steps;
  Notify({.kind = Kind::Wheel, .steps = steps});
}

void MousePresence(bool insideWindow) {
  if (S().mouse.inside == insideWindow) return;
  S().mouse.inside = insideWindow;
  Notify({.kind = Kind::Presence, .down = insideWindow});
}

bool StepMouseQueue() {
  InputState& s = S();
  if (s.queue.empty()) return false;
  s.current = s.queue.front();
  s.queue.pop_front();
  return true;
}

MouseEvent CurrentMouseEvent() { return S().current; }
std::size_t QueuedMouseEvents() { return S().queue.size(); }

MouseState Mouse() {
  MouseState m = S().mouse;
  const double now = RunSeconds();
  m.buttons = 0;
  for (int bit : {kMouseLeft, kMouseRight, kMouseMiddle})
    if (ButtonView(bit)->Read(now)) m.buttons |= bit;
  return m;
}

void MovePointer(int x, int y) {
  InputState& s = S();
  if (s.areaW > 0 && s.areaH > 0) {
    x = Clamp(x, 0, s.areaW - 1);
    y = Clamp(y, 0, s.areaH - 1);
  }
  s.mouse.x = x;
  s.mouse.y = y;
  // The pointer is put into the window, so it is reported from now on.
  s.mouse.inside = true;
  s.warp = MouseEvent{x, y, s.mouse.buttons};
}

std::optional<MouseEvent> TakePointerWarp() {
  auto w = S().warp;
  S().warp.reset();
  return w;
}

void PadConnected(int pad, bool connected) {
  if (pad < 0 || pad > 1) return;
  S().pads[static_cast<size_t>(pad)] = PadState{};
  S().pads[static_cast<size_t>(pad)].connected = connected;
  Notify({.kind = Kind::Pad, .down = connected, .pad = pad});
}

void PadAxisMoved(int pad, int axis, int value) {
  if (pad < 0 || pad > 1 || axis < 0 || axis > 1) return;
  value = Clamp(value, -32768, 32767);
  S().pads[static_cast<size_t>(pad)].axes[static_cast<size_t>(axis)] = value;
  Notify({.kind = Kind::PadAxis, .pad = pad, .index = axis, .value = value});
}

void PadButtonChanged(int pad, int button, bool down) {
  if (pad < 0 || pad > 1 || button < 1 || button > 2) return;
  HeldSwitch& b = S().pads[static_cast<size_t>(pad)].buttons[static_cast<size_t>(button - 1)];
  if (b.Down() == down) return;
  if (down) b.Press();
  else b.Release(RunSeconds());
  Notify({.kind = Kind::PadButton, .down = down, .pad = pad, .index = button});
}

int PadAxis(int n) {
  if (n < 0 || n > 3) return 127;
  const PadState& p = S().pads[static_cast<size_t>(n / 2)];
  if (!p.connected) return 127;
  int v = p.axes[static_cast<size_t>(n % 2)];
  return Clamp(127 + static_cast<int>(std::lround(v * 127.0 / 32767.0)), 1, 254);
}

bool PadButton(int n) {
  if (n < 1 || n > 4) return false;
  PadState& p = S().pads[static_cast<size_t>((n - 1) / 2)];
  return p.connected && p.buttons[static_cast<size_t>((n - 1) % 2)].Read(RunSeconds());
}

void EndInputPass() {
  InputState& s = S();
  s.view.EndPass(RunSeconds());
  for (auto& button : s.buttonView) button.EndPass();
  for (auto& pad : s.pads)
    for (auto& button : pad.buttons) button.EndPass();
}

std::uint64_t KeyWaitBegins(KeyWait wait) {
  InputState& s = S();
  s.waitMark = s.presses;
  s.anyKeyWait = wait == KeyWait::AnyKey;
  if (wait != KeyWait::AnyKey) std::fill(s.repeatsWake.begin(), s.repeatsWake.end(), 0);
  if (wait == KeyWait::None) return 0;
  if (wait == KeyWait::AnyKey) {
    DropHeldBackKeys();
    s.waitEndedAt = -std::numeric_limits<double>::infinity();
  }
  return s.view.KeyWaitBegins(wait == KeyWait::AnyKey, RunSeconds());
}

bool TakeKeyForWait() {
  InputState& s = S();
  const double now = RunSeconds();
  std::uint64_t press = 0;
  if (s.view.TakeForWait(now)) {
    press = s.view.WaitPress();
  } else if (s.presses != s.waitMark) {
    if (s.lastWaker >= 0) press = s.pressNumber[static_cast<size_t>(s.lastWaker)];
  } else {
    return false;
  }
  s.anyKeyWait = false;
  s.waitEndedAt = now;
  if (press == 0) return true;
  // Held on, its repeats end the waits that follow.
  for (KeyId k = 0; k < KeyCount(); ++k)
    if (s.down[static_cast<size_t>(k)] && s.pressNumber[static_cast<size_t>(k)] == press)
      s.repeatsWake[static_cast<size_t>(k)] = 1;
  // A key held back as typed with an earlier wait's press that ends this
  // wait reaches the typed-key readers.
  for (Typed& t : s.typed)
    if (t.stroke.press == press) t.heldUntil = 0;
  return true;
}

void KeyCutWaitShort(std::uint64_t mark) { S().view.WaitCutShort(mark); }

void DropKeyTaps() { S().view.DropTaps(); }

void SetInputWatcher(std::function<void(const InputChange&)> watcher) { S().watcher = std::move(watcher); }

void ResetInput() { S() = InputState{}; }

}  // namespace plat::core
