/*
 * Collects input events for a scripted run, either through the chaining builder methods or through
 * Parse from text lines. Each event is stamped with a cursor that At, AtFrame and After set.
 * Events go into two lists kept sorted by time: timed events in seconds and framed events in frame
 * numbers. Feed is called with the run's seconds and frame count; it applies each event now due to
 * core input in list order and returns the screenshot files that fell due. NextTimeFrom tells how
 * long remains until the next timed event.
 */
#include "platform/launch/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/input.h"
#include "platform/core/keys.h"

namespace plat::launch {
namespace {

using Kind = ScriptEvent::Kind;

// Splits a chord into its keys in order. One unknown name empties the whole result, which callers
// treat as an unknown key. For "Ctrl++" the search from one past the start finds the '+' at 4, and
// the next search finds none, so the keys are Ctrl and +.
std::vector<core::KeyId> ChordKeys(std::string_view chord) {
  std::vector<core::KeyId> keys;
  size_t start = 0;
  while (start <= chord.size()) {
    size_t plus = chord.find('+', start + 1);  // "+" alone or "Ctrl++" names the + key
    if (plus == std::string_view::npos) plus = chord.size();
    auto key = core::KeyByName(chord.substr(start, plus - start));
    if (!key) return {};
    keys.push_back(*key);
    start = plus + 1;
  }
  return keys;
}

// Both names and numbers are accepted; 0 means an unknown button, which ParseLine reports.
int ButtonBit(std::string_view name) {
  if (name == "left" || name == "1") return core::kMouseLeft;
  if (name == "right" || name == "2") return core::kMouseRight;
  if (name == "middle" || name == "4" || name == "3") return core::kMouseMiddle;
  return 0;
}

// A number of seconds, the whole word: finite and not negative.
bool WholeSeconds(std::string_view word, double& out) {
  // from_chars must consume the whole word, so "1.5s" and an empty word are refused; inf, nan and
  // negative values are refused as well.
  double v = 0;
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || p != word.data() + word.size() || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

bool WholeNumber(std::string_view word, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && p == word.data() + word.size() && !word.empty();
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    out += c == 'n' ? '\r' : c == 't' ? '\t' : c == 'e' ? '\x1b' : c;
  }
  return out;
}

// Turns one event into core input calls; a screenshot event only adds its file to shots for the
// caller.
void Apply(const ScriptEvent& e, std::vector<std::string>& shots) {
  switch (e.kind) {
    case Kind::Press: core::KeyEvent(e.key, true); break;
    case Kind::Repeat: core::KeyEvent(e.key, true, true); break;
    case Kind::Release: core::KeyEvent(e.key, false); break;
    case Kind::Type: core::TypeText(e.text); break;
    // A move also marks the mouse as present.
    case Kind::Move: core::MousePresence(true); core::MouseMoved(e.a, e.b); break;
    case Kind::ButtonDown: core::MouseButtonChanged(e.a, true); break;
    case Kind::ButtonUp: core::MouseButtonChanged(e.a, false); break;
    case Kind::Wheel: core::MouseWheel(e.a); break;
    case Kind::Leave: core::MousePresence(false); break;
    case Kind::Enter: core::MousePresence(true); break;
    case Kind::PadConnect: core::PadConnected(e.a, true); break;
    case Kind::PadDisconnect: core::PadConnected(e.a, false); break;
    case Kind::PadAxis: core::PadAxisMoved(e.a, e.b, e.c); break;
    case Kind::PadButtonDown: core::PadButtonChanged(e.a, e.b, true); break;
    case Kind::PadButtonUp: core::PadButtonChanged(e.a, e.b, false); break;
    case Kind::FocusLost: core::InputFocusLost(); break;
    case Kind::Close: core::WindowCloseRequested(); break;
    case Kind::Screenshot: shots.push_back(e.text); break;
  }
}

}  // namespace

Script& Script::At(double seconds) {
  byFrame_ = false;
  cursor_ = seconds;
  return *this;
}

Script& Script::AtFrame(std::uint64_t frame) {
  byFrame_ = true;
  cursor_ = static_cast<double>(frame);
  return *this;
}

// In frame mode a delay is ignored, so a "+0.5" line after a frame line adds its events on that
// same frame.
Script& Script::After(double seconds) {
  if (!byFrame_) cursor_ += seconds;
  return *this;
}

ScriptEvent Script::Base(Kind kind) const {
  ScriptEvent e;
  e.byFrame = byFrame_;
  e.at = cursor_;
  e.kind = kind;
  return e;
}

void Script::Add(ScriptEvent e, double delay) {
  // A delayed part of a framed event (a release) comes one frame later.
  e.at += e.byFrame ? (delay > 0 ? 1 : 0) : delay;
  auto& list = e.byFrame ? framed_ : timed_;
  // upper_bound places the event after any event already at the same time, so events at one time
  // are applied in the order they were added. For example, at zero hold a chord's presses still
  // come before its releases.
  auto pos = std::upper_bound(list.begin(), list.end(), e.at,
                              [](double at, const ScriptEvent& x) { return at < x.at; });
  list.insert(pos, std::move(e));
}

// Presses the chord's keys in order at the cursor and releases them in reverse order after hold.
// "Ctrl+A" with hold 0.1 at 2 s gives Ctrl and A down at 2 s, then A and Ctrl up at 2.1 s. An
// unknown key adds nothing.
Script& Script::Key(std::string_view chord, double hold) {
  auto keys = ChordKeys(chord);
  for (auto k : keys) {
    ScriptEvent e = Base(Kind::Press);
    e.key = k;
    Add(e);
  }
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    ScriptEvent e = Base(Kind::Release);
    e.key = *it;
    Add(e, hold);
  }
  return *this;
}

