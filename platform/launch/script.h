// Scripted input: key presses and releases, typed text, mouse moves, clicks
// and drags, gamepads, window close and screenshots, each at a time (seconds
// since the run started, on the run's clock) or at a frame (the program's
// Display / ScreenCopy count). Built from text or through the C++ calls.
//
// Text form, one event per line ('#' starts a comment):
//   at 1.5 key Escape           press, release 0.05 s later
//   at 2 key Ctrl+O 0.2         a chord held 0.2 s
//   +0.5 type Hello\n           0.5 s after the line before; \n Enter, \t Tab, \e Escape, \\ backslash
//   frame 10 key Enter          when the program has presented 10 frames
//   at 3 press Up | at 3.5 repeat Up | at 4 release Up
//   at 4 move 100 200 | at 4 click 100 200 [left|right|middle]
//   at 5 down left | at 5.1 up left | at 5 drag 10 10 200 200 | at 6 wheel -1
//   at 6 leave | at 6 enter     the pointer leaves or enters the window
//   at 7 pad 1 connect | pad 1 disconnect | pad 1 axis 0 -32768 | pad 1 button 1 down
//   at 8 focus-lost | at 8 close | at 9 screenshot shot.png
// A line that does not say exactly one of these is refused with its number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::launch {

struct ScriptEvent {
  enum class Kind {
    Press, Repeat, Release, Type, Move, ButtonDown, ButtonUp, Wheel, Leave, Enter,
    PadConnect, PadDisconnect, PadAxis, PadButtonDown, PadButtonUp, FocusLost, Close, Screenshot,
  };
  bool byFrame = false;
  double at = 0;  // seconds, or the frame number when byFrame
  Kind kind = Kind::Press;
  int key = 0;     // physical key
  int a = 0;       // x, button bit, wheel steps, pad
  int b = 0;       // y, axis or pad button
  int c = 0;       // axis value
  std::string text;  // typed text, screenshot path
};

class Script {
 public:
  // Where the next events go: a time, a frame, or a time after the last one.
  Script& At(double seconds);
  Script& AtFrame(std::uint64_t frame);
  Script& After(double seconds);

  // Keys by name ("Escape", "A", "Up", "LeftShift"; "Ctrl+O" for a chord).
  Script& Key(std::string_view chord, double hold = kHold);
  Script& Press(std::string_view key);
  Script& Release(std::string_view key);
  // An auto-repeat press of a held key.
  Script& Repeat(std::string_view key);
  Script& Type(std::string_view text);
  // Mouse, in screen pixels; buttons 1 left, 2 right, 4 middle.
  Script& Move(int x, int y);
  Script& Click(int x, int y, int button = 1, double hold = kHold);
  Script& MouseDown(int button = 1);
  Script& MouseUp(int button = 1);
  Script& Drag(int x1, int y1, int x2, int y2, int button = 1);
  Script& Wheel(int steps);
  Script& Leave();
  Script& Enter();
  // Gamepads 1 and 2; axes 0 (x) and 1 (y), -32768..32767; buttons 1 and 2.
  Script& PadConnect(int pad, bool connected = true);
  Script& PadAxis(int pad, int axis, int value);
  Script& PadButton(int pad, int button, bool down);
  Script& FocusLost();
  Script& Close();
  Script& Screenshot(std::string path);

  // Adds the events of a script text; "" or "line N: what is wrong".
  std::string Parse(std::string_view text);

  // Applies every event due at `seconds` / `frames`, in order. Returns the
  // screenshots that fell due, for the caller to take.
  std::vector<std::string> Feed(double seconds, std::uint64_t frames);
  // Seconds from `seconds` to the next timed event; +infinity when none.
  double NextTimeFrom(double seconds) const;
  // Events still wait for frames the program has not finished.
  bool WaitsForFrames() const { return nextFramed_ < framed_.size(); }
  bool Done() const { return nextTimed_ >= timed_.size() && !WaitsForFrames(); }

  static constexpr double kHold = 0.05;

 private:
  // One line of script text: "" or what is wrong with it.
  std::string ParseLine(std::string line);
  void Add(ScriptEvent e, double delay = 0);
  ScriptEvent Base(ScriptEvent::Kind kind) const;

  // Timed and framed events, each list in order; next_ indexes the first
  // event of each not yet applied.
  std::vector<ScriptEvent> timed_;
  std::vector<ScriptEvent> framed_;
  size_t nextTimed_ = 0;
  size_t nextFramed_ = 0;
  bool byFrame_ = false;
  double cursor_ = 0;
};

}  // namespace plat::launch
