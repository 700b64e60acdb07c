/*
 * Walks a PNG's chunks from the signature to IEND and reads each 8-byte length-and-type head. For
 * each chunk it decides whether to keep it, checks the CRC of kept critical chunks with zlib's
 * crc32, and records each kept chunk as a byte range in the RebuiltFile. Two flags mark where the
 * walk stands against the first run of IDAT chunks. It returns null, or one of the damage strings
 * below.
 */
#include "platform/core/png_rebuild.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>

namespace plat::core {
namespace {

constexpr const char* kChunkPastEnd = "a chunk runs past the end of the file";
constexpr const char* kWrongChecksum = "a chunk's checksum is wrong";
constexpr const char* kNotAChunkType = "a chunk's type is not four letters";
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFFu;  // libpng's, and the format's

std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

bool Is(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

bool Letters(const std::uint8_t* type) {
  for (int i = 0; i < 4; ++i)
    if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
  return true;
}

// The ancillary chunks libpng applies to the pixels (before the image data).
bool MakesPixels(const std::uint8_t* type) {
  for (const char* name : {"tRNS", "gAMA", "cHRM", "sRGB", "iCCP"})
    if (Is(type, name)) return true;
  return false;
}

}  // namespace

const char* RebuildPng(ByteCursor& in, RebuiltFile& out) {
  // If the signature cannot be skipped, null comes back with nothing kept in out.
  if (!in.Skip(8)) return nullptr;
  out.Keep(0, 8);
  bool imageData = false;  // an IDAT seen
  bool dataOver = false;   // and a chunk after it
  for (;;) {
    const std::uint64_t at = in.Offset();
    std::uint8_t head[8];  // length, type
    // A head that cannot be read whole ends the walk undamaged, so the rebuilt file stops after
    // the last whole chunk.
    if (!in.Read(head, sizeof head)) return nullptr;
    const std::uint32_t length = Be32(head);
    const std::uint8_t* type = head + 4;
    // Lengths above 2^31-1 are outside the format, so they are refused as running past the end.
    if (length > kLongestChunk) return kChunkPastEnd;
    // Bit 5 of the first type byte is clear for an uppercase first letter, which the format uses
    // to mark critical chunks.
    const bool critical = (type[0] & 0x20) == 0, idat = Is(type, "IDAT");
    // The flag is sticky: once any other chunk follows an IDAT, every later IDAT is dropped, and
    // only the first run is passed on.
    if (imageData && !idat) dataOver = true;
    // libpng refuses a type that is not four letters wherever it reads one.
    if (!Letters(type) && !dataOver) return kNotAChunkType;
    // Critical chunks are kept except IDATs after the first run. Pixel-affecting ancillary chunks
    // are kept only before any IDAT. Types that are not letters can only get here past the image
    // data, and are kept for FreeImage to refuse.
    const bool keep = (critical && !(idat && dataOver)) || (!imageData && MakesPixels(type)) || !Letters(type);
    // The checksum covers the type and then the data, as in PNG. Chunks that are dropped, or that
    // come past the data, have their data and 4-byte CRC skipped unchecked.
    if (keep && critical && !dataOver) {
      std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, type, 4));
      std::uint8_t stated[4];
      if (!in.Crc(length, crc) || !in.Read(stated, 4)) return kChunkPastEnd;
      if (Be32(stated) != crc) return kWrongChecksum;
    } else if (!in.Skip(std::uint64_t{length} + 4)) {
      return kChunkPastEnd;
    }
    // This is updated only after this chunk's decisions, so the tests above see only earlier
    // chunks.
    imageData = imageData || idat;
    // The copied range is the whole chunk: 4 length bytes, 4 type bytes, the data and a 4-byte
    // CRC. An IEND with length 0 is therefore 12 bytes.
    if (keep) out.Keep(at, 12 + std::uint64_t{length});
    // Anything after IEND is never read, so it is dropped.
    if (Is(type, "IEND")) return nullptr;
  }
}

}  // namespace plat::core
