/*
 * Creates each picture at its listed size, then loads its BMP into it; a failed load leaves the
 * mask-coloured image, and the destructor frees each one.
 */
#include "quizrace/pictures.h"

#include "platform/v2/graphics.h"

namespace quizrace {

Pictures::Pictures() {
  for (int i = 0; i < kPictureCount; ++i) {
    const PictureFile& f = kPictureFiles[static_cast<std::size_t>(i)];
    images_[static_cast<std::size_t>(i)] = plat::v2::ImageCreate(f.width, f.height);
    plat::v2::LoadBitmap(f.file, images_[static_cast<std::size_t>(i)]);
  }
}

Pictures::~Pictures() {
  for (plat::core::ImageBuffer* image : images_) plat::v2::ImageDestroy(image);
}

}  // namespace quizrace
