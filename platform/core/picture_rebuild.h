// PNG and JPEG files are rebuilt before any library reads them, so that a
// decoder (and a library's header reading) meets only the parts that make
// the picture's pixels: core/png_rebuild.h and core/jpeg_rebuild.h say what
// is kept and what is refused.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::core {

enum class RebuiltKind { kNone, kPng, kJpeg };

// By the file's first bytes: the PNG signature, or a JPEG's start-of-image
// marker.
RebuiltKind RebuiltKindOf(const std::uint8_t* data, std::size_t size);

// A PNG or JPEG in `data` rebuilt where it lies, for FreeImage (which goes
// on after a JPEG marker libjpeg does not know): its new size, and null
// `damage`; or `damage` saying why it is damaged, the bytes then left as
// they were. A file of another kind is left as it is (its size given back).
std::size_t RebuildInPlace(std::uint8_t* data, std::size_t size, const char*& damage);

}  // namespace plat::core
