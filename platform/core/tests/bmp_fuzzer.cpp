// Any bytes must decode or be rejected without reading outside the buffer,
// and without room made for a picture past the limit.
#include <cstddef>
#include <cstdint>

#include "platform/core/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Low enough that the largest picture under it decodes well within the
  // fuzz run's memory cap.
  static const bool limited = (plat::core::SetPictureLimit(std::size_t{16} << 20), true);
  (void)limited;
  plat::core::BmpPicture picture;
  if (plat::core::DecodeBmp(data, size, picture)) {
    // Touch every pixel so a short buffer would show.
    std::uint32_t sum = 0;
    for (std::uint32_t p : picture.pixels) sum += p;
    (void)sum;
  }
  return 0;
}
