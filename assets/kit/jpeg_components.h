// JPEGs made byte by byte whose frames hold component counts and samplings
// a picture library may not take: for the tests and the fuzz seeds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/picture_bytes.h"

namespace assets {

// A baseline JPEG of `width` x `height` in `components` components, the
// first sampled `sampling` (horizontal << 4 | vertical) and the others 1x1,
// all on one quantization table of ones and libjpeg's standard Huffman
// tables: one scan over the first four components (or all, when fewer) with
// `zeros` zero bytes of coded data, then the end of the image. In 5
// components at 64x8 with 4 zero bytes: 118 bytes.
std::string ComponentsJpeg(int width, int height, int components, int sampling = 0x11, std::size_t zeros = 4);

// Frames of 2 and of 5 to 10 components, which FreeImage and SDL_image make
// no true picture of (FreeImage's bitmap has room for 8 bits a pixel where
// libjpeg writes a byte for each component from 5 on): ComponentsJpeg at
// 64x8 in 2, 5, 6, 8 and 10 components, sampled 1x1 and with the first 2x2,
// a 10-component 16384x7 frame of 2,919 bytes, and an arithmetic-coded
// progressive 64x64 picture in 10 components (its DC scans and no more).
std::vector<NamedBytes> ComponentCountJpegs();

}  // namespace assets
