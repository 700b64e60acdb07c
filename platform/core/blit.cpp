#include "platform/core/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/draw.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace plat::core {

namespace {

inline bool IsMask(std::uint32_t p) { return (p & 0x00FFFFFFu) == 0x00FF00FFu; }

#if defined(__SSE2__)
__m128i Load16(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
__m128i Load8(const std::uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
void Store16(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
void Store8(std::uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

// The source's bytes, but the destination's where the source holds the key.
inline __m128i Keyed(__m128i s, __m128i d, __m128i key) {
  return _mm_xor_si128(s, _mm_and_si128(_mm_xor_si128(d, s), _mm_cmpeq_epi8(s, key)));
}
#endif

// Source pixels other than `key` onto the destination. Rows that do not
// overlap go 16 pixels at a time, four blocks a turn, every block blended:
// a branch on a block's pixels mispredicts on pictures of mixed runs, and
// skipping wholly keyed blocks did not pay for its test even on sprites.
// Rows of 8 to 15 pixels go as two overlapping halves; a longer row that is
// not whole blocks ends with a block overlapping the one before, worked out
// before any store of the row so that its loads never wait on those stores.
inline void KeyedRow8(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key, bool apart) {
#if defined(__SSE2__)
  if (apart && n >= 8) {
    const __m128i k = _mm_set1_epi8(static_cast<char>(key));
    if (n < 16) {
      const __m128i head = Keyed(Load8(s), Load8(d), k), tail = Keyed(Load8(s + n - 8), Load8(d + n - 8), k);
      Store8(d, head);
      Store8(d + n - 8, tail);
      return;
    }
    const bool ragged = n % 16 != 0;
    const __m128i tail = ragged ? Keyed(Load16(s + n - 16), Load16(d + n - 16), k) : k;
    int i = 0;
    for (; i + 64 <= n; i += 64)
      for (int j = i; j < i + 64; j += 16) Store16(d + j, Keyed(Load16(s + j), Load16(d + j), k));
    for (; i + 16 <= n; i += 16) Store16(d + i, Keyed(Load16(s + i), Load16(d + i), k));
    if (ragged) Store16(d + n - 16, tail);
    return;
  }
#endif
  for (int i = 0; i < n; ++i) d[i] = s[i] == key ? d[i] : s[i];
}

bool Apart(const std::uint8_t* d, const std::uint8_t* s, int n) {
  const auto dAt = reinterpret_cast<std::uintptr_t>(d), sAt = reinterpret_cast<std::uintptr_t>(s);
  const auto bytes = static_cast<std::uintptr_t>(n);
  return dAt + bytes <= sAt || sAt + bytes <= dAt;
}

// The index an 8-bit blit leaves alone, or -1 when it is not a keyed one.
int KeyOf8(const BlitParams& p) {
  switch (p.op) {
    case BlitOp::SkipMask: return 0;
    case BlitOp::SkipIndex:
    case BlitOp::AlphaBlend: return p.transparentIndex;
    default: return -1;
  }
}

// One row of `n` pixels from `s` onto `d` (same depth), by the operation.
void Row8(std::uint8_t* d, const std::uint8_t* s, int n, const BlitParams& p) {
  switch (p.op) {
    case BlitOp::Copy:
      std::memmove(d, s, static_cast<size_t>(n));
      return;
    case BlitOp::SkipMask:
    case BlitOp::SkipIndex:
    case BlitOp::AlphaBlend: {
      const int t = p.op == BlitOp::SkipMask ? 0 : p.transparentIndex;
      if (t < 0) {
        std::memmove(d, s, static_cast<size_t>(n));
        return;
      }
      KeyedRow8(d, s, n, static_cast<std::uint8_t>(t), Apart(d, s, n));
      return;
    }
    case BlitOp::Xor:
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      return;
    case BlitOp::Custom:
      for (int i = 0; i < n; ++i) d[i] = static_cast<std::uint8_t>(p.callback(s[i], d[i], p.param));
      return;
  }
}

#if defined(__SSE2__)
// Two pixels (as 16-bit lanes B,G,R,A per pixel) blended source-over, with
// the exact rounding of BlendOver: each lane Div255(s*a + d*(255-a)), the
// source alpha lane taken as 255 so the alpha comes out a + Div255(dA*(255-a)).
// Div255(x) is (x + 128) * 257 >> 16 for every x up to 255 * 255.
inline __m128i BlendPair(__m128i s16, __m128i d16) {
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i c255 = _mm_set1_epi16(255);
  __m128i a = _mm_shufflelo_epi16(s16, 0xFF);
  a = _mm_shufflehi_epi16(a, 0xFF);
  const __m128i na = _mm_sub_epi16(c255, a);
  const __m128i src = _mm_or_si128(_mm_andnot_si128(alphaLanes, s16), _mm_and_si128(alphaLanes, c255));
  const __m128i x = _mm_add_epi16(_mm_mullo_epi16(src, a), _mm_mullo_epi16(d16, na));
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Four pixels at a time; runs of fully opaque or fully clear pixels take
// the short ways.
void BlendRowSse2(std::uint32_t* d, const std::uint32_t* s, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_and_si128(sv, alphaMask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = BlendPair(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    const __m128i hi = BlendPair(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
  for (; i < n; ++i) d[i] = BlendOver(s[i], d[i]);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define PLAT_BLEND_AVX2 1
// BlendPair for four pixels, on processors that have AVX2.
__attribute__((target("avx2"))) inline __m256i BlendQuad(__m256i s16, __m256i d16) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i c255 = _mm256_set1_epi16(255);
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i src = _mm256_blendv_epi8(s16, c255, alphaLanes);
  const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(src, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a)));
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// BlendRowSse2 eight pixels at a time.
__attribute__((target("avx2"))) void BlendRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    const __m256i alpha = _mm256_and_si256(sv, alphaMask);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaMask)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
      continue;
    }
    if (_mm256_testz_si256(alpha, alpha)) continue;
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
    const __m256i lo = BlendQuad(_mm256_unpacklo_epi8(sv, zero), _mm256_unpacklo_epi8(dv, zero));
    const __m256i hi = BlendQuad(_mm256_unpackhi_epi8(sv, zero), _mm256_unpackhi_epi8(dv, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
  }
  // Clean upper halves: SSE code after this (ours, SDL's, the C library's)
  // would otherwise run at a fraction of its speed.
  _mm256_zeroupper();
  BlendRowSse2(d + i, s + i, n - i);
}
#endif

void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
#if defined(PLAT_BLEND_AVX2)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    BlendRowAvx2(d, s, n);
    return;
  }
#endif
  BlendRowSse2(d, s, n);
}
#else
void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
  for (int i = 0; i < n; ++i) {
    const std::uint32_t a = s[i] >> 24;
    if (a == 255)
      d[i] = s[i];
    else if (a != 0)
      d[i] = BlendOver(s[i], d[i]);
  }
}
#endif

void Row32(std::uint32_t* d, const std::uint32_t* s, int n, const BlitParams& p) {
  switch (p.op) {
    case BlitOp::Copy:
      std::memmove(d, s, static_cast<size_t>(n) * 4);
      return;
    case BlitOp::SkipMask:
      for (int i = 0; i < n; ++i)
        if (!IsMask(s[i])) d[i] = s[i];
      return;
    case BlitOp::SkipIndex:
      for (int i = 0; i < n; ++i)
        if (static_cast<int>(s[i]) != p.transparentIndex) d[i] = s[i];
      return;
    case BlitOp::Xor:
      for (int i = 0; i < n; ++i) d[i] ^= s[i];
      return;
    case BlitOp::AlphaBlend:
      BlendRow(d, s, n);
      return;
    case BlitOp::Custom:
      for (int i = 0; i < n; ++i) d[i] = p.callback(s[i], d[i], p.param);
      return;
  }
}

void Row16(std::uint8_t* d, const std::uint8_t* s, int n, const BlitParams& p) {
  for (int i = 0; i < n; ++i) {
    std::uint16_t sv, dv;
    std::memcpy(&sv, s + 2 * i, 2);
    std::memcpy(&dv, d + 2 * i, 2);
    switch (p.op) {
      case BlitOp::Copy: dv = sv; break;
      case BlitOp::Xor: dv ^= sv; break;
      case BlitOp::Custom: dv = static_cast<std::uint16_t>(p.callback(sv, dv, p.param)); break;
      default:
        if (sv != (p.op == BlitOp::SkipMask ? 0 : p.transparentIndex)) dv = sv;
    }
    std::memcpy(d + 2 * i, &dv, 2);
  }
}

bool Usable(const Surface& dst, const Surface& src, const BlitParams& p) {
  if (!dst.Valid() || !src.Valid() || dst.bpp != src.bpp) return false;
  return p.op != BlitOp::Custom || p.callback != nullptr;
}

}  // namespace

Rect ClampToSource(const Surface& src, Rect r) {
  auto clamp = [](int v, int hi) { return std::clamp(v, 0, hi); };
  Rect c{clamp(std::min(r.x1, r.x2), src.width - 1), clamp(std::min(r.y1, r.y2), src.height - 1),
         clamp(std::max(r.x1, r.x2), src.width - 1), clamp(std::max(r.y1, r.y2), src.height - 1)};
  return c;
}

void Blit(const Surface& dst, const Surface& src, Rect srcRect, int x, int y, const BlitParams& params) {
  if (!Usable(dst, src, params)) return;
  const Rect r = ClampToSource(src, srcRect);
  int sx = r.x1, sy = r.y1;
  int w = r.x2 - r.x1 + 1, h = r.y2 - r.y1 + 1;
  long long dx = x, dy = y;
  // Clip on the four destination edges.
  if (dx < 0) {
    if (-dx >= w) return;
    sx += static_cast<int>(-dx);
    w -= static_cast<int>(-dx);
    dx = 0;
  }
  if (dy < 0) {
    if (-dy >= h) return;
    sy += static_cast<int>(-dy);
    h -= static_cast<int>(-dy);
    dy = 0;
  }
  if (dx >= dst.width || dy >= dst.height) return;
  w = static_cast<int>(std::min<long long>(w, dst.width - dx));
  h = static_cast<int>(std::min<long long>(h, dst.height - dy));
  // Keyed 8-bit pictures (tiles, glyphs) are the common case: one loop.
  const int key = dst.bpp == 1 ? KeyOf8(params) : -1;
  if (key >= 0 && src.pixels != dst.pixels) {
    // Rows found from locals: a byte store could be the surfaces' own fields
    // as far as the compiler knows, so it would read them again each row.
    std::uint8_t* const d = dst.Row(static_cast<int>(dy)) + dx;
    const std::uint8_t* const s = src.Row(sy) + sx;
    const std::ptrdiff_t dPitch = dst.pitch, sPitch = src.pitch;
    for (int k = 0; k < h; ++k) KeyedRow8(d + k * dPitch, s + k * sPitch, w, static_cast<std::uint8_t>(key), true);
    return;
  }
  // Copying a picture onto itself with overlap: take rows in the safe order.
  const bool upward = src.pixels == dst.pixels && dy > sy;
  for (int k = 0; k < h; ++k) {
    const int row = upward ? h - 1 - k : k;
    std::uint8_t* d = dst.Row(static_cast<int>(dy) + row) + dx * dst.bpp;
    const std::uint8_t* s = src.Row(sy + row) + static_cast<ptrdiff_t>(sx) * src.bpp;
    if (dst.bpp == 1)
      Row8(d, s, w, params);
    else if (dst.bpp == 4)
      Row32(reinterpret_cast<std::uint32_t*>(d), reinterpret_cast<const std::uint32_t*>(s), w, params);
    else
      Row16(d, s, w, params);
  }
}

void StretchBlit(const Surface& dst, const Surface& src, Rect srcRect, int x1, int y1, int x2, int y2,
                 const BlitParams& params) {
  if (!Usable(dst, src, params)) return;
  const Rect r = ClampToSource(src, srcRect);
  const long long sw = r.x2 - r.x1 + 1, sh = r.y2 - r.y1 + 1;
  const long long dw = std::llabs(static_cast<long long>(x2) - x1) + 1;
  const long long dh = std::llabs(static_cast<long long>(y2) - y1) + 1;
  const int stepX = x2 >= x1 ? 1 : -1, stepY = y2 >= y1 ? 1 : -1;
  // Destination columns on the surface, each with its source column.
  std::vector<int> dstCols, srcCols;
  // Only the part of the span that lies on the surface.
  const long long iFrom = std::max(0LL, stepX > 0 ? -static_cast<long long>(x1) : x1 - (dst.width - 1LL));
  const long long iTo = std::min(dw - 1, stepX > 0 ? dst.width - 1LL - x1 : static_cast<long long>(x1));
  for (long long i = iFrom; i <= iTo; ++i) {
    dstCols.push_back(static_cast<int>(x1 + stepX * i));
    srcCols.push_back(r.x1 + static_cast<int>(((2 * i + 1) * sw) / (2 * dw)));
  }
  if (dstCols.empty()) return;
  // Work in runs of increasing destination x so each row is one call per pixel group.
  std::vector<std::uint8_t> line(static_cast<size_t>(dstCols.size()) * static_cast<size_t>(src.bpp));
  const int n = static_cast<int>(dstCols.size());
  const bool forward = stepX > 0;
  const long long jFrom = std::max(0LL, stepY > 0 ? -static_cast<long long>(y1) : y1 - (dst.height - 1LL));
  const long long jTo = std::min(dh - 1, stepY > 0 ? dst.height - 1LL - y1 : static_cast<long long>(y1));
  for (long long j = jFrom; j <= jTo; ++j) {
    const long long dy = y1 + stepY * j;
    const int sy = r.y1 + static_cast<int>(((2 * j + 1) * sh) / (2 * dh));
    const std::uint8_t* srow = src.Row(sy);
    // Gather the scaled source row in destination order (left to right).
    for (int k = 0; k < n; ++k) {
      const int idx = forward ? k : n - 1 - k;
      std::memcpy(line.data() + static_cast<size_t>(k) * static_cast<size_t>(src.bpp),
                  srow + static_cast<ptrdiff_t>(srcCols[static_cast<size_t>(idx)]) * src.bpp,
                  static_cast<size_t>(src.bpp));
    }
    const int left = forward ? dstCols.front() : dstCols.back();
    std::uint8_t* d = dst.Row(static_cast<int>(dy)) + static_cast<ptrdiff_t>(left) * dst.bpp;
    if (dst.bpp == 1)
      Row8(d, line.data(), n, params);
    else if (dst.bpp == 4)
      Row32(reinterpret_cast<std::uint32_t*>(d), reinterpret_cast<const std::uint32_t*>(line.data()), n, params);
    else
      Row16(d, line.data(), n, params);
  }
}

}  // namespace plat::core
