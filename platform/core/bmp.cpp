#include "platform/core/bmp.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace plat::core {

namespace {

std::uint32_t Le(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Position and width of a channel mask, for scaling its value to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  int bits = 0;
  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits + shift < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  std::uint32_t Get(std::uint32_t v) const {
    if (bits == 0) return 0;
    const std::uint32_t x = (v & mask) >> shift;
    if (bits >= 8) return x >> (bits - 8);
    const std::uint32_t max = (1u << bits) - 1;
    return (x * 255 + max / 2) / max;
  }
};

constexpr std::size_t kMaxFile = std::size_t{1} << 30;

}  // namespace

bool DecodeBmp(const std::uint8_t* d, std::size_t size, BmpPicture& out) {
  if (d == nullptr || size < 26 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint32_t dataOffset = Le(d + 10, 4);
  const std::uint32_t headerSize = Le(d + 14, 4);
  if (headerSize < 12 || headerSize > size - 14) return false;
  long long width, height;
  int planes, bpp;
  std::uint32_t compression = 0, colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  bool hasMasks = false;
  const std::uint8_t* h = d + 14;
  if (headerSize == 12) {  // OS/2 core header
    width = static_cast<std::int16_t>(Le(h + 4, 2));
    height = static_cast<std::int16_t>(Le(h + 6, 2));
    planes = static_cast<int>(Le(h + 8, 2));
    bpp = static_cast<int>(Le(h + 10, 2));
  } else {
    if (headerSize < 40) return false;
    width = static_cast<std::int32_t>(Le(h + 4, 4));
    height = static_cast<std::int32_t>(Le(h + 8, 4));
    planes = static_cast<int>(Le(h + 12, 2));
    bpp = static_cast<int>(Le(h + 14, 2));
    compression = Le(h + 16, 4);
    colorsUsed = Le(h + 32, 4);
    if (compression == 3 || compression == 6) {
      // The masks sit right after the first 40 header bytes, inside a larger
      // header or after a 40-byte one.
      const int count = compression == 6 ? 4 : 3;
      if (54 + 4 * static_cast<std::size_t>(count) > size) return false;
      for (int i = 0; i < count; ++i) masks[i] = Le(d + 54 + 4 * i, 4);
      if (compression == 3 && headerSize >= 56) masks[3] = Le(h + 52, 4);
      hasMasks = true;
    }
  }
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1 || width < 1 || height < 1 || width > kBmpMaxSide || height > kBmpMaxSide) return false;
  if (compression != 0 && compression != 3 && compression != 6) return false;  // no RLE, JPEG or PNG inside
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if ((compression == 3 || compression == 6) && bpp != 16 && bpp != 32) return false;

  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  if (dataOffset > size || pixelBytes > size - dataOffset) return false;

  BmpPicture pic;
  pic.width = static_cast<int>(width);
  pic.height = static_cast<int>(height);
  if (bpp <= 8) {
    const std::size_t entrySize = headerSize == 12 ? 3 : 4;
    std::size_t entries = colorsUsed != 0 ? colorsUsed : (std::size_t{1} << bpp);
    if (entries > 256) return false;
    const std::size_t at = 14 + headerSize;
    if (at > dataOffset || entries * entrySize > dataOffset - at) {
      // Fewer entries than declared fit before the pixels: take those that do.
      entries = at > dataOffset ? 0 : (dataOffset - at) / entrySize;
      if (entries == 0) return false;
    }
    pic.palette.fill(0xFF000000u);
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = d + at + i * entrySize;
      pic.palette[i] = Rgb(e[2], e[1], e[0]);
    }
    pic.indexed = true;
    pic.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  if (bpp == 16 && !hasMasks) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (bpp == 32 && !hasMasks) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  // A real alpha mask only counts when some pixel has a non-zero alpha:
  // many writers leave the byte 0 everywhere.
  bool alphaUsed = false;
  pic.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (long long y = 0; y < height; ++y) {
    const long long fileRow = topDown ? y : height - 1 - y;
    const std::uint8_t* row = d + dataOffset + static_cast<std::size_t>(fileRow) * rowBytes;
    std::uint32_t* dst = pic.pixels.data() + static_cast<std::size_t>(y * width);
    for (long long x = 0; x < width; ++x) {
      std::uint32_t c;
      if (bpp <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp);
        const std::uint8_t byte = row[bit / 8];
        const int index = (byte >> (8 - bpp - static_cast<int>(bit % 8))) & ((1 << bpp) - 1);
        pic.indices[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
        c = pic.palette[static_cast<std::size_t>(index)];
      } else if (bpp == 24) {
        const std::uint8_t* p = row + x * 3;
        c = Rgb(p[2], p[1], p[0]);
      } else {
        const std::uint32_t v = Le(row + x * (bpp / 8), bpp / 8);
        const std::uint32_t a = alpha.Get(v);
        alphaUsed = alphaUsed || (alpha.bits != 0 && a != 0);
        c = a << 24 | red.Get(v) << 16 | green.Get(v) << 8 | blue.Get(v);
      }
      dst[x] = c;
    }
  }
  if (bpp >= 16 && !alphaUsed)
    for (std::uint32_t& c : pic.pixels) c |= 0xFF000000u;
  out = std::move(pic);
  return true;
}

