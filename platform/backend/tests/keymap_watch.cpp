/*
 * Counts the X server's keymap events through an SDL event watch that lives exactly as long as the
 * object, so Seen() grows once per such event.
 */
#include "platform/backend/tests/keymap_watch.h"

#include <SDL_syswm.h>

namespace plat::backend::testing {

KeymapWatch::KeymapWatch() { SDL_AddEventWatch(Count, this); }

KeymapWatch::~KeymapWatch() { SDL_DelEventWatch(Count, this); }

int KeymapWatch::Count(void* self, SDL_Event* e) {
  // Only X11 messages with a payload are looked into; any other event leaves the count unchanged.
  if (e->type == SDL_SYSWMEVENT && e->syswm.msg != nullptr && e->syswm.msg->subsystem == SDL_SYSWM_X11 &&
      e->syswm.msg->msg.x11.event.type == KeymapNotify)
    ++static_cast<KeymapWatch*>(self)->seen_;
  return 0;
}

}  // namespace plat::backend::testing
