// The fade callback a host hands to its own per-pixel put.
#include "dravnoth/dravnoth.h"

std::uint32_t Blend_ToBlack(std::uint32_t src, std::uint32_t /*dst*/, std::int16_t* delta) noexcept {
  const int d = delta != nullptr ? *delta : 0;
  auto channel = [d](std::uint32_t c) -> std::uint32_t {
    const int v = static_cast<int>(c & 0xFFu) + d;
    return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
  };
  return 0xFF000000u | channel(src >> 16) << 16 | channel(src >> 8) << 8 | channel(src);
}
