// Windows BMP pictures: decoding (validated; a damaged or hostile file is
// rejected whole and never read out of bounds) and encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/image.h"
#include "platform/core/palette.h"
#include "platform/core/save.h"

namespace plat::core {

struct BmpPicture {
  int width = 0;
  int height = 0;
  // Top row first. 0xAARRGGBB; alpha FF unless the file has a real alpha mask.
  std::vector<std::uint32_t> pixels;
  // For 1-, 4- and 8-bit files also the indices and the file's palette.
  bool indexed = false;
  std::vector<std::uint8_t> indices;
  Palette palette{};
};

// Largest side we accept.
inline constexpr int kBmpMaxSide = 16384;

// False, and why when `why` is given, for a file that is not a BMP we read,
// states more than it holds, or states a picture past PictureLimit(): each
// refused from its header, before anything is allocated for the picture.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, BmpPicture& out, std::string* why = nullptr);

// 32-bit surfaces as 24-bit files; 8-bit surfaces as 8-bit files with `palette`.
std::vector<std::uint8_t> EncodeBmp(const Surface& s, const Palette& palette);

// The picture into the top-left corner of `target`: clipped to it, the rest
// unchanged. On an 8-bit target an indexed file gives its indices, other
// files the nearest entry of `palette`. False (target unchanged) when the
// file is missing, is not a BMP we read, or is refused as DecodeBmp refuses
// it (only its header is read until that is known); the file and the reason
// are then reported (trace_load.h).
bool LoadBmpInto(const std::string& path, const Surface& target, const Palette& palette);
// Through SaveFile: the old file stays whole until the new one is.
SaveResult SaveBmp(const std::string& path, const Surface& s, const Palette& palette);

}  // namespace plat::core
