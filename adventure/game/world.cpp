#include "adventure/game/world.h"

#include <limits>

namespace adventure::game {

void ImageFree::operator()(ImageBuffer* image) const { plat::v2::ImageDestroy(image); }

void ResetWorldState(World& world) {
  // Built on the heap: the character slots' scripts make a world too big for the stack.
  world = std::move(*std::make_unique<World>());
}

std::int32_t Saturate(std::int64_t value) {
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

}  // namespace adventure::game