Script& Script::Press(std::string_view key) {
  for (auto k : ChordKeys(key)) {
    ScriptEvent e = Base(Kind::Press);
    e.key = k;
    Add(e);
  }
  return *this;
}

Script& Script::Repeat(std::string_view key) {
  for (auto k : ChordKeys(key)) {
    ScriptEvent e = Base(Kind::Repeat);
    e.key = k;
    Add(e);
  }
  return *this;
}

Script& Script::Release(std::string_view key) {
  for (auto k : ChordKeys(key)) {
    ScriptEvent e = Base(Kind::Release);
    e.key = k;
    Add(e);
  }
  return *this;
}

Script& Script::Type(std::string_view text) {
  ScriptEvent e = Base(Kind::Type);
  e.text = std::string(text);
  Add(e);
  return *this;
}

Script& Script::Move(int x, int y) {
  ScriptEvent e = Base(Kind::Move);
  e.a = x;
  e.b = y;
  Add(e);
  return *this;
}

// The move, button down and button up share the cursor time; only the release is held back by
// hold.
Script& Script::Click(int x, int y, int button, double hold) {
  Move(x, y);
  ScriptEvent down = Base(Kind::ButtonDown);
  down.a = button;
  Add(down);
  ScriptEvent up = Base(Kind::ButtonUp);
  up.a = button;
  Add(up, hold);
  return *this;
}

Script& Script::MouseDown(int button) {
  ScriptEvent e = Base(Kind::ButtonDown);
  e.a = button;
  Add(e);
  return *this;
}

Script& Script::MouseUp(int button) {
  ScriptEvent e = Base(Kind::ButtonUp);
  e.a = button;
  Add(e);
  return *this;
}

// In seconds mode the four moves come 0.02 s apart and the release comes 0.1 s after the press. In
// frame mode the moves share the press's frame and the release comes one frame later.
Script& Script::Drag(int x1, int y1, int x2, int y2, int button) {
  constexpr int kSteps = 4;
  constexpr double kStep = 0.02;
  Move(x1, y1);
  MouseDown(button);
  for (int i = 1; i <= kSteps; ++i) {
    ScriptEvent e = Base(Kind::Move);
    // Integer steps from the start: from (0,0) to (10,6) the moves land at (2,1), (5,3), (7,4) and
    // (10,6).
    e.a = x1 + (x2 - x1) * i / kSteps;
    e.b = y1 + (y2 - y1) * i / kSteps;
    Add(e, byFrame_ ? 0 : kStep * i);
  }
  ScriptEvent up = Base(Kind::ButtonUp);
  up.a = button;
  Add(up, byFrame_ ? 1 : kStep * (kSteps + 1));
  return *this;
}

Script& Script::Wheel(int steps) {
  ScriptEvent e = Base(Kind::Wheel);
  e.a = steps;
  Add(e);
  return *this;
}

Script& Script::Leave() {
  Add(Base(Kind::Leave));
  return *this;
}

