// Feeds arbitrary bytes to the PNG decoder for every target.
#include <cstddef>
#include <cstdint>
#include <climits>

#include "voxel/png/png_decoder.h"
#include "voxel/png/png_target.h"

// Pictures may reach 2 GB; here the limit is lowered so that a legitimate
// input stays well within the run's memory and time for one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  voxel::SetPictureByteLimit(int64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT32_MAX) return 0;
  for (int32_t target = 1; target <= 3; ++target) {
    void* picture = voxel::PngLoadMem(data, static_cast<int32_t>(size), target);
    voxel::PngTargetByNumber(target)->DestroyPicture(picture);
  }
  int32_t w, h;
  voxel::PngDimensionsMem(data, static_cast<int32_t>(size), &w, &h);
  return 0;
}
