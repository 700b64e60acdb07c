/*
 * Writes PNG byte streams for the tests without touching the decoder. RandomImage fills a
 * SampleImage from a seeded generator. Scanlines packs each row at the image's bit depth and
 * applies a caller-chosen filter per row, walking the seven Adam7 passes when interlaced. Deflate
 * turns that into a zlib stream, and Chunk frames any payload with its big-endian length and CRC.
 * BuildPng joins the signature, an IHDR from HeaderData, the caller's extra chunks, one IDAT and
 * an empty IEND, in that order.
 */
#include "png_builder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace voxel::testing {

// Samples per pixel for a PNG colour type: 2 (RGB) has 3, 4 (grey plus alpha) has 2, 6 (RGBA) has
// 4; grey 0, palette 3 and any other value fall to 1.
int ChannelsOf(int colourType) {
  switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
  }
}

int SampleImage::Channels() const { return ChannelsOf(colourType); }

SampleImage RandomImage(int32_t width, int32_t height, int depth, int colourType, uint32_t seed, int paletteSize) {
  SampleImage image{width, height, depth, colourType, {}};
  std::mt19937 rng(seed);
  // Samples are taken modulo limit, so they stay below paletteSize when one is given and below
  // 2^depth otherwise; for example, depth 4 gives 0 to 15 and depth 16 gives 0 to 65535.
  const uint32_t limit = paletteSize > 0 ? uint32_t(paletteSize) : (1u << depth);
  image.samples.resize(size_t(width) * height * image.Channels());
  for (auto& s : image.samples) s = static_cast<uint16_t>(rng() % limit);
  return image;
}

// Appends v most significant byte first, the byte order PNG uses for its integers.
static void PutBe32(Bytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

// The 12 extra bytes hold the length, type and CRC fields; type is read at indexes 0 to 3, so it
// needs at least four characters.
Bytes Chunk(const std::string& type, const Bytes& data, bool badCrc) {
  // Sized up front: growing it piecewise trips a false GCC 12 overflow warning.
  Bytes b(data.size() + 12);
  const uint32_t length = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) {
    b[i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    b[4 + i] = static_cast<uint8_t>(type[i]);
  }
  std::copy(data.begin(), data.end(), b.begin() + 8);
  // The CRC runs over the four type bytes at offset 4 and then continues over the data, leaving
  // the length field out.
  uLong crc = crc32(0, b.data() + 4, 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));  // a null buffer would reset it
  // XOR with 1 flips only the lowest CRC bit, so a badCrc chunk is otherwise byte-identical to a
  // good one.
  const uint32_t stored = static_cast<uint32_t>(crc) ^ (badCrc ? 1u : 0u);
  for (int i = 0; i < 4; ++i) b[8 + data.size() + i] = static_cast<uint8_t>(stored >> (24 - 8 * i));
  return b;
}

// Builds the 13-byte IHDR payload: width and height big-endian, then depth, colour type,
// compression method 0, filter method 0 and the interlace value as given.
Bytes HeaderData(uint32_t width, uint32_t height, int depth, int colourType, int interlace) {
  Bytes b;
  PutBe32(b, width);
  PutBe32(b, height);
  b.push_back(static_cast<uint8_t>(depth));
  b.push_back(static_cast<uint8_t>(colourType));
  b.push_back(0);
  b.push_back(0);
  b.push_back(static_cast<uint8_t>(interlace));
  return b;
}

