/*
 * Builds the row converters as template instances, one for each colour type and row format, and
 * lists them with the palette converters in tables that the decoder indexes. Each converter reads
 * the byte groups of one unfiltered row. It turns each group into a Pixel through PackedPixel
 * (grey or palette below depth 16) or GroupPixel (everything else), and Put writes that Pixel at
 * output element x in the chosen format. Elements at or past the smaller of the image width and
 * the output width are never written.
 */
#include "voxel/png/png_rows.h"

#include <algorithm>
#include <cstring>

namespace voxel {
namespace {

// raw is what RowFormat8 stores; the four channels are each 0 to 255.
struct Pixel {
  uint32_t r, g, b, a;
  uint32_t raw;  // what a one-byte row keeps: the sample, the index or the grey byte
};

template <int Format>
inline void Put(uint8_t* out, int32_t x, const Pixel& p) {
  if constexpr (Format == RowFormat8) {
    out[x] = static_cast<uint8_t>(p.raw);
  } else if constexpr (Format == RowFormatRgb565) {
    // Keeps the top 5, 6 and 5 bits: white 255, 255, 255 gives 31 * 2048 + 63 * 32 + 31 = 65535.
    const uint16_t v = static_cast<uint16_t>((p.r >> 3) * 2048 + (p.g >> 2) * 32 + (p.b >> 3));
    std::memcpy(out + int64_t{x} * 2, &v, 2);
  } else if constexpr (Format == RowFormatArgbOpaque || Format == RowFormatArgb) {
    const uint32_t a = Format == RowFormatArgb ? p.a : 255;
    const uint32_t v = a << 24 | p.r << 16 | p.g << 8 | p.b;
    std::memcpy(out + int64_t{x} * 4, &v, 4);
  } else {
    uint8_t* o = out + int64_t{x} * 4;
    o[0] = static_cast<uint8_t>(p.r);
    o[1] = static_cast<uint8_t>(p.g);
    o[2] = static_cast<uint8_t>(p.b);
    o[3] = static_cast<uint8_t>(p.a);
  }
}

inline uint32_t Sample16(const uint8_t* s) { return uint32_t{s[0]} << 8 | s[1]; }

// A grey or palette sample (already unpacked) at depth 1 to 8.
template <int Type>
inline Pixel PackedPixel(const PngDecoder& d, uint32_t s) {
  if constexpr (Type == 0) {
    // Stretches a sample of depth bits to 0..255: at depth 2 the factor is 255 / 3 = 85, so sample
    // 3 becomes 255; at depth 8 the factor is 1.
    const uint32_t v = s * (255u / ((1u << d.bitDepth) - 1));
    const uint32_t a = d.hasTransparency && s == d.greyKey ? 0 : 255;
    return {v, v, v, a, s};
  } else {
    const uint8_t* e = d.palette[s];
    // With transparency, alpha comes from alphaTable by index; without it, every entry is opaque.
    const uint32_t a = d.hasTransparency ? d.alphaTable[s] : 255;
    return {e[0], e[1], e[2], a, s};
  }
}

// One whole byte group: depth 16, or colour types 2, 4 and 6.
template <int Type>
inline Pixel GroupPixel(const PngDecoder& d, const uint8_t* s) {
  const bool wide = d.bitDepth == 16;
  const int step = wide ? 2 : 1;
  if constexpr (Type == 0) {
    // The key is compared with the full 16-bit sample, but only the high byte is kept as the
    // colour.
    const uint32_t a = d.hasTransparency && Sample16(s) == d.greyKey ? 0 : 255;
    return {s[0], s[0], s[0], a, s[0]};
  } else if constexpr (Type == 2) {
    const uint8_t* r = s;
    const uint8_t* g = s + step;
    const uint8_t* b = s + 2 * step;
    bool key;
    if (wide) {
      key = Sample16(r) == d.redKey && Sample16(g) == d.greenKey && Sample16(b) == d.blueKey;
    } else {
      key = *r == d.redKey && *g == d.greenKey && *b == d.blueKey;
    }
    const uint32_t a = d.hasTransparency && key ? 0 : 255;
    return {*r, *g, *b, a, *r};
  } else if constexpr (Type == 4) {
    // step skips the low byte of 16-bit samples, so each channel keeps its high byte.
    return {s[0], s[0], s[0], s[step], s[0]};
  } else {
    return {s[0], s[step], s[2 * step], s[3 * step], s[0]};
  }
}

template <int Type, int Format>
void Convert(const PngDecoder& d, uint8_t* out, const uint8_t* src, int32_t x0, int32_t xs, int32_t lastGroup) {
  const int32_t limit = std::min(d.width, d.outputWidth);
  if constexpr (Type == 0 || Type == 3) {
    if (d.bitDepth < 16) {
      const int depth = d.bitDepth;
      // Samples are packed high bits first: at depth 2 a byte holds four, and the first is shifted
      // down by (4 - 1 - 0) * 2 = 6 from bits 7 and 6.
      const int perByte = 8 / depth;
      const uint32_t mask = (1u << depth) - 1;
      int64_t x = x0;
      for (int32_t g = 0; g <= lastGroup; ++g) {
        const uint32_t byte = src[g];
        for (int j = 0; j < perByte; ++j, x += xs) {
          if (x >= limit) continue;  // padding bits at the end of a row
          const uint32_t s = (byte >> ((perByte - 1 - j) * depth)) & mask;
          Put<Format>(out, static_cast<int32_t>(x), PackedPixel<Type>(d, s));
        }
      }
      return;
    }
  }
  if constexpr (Type == 6 && Format == RowFormatRgbaBytes) {
    if (d.bitDepth == 8 && xs == 1) {
      // RGBA at depth 8 without interlacing is already R, G, B, A bytes, so the row is copied
      // whole, cut to the elements below the limit.
      const int64_t count = std::min<int64_t>(int64_t{lastGroup} + 1, int64_t{limit} - x0);
      if (count > 0) std::memcpy(out + int64_t{x0} * 4, src, static_cast<size_t>(count) * 4);
      return;
    }
  }
  if constexpr (Type != 3) {
    const int32_t bpp = d.bytesPerPixel;
    // Groups are bytesPerPixel apart; the loop stops at the last group or at the limit, whichever
    // comes first.
    for (int64_t g = 0, x = x0; g <= lastGroup && x < limit; ++g, x += xs) {
      Put<Format>(out, static_cast<int32_t>(x), GroupPixel<Type>(d, src + g * bpp));
    }
  }
}

template <int Type>
constexpr RowConverter Member(int format) {
  // Maps a run-time row format to the matching instance so that the table below holds plain
  // function pointers; formats 5 and above give nullptr.
  switch (format) {
    case 0: return Convert<Type, 0>;
    case 1: return Convert<Type, 1>;
    case 2: return Convert<Type, 2>;
    case 3: return Convert<Type, 3>;
    case 4: return Convert<Type, 4>;
    default: return nullptr;
  }
}

void PaletteRgb565(const uint8_t (*palette)[3], void* out) {
  for (int i = 0; i < 256; ++i) {
    const uint16_t v = static_cast<uint16_t>((palette[i][0] >> 3) * 2048 + (palette[i][1] >> 2) * 32 + (palette[i][2] >> 3));
    std::memcpy(static_cast<uint8_t*>(out) + i * 2, &v, 2);
  }
}
void PaletteArgb(const uint8_t (*palette)[3], void* out) {
  for (int i = 0; i < 256; ++i) {
    const uint32_t v = 0xFF000000u | uint32_t{palette[i][0]} << 16 | uint32_t{palette[i][1]} << 8 | palette[i][2];
    std::memcpy(static_cast<uint8_t*>(out) + i * 4, &v, 4);
  }
}
void PaletteAbgr(const uint8_t (*palette)[3], void* out) {
  for (int i = 0; i < 256; ++i) {
    // Red goes in the low byte, so on a little-endian machine each entry lies in memory as R, G,
    // B, 255, the layout of RowFormatRgbaBytes.
    const uint32_t v = 0xFF000000u | uint32_t{palette[i][2]} << 16 | uint32_t{palette[i][1]} << 8 | palette[i][0];
    std::memcpy(static_cast<uint8_t*>(out) + i * 4, &v, 4);
  }
}

}  // namespace

// clang-format off
const RowConverter RowConverters[42] = {
    // grey: every format
    Member<0>(0), Member<0>(1), Member<0>(2), Member<0>(3), Member<0>(4), nullptr,
    // colour type 1 does not exist
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // RGB: no one-byte form
    nullptr, Member<2>(1), Member<2>(2), Member<2>(3), Member<2>(4), nullptr,
    // palette
    Member<3>(0), Member<3>(1), Member<3>(2), Member<3>(3), Member<3>(4), nullptr,
    // grey + alpha
    Member<4>(0), Member<4>(1), Member<4>(2), Member<4>(3), Member<4>(4), nullptr,
    // colour type 5 does not exist
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // RGBA: no one-byte form
    nullptr, Member<6>(1), Member<6>(2), Member<6>(3), Member<6>(4), nullptr,
};
// clang-format on

const PaletteConverter PaletteConverters[6] = {nullptr, PaletteRgb565, PaletteArgb, PaletteArgb, PaletteAbgr, nullptr};

}  // namespace voxel
