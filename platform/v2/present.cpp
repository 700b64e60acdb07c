/*
 * Nested lock counting; only the release that brings the hold count to zero pumps and shows the
 * frame.
 */
#include "platform/v2/present.h"

#include "platform/core/present.h"
#include "platform/core/pump.h"

namespace plat::v2 {

void ScreenLock() { core::HoldPresentation(); }

void ScreenUnlock() {
  core::ReleasePresentation();
  if (core::PresentationHolds() == 0) core::Pump();
}

}  // namespace plat::v2
