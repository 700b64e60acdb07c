// The PNG encoder: RGBA, 8 bits per channel, no interlacing, filter 0 on every
// row, all image data in one IDAT chunk at zlib's default level.
#pragma once

#include <cstdint>

#include "voxel/png/png_target.h"

namespace voxel {

// Bytes of the file (malloc'd, release with free) and their count in *size;
// nullptr when the picture is not 32 bits per pixel or anything fails.
uint8_t* PngEncode(int32_t* size, void* picture, const PngTarget& target) noexcept;
uint8_t* PngSaveMem(int32_t* size, void* picture, int32_t target) noexcept;
// 0 when the whole file was written, 1 otherwise.
int32_t PngSave(const char* name, void* picture, int32_t target) noexcept;

}  // namespace voxel
