/*
 * Compares units times bytes-per-unit with bytes times rate times margin in 128-bit products, so
 * no side overflows.
 */
#include "platform/core/picture_bound.h"

namespace plat::core {

bool CouldHold(std::uint64_t fileBytes, std::uint64_t units, Expansion e) {
  using Wide = unsigned __int128;
  return Wide{units} * e.perBytes <= Wide{fileBytes} * e.units * kExpansionMargin;
}

}  // namespace plat::core
