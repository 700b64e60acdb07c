#include "platform/v1/image_header.h"

#include <algorithm>
#include <cstring>

#include "platform/core/picture_bound.h"

namespace plat::v1::detail {

namespace {

using core::ReadByte;
using core::ReadExactly;

std::uint32_t Be(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}

std::uint32_t Le16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | p[1] << 8); }

bool Sized(PictureHeader& out, long long width, long long height) {
  out.width = width;
  out.height = height;
  return width > 0 && height > 0;
}

constexpr const char* kNotLzw = "its picture data is not a valid LZW stream";
constexpr const char* kBlockPastEnd = "a block runs past the end of the file";

// A frame's data after its descriptor: its colour table if it has one, the
// LZW code size (2 to 8 bits), then sub-blocks holding the codes. Each code
// must be one the decoder can have in its table at that point, read as the
// decoder reads it: the code after a clear code (or the first of the stream,
// after any clear codes that open it) is taken as a root code whatever it
// is, so it must be one; any other is at most the next free entry. A stream
// may end early (the decoder leaves the rest of the frame at 0), and so may
// the data, between sub-blocks; a colour table or sub-block cut short is
// damaged. Null when sound, else why not.
const char* GifFrameDamage(const ReadBytes& in, int flags) {
  if ((flags & 0x80) && !core::SkipBytes(in, 3u * (2u << (flags & 7)))) return kBlockPastEnd;
  const int rootBits = ReadByte(in);
  if (rootBits < 0) return nullptr;
  if (rootBits < 2 || rootBits > 8) return kNotLzw;  // the format's own bounds; the decoder breaks on 1
  const int clear = 1 << rootBits, end = clear + 1;
  int bits = rootBits + 1, next = end + 1;
  bool opening = true;   // only clear codes so far
  bool root = true;      // the next code is taken as a root code
  std::uint32_t held = 0;
  int heldBits = 0;
  std::uint8_t block[255];
  for (int length; (length = ReadByte(in)) > 0;) {
    if (!ReadExactly(in, block, static_cast<std::size_t>(length))) return kBlockPastEnd;
    for (int k = 0; k < length; ++k) {
      held |= static_cast<std::uint32_t>(block[k]) << heldBits;
      heldBits += 8;
      while (heldBits >= bits) {
        const int code = static_cast<int>(held & ((1u << bits) - 1));
        held >>= bits;
        heldBits -= bits;
        if (code == clear && (opening || !root)) {
          bits = rootBits + 1;
          next = end + 1;
          root = true;
        } else if (root) {
          if (code >= clear) return kNotLzw;
          root = opening = false;
        } else if (code == end) {
          return nullptr;
        } else {
          if (code > next) return kNotLzw;
          if (next < 4096 && ++next == (1 << bits) && bits < 12) ++bits;
        }
      }
    }
  }
  return nullptr;
}

// After the 6-byte signature: the logical screen, its colour table, then
// blocks up to the first image descriptor, and that frame's data. Bytes that
// start no block are passed over, as the decoder passes over them.
bool GifSize(const ReadBytes& in, PictureHeader& out) {
  std::uint8_t screen[7];
  if (!ReadExactly(in, screen, sizeof screen)) return false;
  if ((screen[4] & 0x80) && !core::SkipBytes(in, 3u * (2u << (screen[4] & 7)))) return false;
  for (;;) {
    const int c = ReadByte(in);
    if (c < 0 || c == ';') return false;  // ended before any image
    if (c == '!') {
      const int label = ReadByte(in);
      if (label < 0) return false;
      // Sub-blocks, each its length and its bytes, up to an empty one. The
      // decoder takes a graphic control extension's first sub-block even
      // when it is empty, and only then looks for the empty one.
      bool first = label == 0xF9;
      for (int length; (length = ReadByte(in)) != 0 || first; first = false) {
        if (length < 0) return false;
        if (!core::SkipBytes(in, static_cast<std::size_t>(length))) {
          out.damage = kBlockPastEnd;
          return false;
        }
      }
    } else if (c == ',') {
      std::uint8_t image[9];
      if (!ReadExactly(in, image, sizeof image)) return false;
      if (!Sized(out, Le16(image + 4), Le16(image + 6))) return false;
      out.damage = GifFrameDamage(in, image[8]);
      return out.damage == nullptr;
    }
  }
}

