// The library's inside view of a picture: where its pixels start and how its
// rows are laid out, read from either header form.
#pragma once

#include <cstdint>

#include "dravnoth/dravnoth.h"

namespace dravnoth::gfx {

struct PixelView {
  std::uint8_t* first = nullptr;  // top-left pixel
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t pitch = 0;
  std::uint32_t bytesPerPixel = 0;

  std::uint32_t* Row32(std::int32_t y) const {
    return reinterpret_cast<std::uint32_t*>(first + static_cast<std::intptr_t>(y) * pitch);
  }
};

// False for a null picture or a header whose fields cannot describe rows
// (no size, or a pixel size other than 1, 2 or 4 bytes).
bool ViewPicture(const void* img, PixelView& view);

}  // namespace dravnoth::gfx
