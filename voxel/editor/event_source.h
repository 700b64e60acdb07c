// Where the editor's events and time come from. Normally SDL and the real
// clock; with SUITE_SCRIPT set, the platform launcher's input script on a
// virtual clock as well, so that whole sessions run headless and repeat
// exactly. SUITE_SCREENSHOT ("file.png" at the end, "seconds:file.png") and
// the script's "screenshot" lines save what the window shows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "voxel/editor/legacy_events.h"

namespace plat::harness {
class Script;
struct ScriptEvent;
}  // namespace plat::harness

namespace voxel::editor {

class EventSource {
 public:
  EventSource();
  ~EventSource();

  // Reads the settings from the environment: "" or what is wrong with them.
  std::string Configure();
  bool Scripted() const { return script_ != nullptr; }

  // Seconds, with sub-millisecond resolution; virtual in a scripted run.
  double Timer() const;
  // The next pending event, from the script first, then from SDL.
  bool Poll(sdl1::Event& event);
  // Drops buttons held across a re-made window.
  void ForgetButtons() { adapter_.Reset(); }

  // Around each presented frame: screenshots are taken from the finished
  // back buffer; after the swap a scripted run counts the frame, moves its
  // clock on and queues the events that fell due.
  void BeforeSwap(int32_t width, int32_t height);
  void AfterSwap();
  // A real run with nothing to do sleeps until SDL has an event; true when it waited.
  bool WaitWhileIdle();
  // Screenshots asked for the end of the run.
  void AtExit();
  // A scripted run reached SUITE_TIME_LIMIT (a Quit event is queued then).
  bool TimedOut() const { return timedOut_; }

 private:
  struct Shot {
    double at;  // seconds; < 0: at the end of the run
    std::string path;
  };
  void Feed(const plat::harness::ScriptEvent& e);
  void PushKey(int physicalKey, bool down);
  void Push(const SDL_Event& e);

  sdl1::EventAdapter adapter_;
  std::deque<sdl1::Event> queue_;
  std::vector<sdl1::Event> scratch_;
  std::unique_ptr<plat::harness::Script> script_;
  double now_ = 0;
  double timeLimit_ = 600;
  uint64_t frames_ = 0;
  bool timedOut_ = false;
  std::vector<Shot> shots_;
  std::vector<std::string> dueShots_;
  std::vector<uint32_t> lastFrame_;
  int32_t lastWidth_ = 0, lastHeight_ = 0;
  std::vector<int> heldKeys_;
  uint16_t locks_ = 0;
};

EventSource& Events();

// Presents a finished frame of that size: due screenshots, the buffer swap,
// then a scripted run's clock and events.
void PresentFrame(int32_t width, int32_t height);

}  // namespace voxel::editor
