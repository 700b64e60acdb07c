/*
 * Decodes BMP bytes into a top-down 0xAARRGGBB picture, plus indices and the file's palette for
 * 1-, 4- and 8-bit files, encodes 8- and 32-bit surfaces as BMP files, and loads or saves them by
 * path. ParseHeader is the one gate: DecodeBmp calls it on a whole buffer, and LoadInto calls it
 * on just the first kHeaderBytes so it can size the read before reading any pixels. Channel turns
 * each bitfield mask into a shift and width so 16- and 32-bit pixels scale to 8 bits a channel.
 * LoadInto closes the file before decoding, then copies the picture into the target clipped to its
 * size, so a refused file leaves the target untouched.
 */
#include "platform/core/bmp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/open_input.h"
#include "platform/core/trace_load.h"

namespace plat::core {

namespace {

// Little-endian value of the `n` bytes at `p`, built from the last byte down: bytes 0x34, 0x12
// with n = 2 give 0x1234.
std::uint32_t Le(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Position and width of a channel mask, for scaling its value to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  // Number of zero bits below the mask's lowest set bit.
  int shift = 0;
  // Length of the run of set bits from `shift` upward; bits above a gap in the mask are ignored.
  int bits = 0;
  explicit Channel(std::uint32_t m) : mask(m) {
    // A zero mask keeps bits at 0, so Get returns 0; the loop below would never end on it.
    if (m == 0) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits + shift < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  // Channels of 8 bits or more keep their top 8 bits. Narrower ones are rescaled with rounding: a
  // 5-bit value of 31 gives (31*255+15)/31 = 255, and 16 gives 4095/31 = 132.
  std::uint32_t Get(std::uint32_t v) const {
    if (bits == 0) return 0;
    const std::uint32_t x = (v & mask) >> shift;
    if (bits >= 8) return x >> (bits - 8);
    const std::uint32_t max = (1u << bits) - 1;
    return (x * 255 + max / 2) / max;
  }
};

// Files past this are not read (a BMP of the largest picture we take is just
// under it).
constexpr std::size_t kMaxFile = std::size_t{1} << 30;

// What the header says, checked against what the file holds and against
// what we read.
struct BmpHeader {
  long long width = 0;
  long long height = 0;
  bool topDown = false;
  int bpp = 0;
  std::uint32_t headerSize = 0;
  std::uint32_t dataOffset = 0;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[4] = {0, 0, 0, 0};
  bool hasMasks = false;
  // Each file row is padded to a multiple of 4 bytes.
  std::size_t rowBytes = 0;
  std::size_t pixelBytes = 0;
};

// The header's bytes lie within the first kHeaderBytes of a file: the 14-byte
// file header, the first 40 (OS/2: 12) of the info header, and the channel
// masks, inside a larger header or right after a 40-byte one.
constexpr std::size_t kHeaderBytes = 14 + 56;

// `d` holds the first `have` bytes of a file of `fileSize` bytes. False, and
// why, for a file that is not a BMP we read or cannot hold what it states, or
// a picture past the picture limit.
bool ParseHeader(const std::uint8_t* d, std::size_t have, std::size_t fileSize, BmpHeader& out, std::string& why) {
  // 26 bytes is the 14-byte file header plus the 12-byte OS/2 header, the least that ParseHeader
  // reads before the size checks below.
  if (have < 26 || d[0] != 'B' || d[1] != 'M') {
    why = have >= 2 && d[0] == 'B' && d[1] == 'M' ? "damaged (cut short)" : "not a BMP picture";
    return false;
  }
  why = "damaged (its header does not fit the file)";
  BmpHeader h;
  h.dataOffset = Le(d + 10, 4);
  h.headerSize = Le(d + 14, 4);
  // `fileSize` is at least `have`, so at least 26 here, and the subtraction cannot wrap.
  if (h.headerSize < 12 || h.headerSize > fileSize - 14) return false;
  int planes;
  const std::uint8_t* info = d + 14;
  // The OS/2 header holds 16-bit signed sizes and no compression, colour count or masks, which
  // keep their zero defaults.
  if (h.headerSize == 12) {  // OS/2 core header
    h.width = static_cast<std::int16_t>(Le(info + 4, 2));
    h.height = static_cast<std::int16_t>(Le(info + 6, 2));
    planes = static_cast<int>(Le(info + 8, 2));
    h.bpp = static_cast<int>(Le(info + 10, 2));
  } else {
    if (h.headerSize < 40 || have < 54) return false;
    h.width = static_cast<std::int32_t>(Le(info + 4, 4));
    h.height = static_cast<std::int32_t>(Le(info + 8, 4));
    planes = static_cast<int>(Le(info + 12, 2));
    h.bpp = static_cast<int>(Le(info + 14, 2));
    h.compression = Le(info + 16, 4);
    h.colorsUsed = Le(info + 32, 4);
    // Bitfield masks sit at offset 54, right after a 40-byte info header or at the same place
    // inside a larger one. Compression 6 carries four masks, compression 3 carries three.
    if (h.compression == 3 || h.compression == 6) {
      const int count = h.compression == 6 ? 4 : 3;
      if (54 + 4 * static_cast<std::size_t>(count) > std::min(have, fileSize)) return false;
      for (int i = 0; i < count; ++i) h.masks[i] = Le(d + 54 + 4 * i, 4);
      // A header of 56 bytes or more also holds an alpha mask for compression 3.
      if (h.compression == 3 && h.headerSize >= 56) h.masks[3] = Le(info + 52, 4);
      h.hasMasks = true;
    }
  }
  // A negative height marks rows stored top row first; otherwise the last row comes first.
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  why = "damaged (its header states no picture we read)";
  if (planes != 1 || h.width < 1 || h.height < 1) return false;
  if (h.compression != 0 && h.compression != 3 && h.compression != 6) {
    why = "a compressed BMP, which we do not read";  // RLE, or JPEG or PNG inside
    return false;
  }
  if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) return false;
  if ((h.compression == 3 || h.compression == 6) && h.bpp != 16 && h.bpp != 32) return false;
  if (h.width > kBmpMaxSide || h.height > kBmpMaxSide || !PictureFits(h.width, h.height, 4)) {
    why = "too large (" + std::to_string(h.width) + "x" + std::to_string(h.height) + " pixels)";
    return false;
  }
  // Example: width 3 at 24 bpp is 72 bits, (72 + 31) / 32 = 3 words, so 12 bytes a row.
  h.rowBytes = ((static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.bpp) + 31) / 32) * 4;
  h.pixelBytes = h.rowBytes * static_cast<std::size_t>(h.height);
  // Checked as a subtraction so that a large offset plus the pixel size cannot overflow.
  if (h.dataOffset > fileSize || h.pixelBytes > fileSize - h.dataOffset) {
    why = "damaged (shorter than the picture it states)";
    return false;
  }
  out = h;
  why.clear();
  return true;
}

}  // namespace

