// TGA files for FreeImage's reader: the layout checked against the file, and
// the part of the file (or an uncompressed copy of it) that the reader gets.
#include "dravnoth/gfxtga.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "dravnoth/gfxbytes.h"

namespace dravnoth::gfx {
namespace {

constexpr std::uint64_t kHeader = 18;
constexpr std::string_view kSignature("TRUEVISION-XFILE.\0", 18);
// The extension and developer area offsets, then the signature.
constexpr std::uint64_t kFooter = 8 + kSignature.size();
constexpr std::uint64_t kExtension = 495;
constexpr std::uint64_t kColourCorrection = 256 * 4 * 2;  // 256 entries of four 16-bit values

// The areas a TGA 2.0 footer points at (an offset of 0: none), each between
// the header and the footer. (FreeImage read the footer of a file too short
// to hold it from before the file's start.)
bool FooterAreasInside(const Bytes& b, std::uint64_t pixelBytes, std::uint64_t height) {
  if (b.Size() < kHeader + kFooter) return false;
  const std::uint64_t footer = b.Size() - kFooter;
  const auto inside = [footer](std::uint64_t at, std::uint64_t n) {
    return at == 0 || (at >= kHeader && at <= footer && n <= footer - at);
  };
  const std::uint64_t extension = b.Le32(footer);
  if (!inside(b.Le32(footer + 4), 0) || !inside(extension, kExtension)) return false;
  if (extension == 0) return true;
  // The postage stamp: a width and a height byte, then its pixels.
  const std::uint64_t stamp = b.Le32(extension + 486);
  if (!inside(stamp, 2)) return false;
  const std::uint64_t stampBytes = stamp == 0 ? 0 : 2 + b.U8(stamp) * b.U8(stamp + 1) * pixelBytes;
  return inside(stamp, stampBytes) && inside(b.Le32(extension + 482), kColourCorrection) &&
         inside(b.Le32(extension + 490), 4 * height);  // the scan-line table: an offset a row
}

// The run-length packets from `at`, decoded into `out`, or only walked when
// it is null. False when the data ends before the picture's last pixel or a
// packet runs past it; a packet may run on from one row into the next, as
// FreeImage's own reader takes it.
bool Unpack(const std::uint8_t* data, std::size_t size, std::uint64_t at, std::uint64_t pixels,
            std::uint64_t pixelBytes, std::uint8_t* out) {
  const Bytes b(data, size);
  for (std::uint64_t done = 0; done < pixels;) {
    if (!b.Has(at, 1)) return false;
    const std::uint32_t head = b.U8(at++);
    const std::uint64_t count = (head & 0x7F) + 1;
    const bool run = (head & 0x80) != 0;
    const std::uint64_t bytes = run ? pixelBytes : count * pixelBytes;
    if (count > pixels - done || !b.Has(at, bytes)) return false;
    if (out != nullptr) {
      std::uint8_t* to = out + done * pixelBytes;
      std::memcpy(to, data + at, bytes);
      if (run) {  // the pixel, doubled until the run is filled
        const std::uint64_t total = count * pixelBytes;
        for (std::uint64_t filled = pixelBytes; filled < total; filled *= 2)
          std::memcpy(to + filled, to, std::min(filled, total - filled));
      }
    }
    at += bytes;
    done += count;
  }
  return true;
}

}  // namespace

bool ReadTgaLayout(const std::uint8_t* data, std::size_t size, TgaLayout& out) {
  const Bytes b(data, size);
  if (!b.Has(0, kHeader)) return false;
  const std::uint32_t mapType = b.U8(1), type = b.U8(2), depth = b.U8(16);
  // Colour-mapped, true-colour or grey, each plain or run-length coded; the
  // depths FreeImage decodes (it refuses other depths and map types).
  const std::uint32_t kind = type & ~8u;
  if (mapType > 1 || kind < 1 || kind > 3) return false;
  if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
  out.width = b.Le16(12);
  out.height = b.Le16(14);
  out.pixelBytes = (depth + 7) / 8;
  // A colour map is skipped only when the header says there is one, as
  // FreeImage does.
  out.colourMapBytes = mapType == 1 ? std::uint64_t{b.Le16(5)} * ((b.U8(7) + 7) / 8) : 0;
  out.pixelsAt = kHeader + b.U8(0) + out.colourMapBytes;
  out.runLength = (type & 8) != 0;
  if (!b.Has(0, out.pixelsAt)) return false;
  return !b.Is(size - kSignature.size(), kSignature) || FooterAreasInside(b, out.pixelBytes, out.height);
}

std::span<const std::uint8_t> TgaForDecoder(const std::uint8_t* data, std::size_t size, const TgaLayout& layout,
                                            std::vector<std::uint8_t>& copy) {
  const Bytes b(data, size);
  const std::uint64_t pixels = layout.width * layout.height, pixelData = pixels * layout.pixelBytes;
  if (layout.runLength) {
    if (!Unpack(data, size, layout.pixelsAt, pixels, layout.pixelBytes, nullptr)) return {};
  } else {
    if (!b.Has(layout.pixelsAt, pixelData)) return {};
    // The header is never the signature (its type byte would be 'U'), so a
    // part ending without one has no footer.
    const std::uint64_t end = layout.pixelsAt + pixelData;
    if (!b.Is(end - kSignature.size(), kSignature)) return {data, static_cast<std::size_t>(end)};
  }
  copy.assign(kHeader + layout.colourMapBytes + pixelData + kFooter, 0);
  std::memcpy(copy.data(), data, kHeader);
  copy[0] = 0;                                    // no image identifier
  copy[2] = static_cast<std::uint8_t>(data[2] & 7);  // uncompressed
  std::memcpy(copy.data() + kHeader, data + layout.pixelsAt - layout.colourMapBytes, layout.colourMapBytes);
  std::uint8_t* to = copy.data() + kHeader + layout.colourMapBytes;
  if (layout.runLength) {
    Unpack(data, size, layout.pixelsAt, pixels, layout.pixelBytes, to);
  } else {
    std::memcpy(to, data + layout.pixelsAt, pixelData);
  }
  // A footer of our own, pointing at nothing, so that no pixels pass for one.
  std::memcpy(copy.data() + copy.size() - kSignature.size(), kSignature.data(), kSignature.size());
  return copy;
}

}  // namespace dravnoth::gfx
