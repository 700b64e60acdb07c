// A PNG rebuilt for libpng: what is passed on, and what is refused.
#include "platform/core/png_rebuild.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/picture_rebuild.h"

namespace plat::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBe32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// A chunk of `type` holding `data`, its checksum right or one off.
Bytes Chunk(const char* type, const Bytes& data, bool sound = true) {
  Bytes c(12 + data.size());
  PutBe32(c.data(), static_cast<std::uint32_t>(data.size()));
  std::copy_n(type, 4, c.begin() + 4);
  std::copy(data.begin(), data.end(), c.begin() + 8);
  PutBe32(c.data() + 8 + data.size(),
          static_cast<std::uint32_t>(crc32(0, c.data() + 4, static_cast<uInt>(data.size() + 4))) ^ (sound ? 0u : 1u));
  return c;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const Bytes kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const Bytes kHeader = Chunk("IHDR", {0, 0, 0, 4, 0, 0, 0, 2, 8, 3, 0, 0, 0});  // 4x2, palette
const Bytes kPalette = Chunk("PLTE", {0, 0, 0, 255, 255, 255});
const Bytes kEnd = Chunk("IEND", {});
Bytes Data(std::uint8_t b) { return Chunk("IDAT", {b, b, b}); }

// Rebuilt where it lies in memory: the bytes, or the damage.
std::string Rebuild(const Bytes& file, Bytes& out) {
  out = file;
  const char* damage = nullptr;
  out.resize(RebuildInPlace(out.data(), out.size(), damage));
  return damage != nullptr ? damage : "";
}

// libpng makes the pixels from the header, the palette, the transparency
// and the first run of image data; FreeImage corrects them by the gamma
// that gAMA, cHRM, sRGB and iCCP set between them (each kept as often as it
// comes: a second sRGB, say, leaves no gamma). Text, metadata, unknown
// ancillary chunks, image data after another chunk and anything after the
// end are dropped; a critical chunk is kept wherever it is, so that libpng
// refuses what it refuses.
TEST(RebuildPng, PassesOnTheChunksThatMakePixelsAlone) {
  const Bytes text = Chunk("tEXt", {'a', 0, 'b'}), ztxt = Chunk("zTXt", {'a', 0, 0, 0x78, 0x9C, 3, 0, 0, 0, 0, 1});
  const Bytes colour = Join({Chunk("gAMA", {0, 1, 0x86, 0xA0}), Chunk("cHRM", Bytes(32, 1)), Chunk("sRGB", {0}),
                             Chunk("sRGB", {1}), Chunk("iCCP", {'p', 0, 0, 0x78, 0x9C})});
  const Bytes transparency = Chunk("tRNS", {0, 255});
  const Bytes unknownCritical = Chunk("CRIT", {1});
  const Bytes file = Join({kSignature, kHeader, text, Chunk("pHYs", Bytes(9, 0)), colour, kPalette, ztxt,
                           Chunk("sBIT", {5}), Chunk("bKGD", {0}), transparency, Chunk("eXIf", {'M', 'M'}),
                           Chunk("prVt", {7}), Data(1), Data(2), Chunk("tIME", Bytes(7, 0)), Data(3),
                           Chunk("gAMA", {0, 0, 0, 1}), unknownCritical, kEnd, text, Data(4)});
  const Bytes want = Join({kSignature, kHeader, colour, kPalette, transparency, Data(1), Data(2), unknownCritical, kEnd});
  Bytes out;
  EXPECT_EQ(Rebuild(file, out), "");
  EXPECT_EQ(out, want);
}

// Stated lengths are held to the end of the file; a checksum and a type are
// checked where libpng refuses a wrong one (up to the end of the image data,
// a checksum of a critical chunk). The file may end between chunks, the
// rebuilt one with it.
TEST(RebuildPng, RefusesAChunkPastTheEndOrOneLibpngRefuses) {
  const std::string pastEnd = "a chunk runs past the end of the file", checksum = "a chunk's checksum is wrong";
  const Bytes data = Data(1);
  const struct {
    const char* name;
    Bytes bytes;
    std::string damage;
  } cases[] = {
      {"whole", Join({kSignature, kHeader, kPalette, data, kEnd}), ""},
      // The 41 bytes of a header and a text chunk stating 2^31 - 1 bytes.
      {"text stating 2 GB", Join({kSignature, kHeader, {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'}}), pastEnd},
      {"a length past 2^31 - 1", Join({kSignature, kHeader, {0x80, 0, 0, 0, 't', 'E', 'X', 't'}}), pastEnd},
      {"image data cut short", Join({kSignature, kHeader, kPalette, Bytes(data.begin(), data.end() - 1)}), pastEnd},
      {"ends between chunks", Join({kSignature, kHeader, kPalette, data}), ""},
      {"header's checksum", Join({kSignature, Chunk("IHDR", Bytes(13, 1), false), kPalette, data, kEnd}), checksum},
      {"palette's checksum", Join({kSignature, kHeader, Chunk("PLTE", {0, 0, 0}, false), data, kEnd}), checksum},
      {"image data's checksum", Join({kSignature, kHeader, kPalette, Chunk("IDAT", {1}, false), kEnd}), checksum},
      // Passed on as they are: libpng drops an ancillary chunk whose checksum
      // is wrong (and FreeImage's reading refuses a wrong end chunk).
      {"text's checksum", Join({kSignature, kHeader, Chunk("tEXt", {'a', 0}, false), kPalette, data, kEnd}), ""},
      {"gamma's checksum", Join({kSignature, kHeader, Chunk("gAMA", {0, 0, 0, 1}, false), kPalette, data, kEnd}), ""},
      {"end's checksum", Join({kSignature, kHeader, kPalette, data, Chunk("IEND", {}, false)}), ""},
      {"past the end after the end chunk", Join({kSignature, kHeader, kPalette, data, kEnd, {0x7F, 0, 0, 0}}), ""},
      {"a type of a digit", Join({kSignature, kHeader, Chunk("t3Xt", {'a'}), kPalette, data, kEnd}),
       "a chunk's type is not four letters"},
      {"a type of a digit after the image data", Join({kSignature, kHeader, kPalette, data, Chunk("t3Xt", {'a'}), kEnd}),
       ""},
  };
  for (const auto& c : cases) {
    Bytes out;
    EXPECT_EQ(Rebuild(c.bytes, out), c.damage) << c.name;
  }
}

}  // namespace
}  // namespace plat::core