bool DecodeBmp(const std::uint8_t* d, std::size_t size, BmpPicture& out, std::string* why) {
  std::string reason;
  BmpHeader h;
  const bool parsed = d != nullptr && ParseHeader(d, size, size, h, reason);
  if (why != nullptr) *why = parsed ? "" : d == nullptr ? "not a BMP picture" : reason;
  if (!parsed) return false;
  const long long width = h.width, height = h.height;
  const int bpp = h.bpp;
  std::uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};

  BmpPicture pic;
  pic.width = static_cast<int>(width);
  pic.height = static_cast<int>(height);
  if (bpp <= 8) {
    const std::size_t entrySize = h.headerSize == 12 ? 3 : 4;
    // A colour count of 0 means the full 2^bpp entries.
    std::size_t entries = h.colorsUsed != 0 ? h.colorsUsed : (std::size_t{1} << bpp);
    if (entries > 256) {
      if (why != nullptr) *why = "damaged (more than 256 colours)";
      return false;
    }
    // The colour table follows the info header, 3 bytes an entry (B, G, R) for OS/2 and 4
    // otherwise.
    const std::size_t at = 14 + h.headerSize;
    if (at > h.dataOffset || entries * entrySize > h.dataOffset - at) {
      // Fewer entries than declared fit before the pixels: take those that do.
      entries = at > h.dataOffset ? 0 : (h.dataOffset - at) / entrySize;
      if (entries == 0) {
        if (why != nullptr) *why = "damaged (no room for its colours)";
        return false;
      }
    }
    // Indices past the entries read stay opaque black.
    pic.palette.fill(0xFF000000u);
    for (std::size_t i = 0; i < entries; ++i) {
      const std::uint8_t* e = d + at + i * entrySize;
      pic.palette[i] = Rgb(e[2], e[1], e[0]);
    }
    pic.indexed = true;
    pic.indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  }
  // Without masks, 16-bit pixels are 5-5-5 and 32-bit pixels are 8-8-8. The alpha mask stays 0, so
  // such pixels end up opaque.
  if (bpp == 16 && !h.hasMasks) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  if (bpp == 32 && !h.hasMasks) {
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
    // With the default bottom-up order, output row 0 reads the file's last row.
    const long long fileRow = h.topDown ? y : height - 1 - y;
    const std::uint8_t* row = d + h.dataOffset + static_cast<std::size_t>(fileRow) * h.rowBytes;
    std::uint32_t* dst = pic.pixels.data() + static_cast<std::size_t>(y * width);
    for (long long x = 0; x < width; ++x) {
      std::uint32_t c;
      if (bpp <= 8) {
        const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp);
        const std::uint8_t byte = row[bit / 8];
        // Pixels are packed from the high bits down: at 4 bpp, x = 0 is the high nibble (shift 4)
        // and x = 1 the low one (shift 0).
        const int index = (byte >> (8 - bpp - static_cast<int>(bit % 8))) & ((1 << bpp) - 1);
        pic.indices[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
        c = pic.palette[static_cast<std::size_t>(index)];
      } else if (bpp == 24) {
        const std::uint8_t* p = row + x * 3;
        c = Rgb(p[2], p[1], p[0]);
      } else {
        // Only 16- or 32-bit pixels reach here, read as 2 or 4 little-endian bytes.
        const std::uint32_t v = Le(row + x * (bpp / 8), bpp / 8);
        const std::uint32_t a = alpha.Get(v);
        alphaUsed = alphaUsed || (alpha.bits != 0 && a != 0);
        c = a << 24 | red.Get(v) << 16 | green.Get(v) << 8 | blue.Get(v);
      }
      dst[x] = c;
    }
  }
  // No non-zero alpha was seen, so all pixels are made opaque, 24-bit ones included.
  if (bpp >= 16 && !alphaUsed)
    for (std::uint32_t& c : pic.pixels) c |= 0xFF000000u;
  out = std::move(pic);
  return true;
}