Script& Script::Enter() {
  Add(Base(Kind::Enter));
  return *this;
}

// Script pads are numbered from 1; the event carries the index counted from 0.
Script& Script::PadConnect(int pad, bool connected) {
  ScriptEvent e = Base(connected ? Kind::PadConnect : Kind::PadDisconnect);
  e.a = pad - 1;
  Add(e);
  return *this;
}

Script& Script::PadAxis(int pad, int axis, int value) {
  ScriptEvent e = Base(Kind::PadAxis);
  e.a = pad - 1;
  e.b = axis;
  e.c = value;
  Add(e);
  return *this;
}

Script& Script::PadButton(int pad, int button, bool down) {
  ScriptEvent e = Base(down ? Kind::PadButtonDown : Kind::PadButtonUp);
  e.a = pad - 1;
  e.b = button;
  Add(e);
  return *this;
}

Script& Script::FocusLost() {
  Add(Base(Kind::FocusLost));
  return *this;
}

Script& Script::Close() {
  Add(Base(Kind::Close));
  return *this;
}

Script& Script::Screenshot(std::string path) {
  ScriptEvent e = Base(Kind::Screenshot);
  e.text = std::move(path);
  Add(e);
  return *this;
}

// Stops at the first bad line and returns "line N: " followed by its error; events from the lines
// before it stay added. An empty string means every line was taken.
std::string Script::Parse(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string error = ParseLine(line);
    if (!error.empty()) return "line " + std::to_string(number) + ": " + error;
  }
  return "";
}