namespace {

// One row of samples packed as the format lays them out.
Bytes PackRow(const SampleImage& image, int32_t y, int32_t x0, int32_t xs) {
  // x0 and xs pick the columns of one Adam7 pass; a non-interlaced row uses 0 and 1.
  Bytes row;
  const int channels = image.Channels();
  uint32_t acc = 0;
  int bits = 0;
  for (int32_t x = x0; x < image.width; x += xs) {
    for (int c = 0; c < channels; ++c) {
      const uint16_t s = image.At(x, y, c);
      if (image.depth == 16) {
        row.push_back(static_cast<uint8_t>(s >> 8));
        row.push_back(static_cast<uint8_t>(s));
      } else {
        // Sub-byte samples shift in from the right, so the first sample ends in the high bits;
        // depth-2 samples 2, 3, 1, 0 make the byte 0b10110100.
        acc = acc << image.depth | s;
        bits += image.depth;
        if (bits == 8) {
          row.push_back(static_cast<uint8_t>(acc));
          acc = 0;
          bits = 0;
        }
      }
    }
  }
  // A partial last byte is left-aligned and zero-padded: ten 1-bit samples give a second byte with
  // two samples in its top bits.
  if (bits > 0) row.push_back(static_cast<uint8_t>(acc << (8 - bits)));
  return row;
}

// Returns whichever of left a, above b or upper-left c is nearest to a+b-c, with ties going to a,
// then b; for a=10, b=20, c=15, p is 15, the distances are 5, 5 and 0, so c wins.
int PaethPredict(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

struct Pass { int x0, y0, xs, ys; };
// Each entry gives a pass's first column and row, then its column and row steps.
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

}  // namespace

Bytes Scanlines(const SampleImage& image, int interlace, const std::function<int(int)>& chooseFilter) {
  std::vector<Pass> passes;
  // A non-interlaced image is one pass covering every pixel.
  if (interlace) passes.assign(std::begin(kAdam7), std::end(kAdam7));
  else passes.push_back({0, 0, 1, 1});
  // Byte distance to the left neighbour for filtering, at least 1 for sub-byte depths; 16-bit RGBA
  // gives 8, 1-bit grey gives 1.
  const int bpp = std::max(1, image.depth * image.Channels() / 8);
  Bytes out;
  int rowNumber = 0;
  for (const Pass& p : passes) {
    // A pass with no columns emits no rows and no filter bytes; width 1 skips the second, fourth
    // and sixth passes.
    if (image.width <= p.x0) continue;
    // prior restarts empty for each pass, so the first row of every pass is filtered against
    // zeros.
    Bytes prior;
    for (int32_t y = p.y0; y < image.height; y += p.ys) {
      const Bytes raw = PackRow(image, y, p.x0, p.xs);
      if (prior.empty()) prior.assign(raw.size(), 0);
      // rowNumber counts across all passes, so the callback sees one running sequence for the
      // whole image.
      const int filter = chooseFilter(rowNumber++);
      out.push_back(static_cast<uint8_t>(filter));
      for (size_t i = 0; i < raw.size(); ++i) {
        // a, b and c are the left, above and upper-left bytes at distance bpp; each is 0 off the
        // left edge or on a pass's first row.
        const int a = i >= size_t(bpp) ? raw[i - bpp] : 0;
        const int b = prior[i];
        const int c = i >= size_t(bpp) ? prior[i - bpp] : 0;
        int predicted = 0;
        switch (filter) {
          case 1: predicted = a; break;
          case 2: predicted = b; break;
          // The sum is in int, so it cannot wrap before halving: a=255 and b=1 give 128.
          case 3: predicted = (a + b) / 2; break;
          case 4: predicted = PaethPredict(a, b, c); break;
        }
        // The uint8_t cast makes the subtraction wrap modulo 256, which a decoder undoes by adding
        // the prediction back; filter 0 or an unlisted value leaves predicted at 0 and writes the
        // raw byte.
        out.push_back(static_cast<uint8_t>(raw[i] - predicted));
      }
      // Prediction uses the unfiltered previous row, since a decoder predicts from reconstructed
      // bytes.
      prior = raw;
    }
  }
  return out;
}

Bytes Deflate(const Bytes& raw) {
  // compressBound gives the largest output compress can make, and size comes back as the length
  // actually written, which the resize keeps.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  out.resize(size);
  return out;
}

// The fixed eight-byte PNG file signature.
Bytes Signature() { return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}; }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes BuildPng(const SampleImage& image, int interlace, const std::vector<Bytes>& extraChunks,
               const std::function<int(int)>& chooseFilter) {
  // Extra chunks go between IHDR and IDAT unchecked, so tests can place PLTE, tRNS or malformed
  // chunks there.
  Bytes out = Join({Signature(), Chunk("IHDR", HeaderData(image.width, image.height, image.depth, image.colourType, interlace))});
  for (const Bytes& c : extraChunks) out.insert(out.end(), c.begin(), c.end());
  // The whole zlib stream goes into a single IDAT chunk.
  const Bytes idat = Chunk("IDAT", Deflate(Scanlines(image, interlace, chooseFilter)));
  const Bytes iend = Chunk("IEND", {});
  out.insert(out.end(), idat.begin(), idat.end());
  out.insert(out.end(), iend.begin(), iend.end());
  return out;
}

}  // namespace voxel::testing