// Empty result for an invalid surface or one that is neither 1 nor 4 bytes a pixel. Rows are
// written bottom-up, with padding left at zero.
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
  // Offsets 2 and 10 hold the file size and where the pixels start. The 40-byte info header
  // follows, with a positive height, which means bottom-up rows.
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
    // Each 0x00RRGGBB entry, written little-endian, gives the file's B, G, R, 0 order.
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
        // B, G, R from 0xAARRGGBB; alpha is dropped.
        row[3 * x] = static_cast<std::uint8_t>(p[x]);
        row[3 * x + 1] = static_cast<std::uint8_t>(p[x] >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(p[x] >> 16);
      }
    }
  }
  return out;
}

namespace {

// Only the bytes the picture needs are read, once its header has been read
// and checked: a file that states more than it holds, or a picture past the
// limit, costs no more than its header.
bool LoadInto(const std::string& path, const Surface& target, const Palette& palette, std::string& why) {
  if (!target.Valid() || (target.bpp != 1 && target.bpp != 4)) {
    why = "no picture to load it into";
    return false;
  }
  why = FileProblem(path);
  if (!why.empty()) return false;
  std::vector<std::uint8_t> data;
  BmpPicture pic;
  {
    // unique_ptr calls fclose only for a non-null file, so a failed open closes nothing.
    std::unique_ptr<FILE, int (*)(FILE*)> f(OpenInputFile(path), std::fclose);
    struct stat st;
    if (f == nullptr || ::fstat(::fileno(f.get()), &st) != 0) {
      why = std::strerror(errno);
      return false;
    }
    const auto fileSize = static_cast<std::size_t>(st.st_size);
    std::uint8_t head[kHeaderBytes];
    // Up to kHeaderBytes, fewer for a smaller file; ParseHeader checks what `have` covers.
    const std::size_t have = std::fread(head, 1, std::min(fileSize, sizeof head), f.get());
    BmpHeader h;
    if (!ParseHeader(head, have, fileSize, h, why)) return false;
    // ParseHeader has already bounded both ends by the file's size, so this is at most the file's
    // length. A short read then means the file changed under us.
    const std::size_t needed = std::max({h.dataOffset + h.pixelBytes, 14 + std::size_t{h.headerSize}, have});
    if (needed > kMaxFile) {
      why = "too large (" + std::to_string(needed) + " bytes)";
      return false;
    }
    data.resize(needed);
    std::memcpy(data.data(), head, have);
    if (std::fread(data.data() + have, 1, needed - have, f.get()) != needed - have) {
      why = "damaged (cut short)";
      return false;
    }
  }
  if (!DecodeBmp(data.data(), data.size(), pic, &why)) return false;
  // The file's bytes are freed before the conversion, leaving only the decoded picture.
  data = {};
  // Clipped to the target; rows and columns past the picture are not touched.
  const int w = std::min(pic.width, target.width), h = std::min(pic.height, target.height);
  NearestMatcher nearest(palette, 256);
  for (int y = 0; y < h; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(pic.width);
    if (target.bpp == 4) {
      std::memcpy(target.Row32(y), pic.pixels.data() + at, static_cast<std::size_t>(w) * 4);
    } else {
      std::uint8_t* row = target.Row(y);
      for (int x = 0; x < w; ++x)
        row[x] = pic.indexed ? pic.indices[at + static_cast<std::size_t>(x)]
                             : static_cast<std::uint8_t>(nearest(pic.pixels[at + static_cast<std::size_t>(x)]));
    }
  }
  return true;
}

}  // namespace

bool LoadBmpInto(const std::string& path, const Surface& target, const Palette& palette) {
  std::string why;
  if (LoadInto(path, target, palette, why)) return true;
  ReportLoadFailure("picture", path, why);
  return false;
}

SaveResult SaveBmp(const std::string& path, const Surface& s, const Palette& palette) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(s, palette);
  // EncodeBmp returns an empty vector only for a surface it refuses, so nothing is written then.
  if (bytes.empty()) return {EINVAL, "there is no picture to save"};
  return SaveFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace plat::core