std::string Script::ParseLine(std::string line) {
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return "";
  if (line.back() == '\r') line.pop_back();
  // A trailing comment, except in typed text where '#' is a character.
  if (line.find(" type ") == std::string::npos)
    if (auto hash = line.find(" #"); hash != std::string::npos) line.erase(hash);
  std::istringstream words(line);
  std::string when, action;
  words >> when;
  if (when == "at" || when == "frame") {
    std::string at;
    words >> at;
    double seconds = 0;
    std::uint64_t frame = 0;
    // "at" needs finite, non-negative seconds and "frame" a whole unsigned number, as in "at 2.5"
    // or "frame 120".
    if (when == "at" ? !WholeSeconds(at, seconds) : !WholeNumber(at, frame))
      return "expected a time or frame number, not '" + at + "'";
    if (when == "at") At(seconds);
    else AtFrame(frame);
  } else if (when[0] == '+') {
    double delay = 0;
    if (!WholeSeconds(when.substr(1), delay)) return "bad delay '" + when + "'";
    After(delay);
  } else {
    return "a line starts with 'at', 'frame' or '+seconds'";
  }
  if (!(words >> action)) return "missing action";
  std::string rest;
  std::getline(words, rest);
  // The text is everything after the spaces that follow "type", unescaped; inner spaces and any
  // '#' are kept.
  if (action == "type") {
    size_t start = rest.find_first_not_of(' ');
    Type(Unescape(start == std::string::npos ? "" : rest.substr(start)));
    return "";
  }
  std::vector<std::string> args;
  {
    std::istringstream r(rest);
    for (std::string w; r >> w;) args.push_back(w);
  }
  // Every action takes from `least` to `most` words; one more is refused.
  auto count = [&](size_t least, size_t most, const char* expected) -> std::string {
    if (args.size() > most) return "unexpected '" + args[most] + "'";
    if (args.size() < least) return std::string("expected ") + expected;
    return "";
  };
  // Parses argument i as a whole int, so "12px" and "1.5" are refused.
  auto num = [&](size_t i, int& out) {
    const std::string& a = args[i];
    auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), out);
    return ec == std::errc() && p == a.data() + a.size();
  };
  // A missing hold argument leaves the default kHold; one that is given must be whole seconds.
  auto hold = [&](size_t i, double& out) -> std::string {
    out = kHold;
    if (i < args.size() && !WholeSeconds(args[i], out)) return "expected a hold time in seconds, not '" + args[i] + "'";
    return "";
  };
  std::string error;
  int x = 0, y = 0, x2 = 0, y2 = 0;
  double held = kHold;
  if (action == "key" || action == "press" || action == "repeat" || action == "release") {
    // key takes an optional hold after the chord; press, repeat and release take the chord alone.
    if (!(error = count(1, action == "key" ? 2 : 1, "a key")).empty()) return error;
    if (ChordKeys(args[0]).empty()) return "unknown key '" + args[0] + "'";
    if (action == "key") {
      if (!(error = hold(1, held)).empty()) return error;
      Key(args[0], held);
    } else if (action == "press") {
      Press(args[0]);
    } else if (action == "repeat") {
      Repeat(args[0]);
    } else {
      Release(args[0]);
    }
  } else if (action == "move" || action == "click") {
    if (!(error = count(2, action == "move" ? 2 : 4, "x y")).empty()) return error;
    if (!num(0, x) || !num(1, y)) return "expected x y";
    // A click's button defaults to left; for a move the count check has already allowed only two
    // words.
    int bit = args.size() > 2 ? ButtonBit(args[2]) : core::kMouseLeft;
    if (bit == 0) return "unknown button '" + args[2] + "'";
    if (!(error = hold(3, held)).empty()) return error;
    if (action == "move") Move(x, y);
    else Click(x, y, bit, held);
  } else if (action == "down" || action == "up") {
    if (!(error = count(0, 1, "a button")).empty()) return error;
    int bit = args.empty() ? core::kMouseLeft : ButtonBit(args[0]);
    if (bit == 0) return "unknown button '" + args[0] + "'";
    if (action == "down") MouseDown(bit);
    else MouseUp(bit);
  } else if (action == "drag") {
    if (!(error = count(4, 4, "x1 y1 x2 y2")).empty()) return error;
    if (!num(0, x) || !num(1, y) || !num(2, x2) || !num(3, y2)) return "expected x1 y1 x2 y2";
    Drag(x, y, x2, y2);
  } else if (action == "wheel") {
    if (!(error = count(1, 1, "wheel steps")).empty()) return error;
    if (!num(0, x)) return "expected wheel steps";
    Wheel(x);
  } else if (action == "leave" || action == "enter" || action == "focus-lost" || action == "close") {
    if (!(error = count(0, 0, "nothing")).empty()) return error;
    if (action == "leave") Leave();
    else if (action == "enter") Enter();
    else if (action == "focus-lost") FocusLost();
    else Close();
  } else if (action == "pad") {
    int pad = 0;
    // Takes pad 1 or 2, then one of: connect, disconnect, axis 0 or 1 with a 16-bit value, or
    // button 1 or 2 with down or up. Any other shape gives the one error below.
    if (args.size() < 2 || !num(0, pad) || pad < 1 || pad > 2) return "expected pad 1|2 and what";
    const std::string& what = args[1];
    if ((what == "connect" || what == "disconnect") && args.size() == 2)
      PadConnect(pad, what == "connect");
    else if (what == "axis" && args.size() == 4 && num(2, x) && num(3, y) && x >= 0 && x <= 1 && y >= -32768 &&
             y <= 32767)
      PadAxis(pad, x, y);
    else if (what == "button" && args.size() == 4 && num(2, x) && x >= 1 && x <= 2 &&
             (args[3] == "down" || args[3] == "up"))
      PadButton(pad, x, args[3] == "down");
    else
      return "expected connect, disconnect, axis 0|1 -32768..32767 or button 1|2 down|up";
  } else if (action == "screenshot") {
    if (!(error = count(1, 1, "a file name")).empty()) return error;
    Screenshot(args[0]);
  } else {
    return "unknown action '" + action + "'";
  }
  return "";
}

// Each call applies only the events past the saved indices, so no event is applied twice. Within
// one call, all due timed events come before any framed ones.
std::vector<std::string> Script::Feed(double seconds, std::uint64_t frames) {
  std::vector<std::string> shots;
  // Events may end the program (close): advance the index before applying.
  while (nextTimed_ < timed_.size() && timed_[nextTimed_].at <= seconds) Apply(timed_[nextTimed_++], shots);
  while (nextFramed_ < framed_.size() && framed_[nextFramed_].at <= static_cast<double>(frames))
    Apply(framed_[nextFramed_++], shots);
  return shots;
}

// Returns the seconds until the next unapplied timed event: 0 when it is already due and infinity
// when none are left. Framed events are not counted.
double Script::NextTimeFrom(double seconds) const {
  if (nextTimed_ >= timed_.size()) return std::numeric_limits<double>::infinity();
  return std::max(0.0, timed_[nextTimed_].at - seconds);
}

}  // namespace plat::launch
