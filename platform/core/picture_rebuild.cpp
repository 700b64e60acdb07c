/*
 * Detects a PNG by its 8-byte signature or a JPEG by its leading FF D8, then rebuilds it with
 * RebuildPng or RebuildJpeg into a RebuiltFile. On success it writes the result back over the
 * caller's buffer and returns the new size. Any other bytes pass through untouched.
 */
#include "platform/core/picture_rebuild.h"

#include <cstring>

#include "platform/core/byte_cursor.h"
#include "platform/core/jpeg_rebuild.h"
#include "platform/core/png_rebuild.h"
#include "platform/core/rebuilt_file.h"

namespace plat::core {

RebuiltKind RebuiltKindOf(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return RebuiltKind::kPng;
  // Only two bytes are checked, so anything beginning FF D8 goes to the JPEG rebuild, which then
  // judges the rest.
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return RebuiltKind::kJpeg;
  return RebuiltKind::kNone;
}

std::size_t RebuildInPlace(std::uint8_t* data, std::size_t size, const char*& damage) {
  damage = nullptr;
  const RebuiltKind kind = RebuiltKindOf(data, size);
  if (kind == RebuiltKind::kNone) return size;
  ByteCursor in(data, size);
  RebuiltFile rebuilt;
  JpegScans scans;
  damage = kind == RebuiltKind::kPng ? RebuildPng(in, rebuilt)
                                     : RebuildJpeg(in, rebuilt, scans, UnknownMarkers::kPassedOver);
  // On damage the buffer is left untouched and its original size is returned, so a caller can
  // always use the returned size as the file's length.
  return damage != nullptr ? size : rebuilt.WriteOver(data);
}

}  // namespace plat::core
