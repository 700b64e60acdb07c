// Face 1 window icon: the image's pixels as the window takes them.
#include "platform/core/window.h"
#include "platform/v1/images.h"
#include "platform/v1/window.h"

namespace plat::v1 {

void SetWindowIcon(ImageHandle image) {
  detail::ImageRecord* record = detail::Require(image);
  if (record == nullptr) return;
  const core::Surface s = core::SurfaceOf(record->buffer);
  if (!s.Valid() || (s.bpp != 1 && s.bpp != 4)) return;
  const core::Palette& palette = detail::PaletteOf(image, *record);
  core::Frame icon;
  icon.width = s.width;
  icon.height = s.height;
  icon.pixels.reserve(static_cast<size_t>(s.width) * static_cast<size_t>(s.height));
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.bpp == 4) {
        icon.pixels.push_back(s.Row32(y)[x]);
      } else {
        // The transparent index is see-through in the icon too.
        const int index = s.Row(y)[x];
        icon.pixels.push_back(index == record->transparent ? 0u : (0xFF000000u | palette[index]));
      }
    }
  }
  core::SetWindowIcon(std::move(icon));
}

}  // namespace plat::v1
