// How much picture a file's bytes can hold. Each coding has a best case, the
// most it can decode from one byte of the file; a file whose stated picture
// needs more than its bytes could hold at that rate is damaged (or forged),
// and is refused before anything is decoded or room is made for it. The
// check allows twice each best case, so that no genuine picture, however
// well compressed, comes near it.
//
// Uncompressed data (BMP, TGA, PNM pixels) needs every byte it states: its
// reader checks that exactly, not here.
#pragma once

#include <algorithm>
#include <cstdint>

namespace plat::core {

// At most `units` decoded units from `perBytes` bytes of the file.
struct Expansion {
  std::uint64_t units;
  std::uint64_t perBytes;
};

// Deflate (PNG's data): a match of 258 bytes costs at least 2 bits, one for
// its length code and one for its distance code. Units: inflated bytes.
inline constexpr Expansion kDeflateBytes{1032, 1};
// GIF's LZW: a code of at most 12 bits stands for at most 4096 pixels (the
// table's longest string). Units: pixels.
inline constexpr Expansion kGifLzwPixels{8192, 3};
// Sequential Huffman JPEG: each 8x8 block of each component costs at least
// 2 bits (its DC difference and its end of block). Units: blocks.
inline constexpr Expansion kJpegSequentialBlocks{4, 1};
// The other JPEG codings the decoder takes (progressive, and arithmetic,
// which has no honest best case: one flat colour codes thousands of blocks a
// byte): at least 1 bit per block, for the DC coefficient's first scan (the
// AC scans can pass thousands of blocks with one end-of-band run). Units:
// blocks.
inline constexpr Expansion kJpegOtherBlocks{8, 1};
// BMP's RLE8 and RLE4: a run of at most 255 pixels in 2 bytes. Units: pixels.
inline constexpr Expansion kBmpRlePixels{255, 2};
// TGA's RLE: a packet of at most 128 pixels in 1 byte and one pixel's bytes.
constexpr Expansion TgaRlePixels(int bytesPerPixel) {
  return {128, 1 + static_cast<std::uint64_t>(bytesPerPixel)};
}

// How much the check allows past each best case.
inline constexpr std::uint64_t kExpansionMargin = 2;

// A coding that can make pixels at no cost in bytes has no honest best case:
// arithmetic coding (one flat colour codes thousands of blocks a byte) and
// RLE's escapes (which leave pixels unwritten). A genuine small file in such
// a coding may hold far more than any rate allows, so it is held to its
// coding's rate only where the picture is large, past this many pixels
// (32 MiB as 32-bit pixels); a smaller picture costs little however few
// bytes state it. The codings with an honest best case are held to it at
// any size: no genuine file comes near it.
inline constexpr std::uint64_t kSmallPicturePixels = std::uint64_t{8} << 20;
constexpr bool LargePicture(std::uint64_t width, std::uint64_t height) {
  return height != 0 && width > kSmallPicturePixels / height;
}

// Past the small size, whatever its coding, a picture is held to this many
// pixels a byte of its file. The best cases above are possible for genuine
// files, and a small file at them decodes to a huge picture: a 33 KB 1-bit
// PNG to 16384x16384 pixels (1 GB, seconds of work). Photos and drawings
// take far more than a byte for 64 pixels, so none comes near this; a file
// under 128 KB then decodes to at most 8 Mi pixels, whose costliest coding
// (arithmetic JPEG in four components, its scans held to what a file of its
// size may cost: jpeg_rebuild.h) takes about 100 MB and at most 4.5 s: a
// progression at point transform 7 over 2896x2896 whose 1.7 KB decode
// blocks of the largest coefficients, 1.4 times one sequential scan of
// such blocks (3.2 s), the costliest single scan there is.
inline constexpr std::uint64_t kPixelsPerFileByte = 64;
// The most pixels a file of `fileBytes` bytes may state: the small size, or
// past it 64 a byte.
constexpr std::uint64_t PixelBound(std::uint64_t fileBytes) {
  if (fileBytes > UINT64_MAX / kPixelsPerFileByte) return UINT64_MAX;
  return std::max(kSmallPicturePixels, fileBytes * kPixelsPerFileByte);
}
constexpr bool PixelsWithinBytes(std::uint64_t width, std::uint64_t height, std::uint64_t fileBytes) {
  using Wide = unsigned __int128;
  return Wide{width} * height <= PixelBound(fileBytes);
}

// Whether `fileBytes` bytes could hold `units` decoded units coded at `e`,
// with the margin. Never overflows.
bool CouldHold(std::uint64_t fileBytes, std::uint64_t units, Expansion e);

}  // namespace plat::core