bool PngSize(const ReadBytes& in, PictureHeader& out) {
  // The first chunk must be the image header: length, "IHDR", width, height.
  // Then its bit depth and colour type.
  std::uint8_t chunk[18];
  if (!ReadExactly(in, chunk, sizeof chunk) || std::memcmp(chunk + 4, "IHDR", 4) != 0) return false;
  const std::uint32_t width = Be(chunk + 8, 4), height = Be(chunk + 12, 4);
  if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return false;  // the decoder refuses these
  static constexpr int kSamples[7] = {1, 0, 3, 1, 2, 0, 4};  // by colour type; 0: none such
  const int type = chunk[17];
  out.bitsPerPixel = chunk[16] * (type < 7 ? kSamples[type] : 0);
  return Sized(out, width, height);
}

// After SOI: the frame libjpeg reads.
bool JpegSize(const ReadBytes& in, PictureHeader& out) {
  if (!core::ReadJpegFrame(in, out.jpeg, out.damage)) return false;
  return Sized(out, out.jpeg.width, out.jpeg.height);
}

}  // namespace

bool ReadPictureHeader(const ReadBytes& in, PictureHeader& out) {
  out = PictureHeader{};
  std::uint8_t sig[8];
  const std::size_t got = in(sig, 2);
  if (got == 2 && sig[0] == 0xFF && sig[1] == 0xD8) {
    out.format = PictureFormat::Jpeg;
    return JpegSize(in, out);
  }
  if (got < 2 || !ReadExactly(in, sig + 2, 4)) return false;
  if (std::memcmp(sig, "GIF87a", 6) == 0 || std::memcmp(sig, "GIF89a", 6) == 0) {
    out.format = PictureFormat::Gif;
    return GifSize(in, out);
  }
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!ReadExactly(in, sig + 6, 2) || std::memcmp(sig, kPng, 8) != 0) return false;
  out.format = PictureFormat::Png;
  return PngSize(in, out);
}

bool FileCouldHold(const PictureHeader& header, std::uint64_t fileBytes) {
  if (!HeldToItsBytes(header)) return true;
  const auto pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
  switch (header.format) {
    case PictureFormat::Gif:
      return core::CouldHold(fileBytes, pixels, core::kGifLzwPixels);
    case PictureFormat::Png:  // the rows' bytes, without their filter bytes
      return core::CouldHold(fileBytes, (pixels * static_cast<std::uint64_t>(std::max(header.bitsPerPixel, 1)) + 7) / 8,
                             core::kDeflateBytes);
    case PictureFormat::Jpeg:
      return core::CouldHold(fileBytes, header.jpeg.blocks,
                             header.jpeg.sequentialHuffman ? core::kJpegSequentialBlocks : core::kJpegOtherBlocks);
    case PictureFormat::Unknown:
      break;
  }
  return false;
}

bool HeldToItsBytes(const PictureHeader& header) {
  return !(header.format == PictureFormat::Jpeg && header.jpeg.arithmetic) ||
         core::LargePicture(static_cast<std::uint64_t>(header.width), static_cast<std::uint64_t>(header.height));
}

bool ReadPictureHeader(const std::uint8_t* data, std::size_t size, PictureHeader& out) {
  std::size_t at = 0;
  return ReadPictureHeader(
      [&](std::uint8_t* to, std::size_t n) {
        const std::size_t take = std::min(n, size - at);
        if (take > 0) std::memcpy(to, data + at, take);
        at += take;
        return take;
      },
      out);
}

}  // namespace plat::v1::detail
