// The pixel rules of the blit: copy, the two blends, shade and the two
// colour effects. Each takes the source and destination pixel (0xAARRGGBB)
// and gives the new destination pixel; the mask colour is skipped before.
#pragma once

#include <cstdint>

namespace dravnoth::gfx {

inline bool IsMaskColor(std::uint32_t s) { return (s & 0x00FFFFFFu) == 0x00FF00FFu; }

// Exact n / t by one multiply while n * t < 2^40 (n < 2^24 with t <= 2^16,
// or n < 2^17 with t <= 100000): with m = ceil(2^40 / t) the error
// m * t - 2^40 stays below t, so n times it stays below 2^40 and never
// reaches the next integer.
struct Divider {
  std::uint64_t magic = 0;
  static Divider For(std::uint32_t t) { return Divider{((std::uint64_t{1} << 40) + t - 1) / t}; }
  std::uint32_t operator()(std::uint32_t n) const { return static_cast<std::uint32_t>((n * magic) >> 40); }
};

inline std::uint32_t Red(std::uint32_t c) { return (c >> 16) & 0xFFu; }
inline std::uint32_t Green(std::uint32_t c) { return (c >> 8) & 0xFFu; }
inline std::uint32_t Blue(std::uint32_t c) { return c & 0xFFu; }
inline std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

struct CopyRule {
  std::uint32_t operator()(std::uint32_t s, std::uint32_t) const { return s; }
};

// The destination darkened by (256 - alpha) / 256; red and blue in one
// product, green in another.
struct ShadeRule {
  std::uint32_t keep;  // 256 - alpha
  std::uint32_t operator()(std::uint32_t, std::uint32_t d) const {
    const std::uint32_t rb = (((d & 0x00FF00FFu) * keep) >> 8) & 0x00FF00FFu;
    const std::uint32_t g = (((d & 0x0000FF00u) * keep) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
  }
};

// Weights of the two colour effects: a channel c goes to
// (B c + A target) / (A + B) with A = 256 alpha and B = 255 (256 - alpha).
struct EffectWeights {
  std::uint32_t a, b;
  Divider byTotal;
  explicit EffectWeights(std::uint32_t alpha)
      : a(256 * alpha), b(255 * (256 - alpha)), byTotal(Divider::For(256 * alpha + 255 * (256 - alpha))) {}
  std::uint32_t Pull(std::uint32_t c, std::uint32_t target) const { return byTotal(b * c + a * target); }
};

struct RedEffectRule {
  EffectWeights w;
  std::uint32_t operator()(std::uint32_t s, std::uint32_t) const {
    const std::uint32_t r = Red(s);
    return 0xFF000000u | Rgb(w.Pull(r, r / 3), Green(s), Blue(s));
  }
};

struct GreenBlueEffectRule {
  EffectWeights w;
  std::uint32_t operator()(std::uint32_t s, std::uint32_t) const {
    const std::uint32_t g = Green(s), b = Blue(s);
    return 0xFF000000u | Rgb(Red(s), w.Pull(g, g / 2), w.Pull(b, b / 4));
  }
};

// Alpha blend by the destination's own alpha: a transparent destination
// takes the source whole, an opaque one mixes by alpha / 256, anything
// between is weighted by both alphas.
struct BlendRule {
  using Dividers = Divider[256];  // one per destination alpha, filled on first use
  std::uint32_t alpha;
  std::uint32_t keep;  // 256 - alpha
  Divider* byTotal;    // the caller's table, so that the rule itself is small to copy

  BlendRule(std::uint32_t a, Dividers& table) : alpha(a), keep(256 - a), byTotal(table) {}

  std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const {
    const std::uint32_t da = d >> 24;
    if (da == 0) return s;
    if (da == 255) {
      const std::uint32_t rb = (((d & 0x00FF00FFu) * keep + (s & 0x00FF00FFu) * alpha) >> 8) & 0x00FF00FFu;
      const std::uint32_t g = (((d & 0x0000FF00u) * keep + (s & 0x0000FF00u) * alpha) >> 8) & 0x0000FF00u;
      return 0xFF000000u | rb | g;
    }
    const std::uint32_t a = 256 * alpha;
    const std::uint32_t b = da * keep;
    const std::uint32_t t = a + b;
    Divider& div = byTotal[da];
    if (div.magic == 0) div = Divider::For(t);
    return (t >> 8) << 24 | Rgb(div(b * Red(d) + a * Red(s)), div(b * Green(d) + a * Green(s)),
                                div(b * Blue(d) + a * Blue(s)));
  }
};

}  // namespace dravnoth::gfx
