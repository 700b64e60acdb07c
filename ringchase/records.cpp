/*
 * Storage for the desktop-derived sizes; each stays zero until assigned.
 */
#include "ringchase/records.h"

namespace ringchase {

std::int32_t desktopWidth = 0;
std::int32_t desktopHeight = 0;
std::int32_t arenaRadius = 0;
std::int32_t pulseDivisor = 0;

}  // namespace ringchase
