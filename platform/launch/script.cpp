#include "platform/launch/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/core/input.h"
#include "platform/core/keys.h"

namespace plat::harness {
namespace {

using Kind = ScriptEvent::Kind;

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

int ButtonBit(std::string_view name) {
  if (name == "left" || name == "1") return core::kMouseLeft;
  if (name == "right" || name == "2") return core::kMouseRight;
  if (name == "middle" || name == "4" || name == "3") return core::kMouseMiddle;
  return 0;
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

void Apply(const ScriptEvent& e, std::vector<std::string>& shots) {
  switch (e.kind) {
    case Kind::Press: core::KeyEvent(e.key, true); break;
    case Kind::Repeat: core::KeyEvent(e.key, true, true); break;
    case Kind::Release: core::KeyEvent(e.key, false); break;
    case Kind::Type: core::TypeText(e.text); break;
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
  auto pos = std::upper_bound(list.begin(), list.end(), e.at,
                              [](double at, const ScriptEvent& x) { return at < x.at; });
  list.insert(pos, std::move(e));
}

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

Script& Script::Drag(int x1, int y1, int x2, int y2, int button) {
  constexpr int kSteps = 4;
  constexpr double kStep = 0.02;
  Move(x1, y1);
  MouseDown(button);
  for (int i = 1; i <= kSteps; ++i) {
    ScriptEvent e = Base(Kind::Move);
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

std::string Script::Parse(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    auto fail = [&](const std::string& what) { return "line " + std::to_string(number) + ": " + what; };
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A trailing comment, except in typed text where '#' is a character.
    if (line.find(" type ") == std::string::npos)
      if (auto hash = line.find(" #"); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string when;
    if (!(words >> when)) continue;
    double at = 0;
    if (when == "at" || when == "frame") {
      if (!(words >> at) || at < 0) return fail("expected a time or frame number");
      if (when == "at") At(at);
      else AtFrame(static_cast<std::uint64_t>(at));
    } else if (when[0] == '+') {
      auto [p, ec] = std::from_chars(when.data() + 1, when.data() + when.size(), at);
      if (ec != std::errc() || p != when.data() + when.size()) return fail("bad delay '" + when + "'");
      After(at);
    } else {
      return fail("a line starts with 'at', 'frame' or '+seconds'");
    }
    std::string action;
    if (!(words >> action)) return fail("missing action");
    std::vector<std::string> args;
    std::string rest;
    std::getline(words, rest);
    {
      std::istringstream r(rest);
      std::string w;
      while (r >> w) args.push_back(w);
    }
    auto num = [&](size_t i, int& out) {
      if (i >= args.size()) return false;
      auto [p, ec] = std::from_chars(args[i].data(), args[i].data() + args[i].size(), out);
      return ec == std::errc() && p == args[i].data() + args[i].size();
    };
    auto seconds = [&](size_t i, double fallback) {
      if (i >= args.size()) return fallback;
      double v = fallback;
      std::from_chars(args[i].data(), args[i].data() + args[i].size(), v);
      return v;
    };
    int x = 0, y = 0, x2 = 0, y2 = 0;
    if (action == "key" || action == "press" || action == "repeat" || action == "release") {
      if (args.empty() || ChordKeys(args[0]).empty()) return fail("unknown key '" + (args.empty() ? "" : args[0]) + "'");
      if (action == "key") Key(args[0], seconds(1, kHold));
      else if (action == "press") Press(args[0]);
      else if (action == "repeat") Repeat(args[0]);
      else Release(args[0]);
    } else if (action == "type") {
      size_t start = rest.find_first_not_of(' ');
      Type(Unescape(start == std::string::npos ? "" : rest.substr(start)));
    } else if (action == "move" || action == "click") {
      if (!num(0, x) || !num(1, y)) return fail("expected x y");
      int bit = args.size() > 2 ? ButtonBit(args[2]) : core::kMouseLeft;
      if (bit == 0) return fail("unknown button '" + args[2] + "'");
      if (action == "move") Move(x, y);
      else Click(x, y, bit, seconds(3, kHold));
    } else if (action == "down" || action == "up") {
      int bit = args.empty() ? core::kMouseLeft : ButtonBit(args[0]);
      if (bit == 0) return fail("unknown button '" + args[0] + "'");
      if (action == "down") MouseDown(bit);
      else MouseUp(bit);
    } else if (action == "drag") {
      if (!num(0, x) || !num(1, y) || !num(2, x2) || !num(3, y2)) return fail("expected x1 y1 x2 y2");
      Drag(x, y, x2, y2);
    } else if (action == "wheel") {
      if (!num(0, x)) return fail("expected wheel steps");
      Wheel(x);
    } else if (action == "leave") {
      Leave();
    } else if (action == "enter") {
      Enter();
    } else if (action == "pad") {
      int pad = 0;
      if (!num(0, pad) || pad < 1 || pad > 2 || args.size() < 2) return fail("expected pad 1|2 and what");
      if (args[1] == "connect") PadConnect(pad);
      else if (args[1] == "disconnect") PadConnect(pad, false);
      else if (args[1] == "axis" && num(2, x) && num(3, y) && x >= 0 && x <= 1) PadAxis(pad, x, y);
      else if (args[1] == "button" && num(2, x) && x >= 1 && x <= 2 && args.size() > 3 &&
               (args[3] == "down" || args[3] == "up"))
        PadButton(pad, x, args[3] == "down");
      else return fail("expected connect, disconnect, axis 0|1 value or button 1|2 down|up");
    } else if (action == "focus-lost") {
      FocusLost();
    } else if (action == "close") {
      Close();
    } else if (action == "screenshot") {
      if (args.empty()) return fail("expected a file name");
      Screenshot(args[0]);
    } else {
      return fail("unknown action '" + action + "'");
    }
  }
  return "";
}

std::vector<std::string> Script::Feed(double seconds, std::uint64_t frames) {
  std::vector<std::string> shots;
  // Events may end the program (close): advance the index before applying.
  while (nextTimed_ < timed_.size() && timed_[nextTimed_].at <= seconds) Apply(timed_[nextTimed_++], shots);
  while (nextFramed_ < framed_.size() && framed_[nextFramed_].at <= static_cast<double>(frames))
    Apply(framed_[nextFramed_++], shots);
  return shots;
}

std::vector<ScriptEvent> Script::TakeDue(double seconds, std::uint64_t frames) {
  std::vector<ScriptEvent> due;
  while (nextTimed_ < timed_.size() && timed_[nextTimed_].at <= seconds) due.push_back(timed_[nextTimed_++]);
  while (nextFramed_ < framed_.size() && framed_[nextFramed_].at <= static_cast<double>(frames))
    due.push_back(framed_[nextFramed_++]);
  return due;
}

double Script::NextTimeFrom(double seconds) const {
  if (nextTimed_ >= timed_.size()) return std::numeric_limits<double>::infinity();
  return std::max(0.0, timed_[nextTimed_].at - seconds);
}

bool Script::Done() const { return nextTimed_ >= timed_.size() && nextFramed_ >= framed_.size(); }

}  // namespace plat::harness
