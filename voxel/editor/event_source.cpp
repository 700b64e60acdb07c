/*
 * Feeds the editor older-model events from one shared EventSource: Poll translates the platform's
 * SDL events through the adapter into a local queue and hands them out one at a time.
 */
#include "voxel/editor/event_source.h"

#include "platform/gl.h"
#include "voxel/editor/video.h"

namespace voxel::editor {

EventSource& Events() {
  static EventSource source;
  return source;
}

void PresentFrame() { plat::gl::PresentFrame(Window()); }

double EventSource::Timer() const { return plat::gl::Timer(); }

uint32_t EventSource::Modifiers() const { return plat::gl::ModState() & sdl1::KmodKnown; }

bool EventSource::Poll(sdl1::Event& event) {
  SDL_Event e;
  // Keeps pulling while nothing is queued, because one SDL event may translate to none; the extra
  // events a wheel burst yields stay queued for later calls.
  while (queue_.empty() && plat::gl::PollEvent(e)) {
    scratch_.clear();
    adapter_.SetWindow(Window());
    adapter_.Translate(e, scratch_);
    queue_.insert(queue_.end(), scratch_.begin(), scratch_.end());
  }
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

void EventSource::Wait() {
  // Events already queued can be polled at once, so no wait.
  if (queue_.empty()) plat::gl::WaitEvent();
}

}  // namespace voxel::editor
