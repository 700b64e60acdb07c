/*
 * Passes Face 1 window calls to the core. Display presents first and then pumps events, and a
 * windowed value of 0 requests full screen.
 */
#include "platform/v1/window.h"

#include "platform/core/present.h"
#include "platform/core/pump.h"
#include "platform/core/window.h"

namespace plat::v1 {

void Display() {
  core::PresentNow();
  core::Pump();
}

void SetWindowTitle(const ByteString& title) { core::SetWindowTitle(title); }

void SetFullscreen(int windowed) { core::SetFullscreen(windowed == 0); }

}  // namespace plat::v1
