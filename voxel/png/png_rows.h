// Row converters: turn one unfiltered PNG row into output pixels of a row
// format, by colour type (0 to 6) and row format (0 to 5).
#pragma once

#include <cstdint>

#include "voxel/png/png_decoder.h"

namespace voxel {

// Writes output elements x0, x0 + xs, ... from byte groups 0 to lastGroup.
using RowConverter = void (*)(const PngDecoder& d, uint8_t* out, const uint8_t* src, int32_t x0, int32_t xs,
                              int32_t lastGroup);
// Writes 256 entries of a palette format from 256 RGB triples.
using PaletteConverter = void (*)(const uint8_t (*palette)[3], void* out);

// Index colourType * 6 + format; nullptr where no converter exists.
extern const RowConverter RowConverters[42];
extern const PaletteConverter PaletteConverters[6];

}  // namespace voxel
