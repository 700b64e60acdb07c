// Face 1's picture loading on any bytes: refused (by the size its header
// states, or as damaged) or decoded and made an image for each mode,
// without reading outside its input and without room made for a picture
// past the picture limit.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/image.h"
#include "platform/v1.h"
#include "platform/v1/images_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    // Low enough that a legitimate picture under it, decoded and converted,
    // stays well within the fuzz run's memory cap.
    plat::core::SetPictureLimit(std::size_t{16} << 20);
    plat::v1::ScreenMode(13);  // an 8-bit screen for matched pictures (no window)
    return true;
  }();
  (void)ready;
  SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (in == nullptr) return 0;
  plat::core::PictureHeader header;
  std::string why;
  SDL_Surface* picture = plat::v1::detail::DecodePicture(in, header, why);
  SDL_RWclose(in);
  if (picture == nullptr) return 0;
  for (int mode : {256, 0, 32}) {
    const plat::ImageHandle image = plat::v1::detail::ImageFromPicture(picture, mode, why);
    if (image != -1) plat::v1::ImageDestroy(image);
  }
  SDL_FreeSurface(picture);
  return 0;
}