std::vector<std::uint8_t> EncodeBmp(const Surface& s, const Palette& palette) {
  std::vector<std::uint8_t> out;
  if (!s.Valid() || (s.bpp != 1 && s.bpp != 4)) return out;
  const int bpp = s.bpp == 1 ? 8 : 24;
  const std::size_t paletteBytes = bpp == 8 ? 1024 : 0;
  const std::size_t rowBytes = ((static_cast<std::size_t>(s.width) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
  const std::size_t offset = 14 + 40 + paletteBytes;
  const std::size_t total = offset + rowBytes * static_cast<std::size_t>(s.height);
  out.assign(total, 0);
  auto put = [&](std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, static_cast<std::uint32_t>(total), 4);
  put(10, static_cast<std::uint32_t>(offset), 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(s.width), 4);
  put(22, static_cast<std::uint32_t>(s.height), 4);
  put(26, 1, 2);
  put(28, static_cast<std::uint32_t>(bpp), 2);
  put(34, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(s.height)), 4);
  put(38, 2835, 4);  // 72 dpi
  put(42, 2835, 4);
  if (bpp == 8) {
    put(46, 256, 4);
    for (int i = 0; i < 256; ++i) put(54 + 4 * static_cast<std::size_t>(i), palette[static_cast<std::size_t>(i)] & 0xFFFFFF, 4);
  }
  for (int y = 0; y < s.height; ++y) {
    std::uint8_t* row = out.data() + offset + static_cast<std::size_t>(s.height - 1 - y) * rowBytes;
    const std::uint8_t* src = s.Row(y);
    if (bpp == 8) {
      std::memcpy(row, src, static_cast<std::size_t>(s.width));
    } else {
      const auto* p = reinterpret_cast<const std::uint32_t*>(src);
      for (int x = 0; x < s.width; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(p[x]);
        row[3 * x + 1] = static_cast<std::uint8_t>(p[x] >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(p[x] >> 16);
      }
    }
  }
  return out;
}

bool LoadBmpInto(const std::string& path, const Surface& target, const Palette& palette) {
  if (!target.Valid() || (target.bpp != 1 && target.bpp != 4)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::vector<std::uint8_t> data;
  std::uint8_t buf[65536];
  std::size_t n;
  bool tooBig = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (data.size() + n > kMaxFile) {
      tooBig = true;
      break;
    }
    data.insert(data.end(), buf, buf + n);
  }
  std::fclose(f);
  BmpPicture pic;
  if (tooBig || !DecodeBmp(data.data(), data.size(), pic)) return false;
  const int w = std::min(pic.width, target.width), h = std::min(pic.height, target.height);
  for (int y = 0; y < h; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width);
    if (target.bpp == 4) {
      std::memcpy(target.Row32(y), pic.pixels.data() + at, static_cast<std::size_t>(w) * 4);
    } else {
      std::uint8_t* row = target.Row(y);
      for (int x = 0; x < w; ++x)
        row[x] = pic.indexed ? pic.indices[at + static_cast<std::size_t>(x)]
                             : static_cast<std::uint8_t>(NearestEntry(palette, 256, pic.pixels[at + static_cast<std::size_t>(x)]));
    }
  }
  return true;
}

SaveResult SaveBmp(const std::string& path, const Surface& s, const Palette& palette) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(s, palette);
  if (bytes.empty()) return {EINVAL, "there is no picture to save"};
  return SaveFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace plat::core
