// Where the editor's events and time come from: the platform's OpenGL face
// (SDL's events, with the input script's among them in a scripted run, and
// the run's clock), seen through the adapter to the older event model.
#pragma once

#include <deque>
#include <vector>

#include "voxel/editor/legacy_events.h"

namespace voxel::editor {

class EventSource {
 public:
  // Seconds, with sub-millisecond resolution; virtual in a scripted run.
  double Timer() const;
  // The next pending event.
  bool Poll(sdl1::Event& event);
  // Waits, costing no CPU, until an event comes (a scripted run's clock
  // jumps to it).
  void Wait();
  // The modifier word the keyboard has now, as a key event would carry it
  // (its locks as the keyboard shows them).
  uint32_t Modifiers() const;
  // Drops buttons held across a re-made window.
  void ForgetButtons() { adapter_.Reset(); }

 private:
  sdl1::EventAdapter adapter_;
  std::deque<sdl1::Event> queue_;
  std::vector<sdl1::Event> scratch_;
};

EventSource& Events();

// Presents the finished frame: the buffer swap, seen by screenshots and
// counted for the script's frame lines.
void PresentFrame();

}  // namespace voxel::editor
