// TGA files for FreeImage's reader: the layout checked against the file, and
// the uncompressed file the reader gets, made from it as it is read.
#include "dravnoth/gfxtga.h"

#include <algorithm>
#include <cstdio>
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
constexpr std::uint64_t kLongestPacket = 128;               // pixels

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

// Whether the run-length packets from `at` make exactly `pixels` pixels:
// false when the data ends before the picture's last pixel or a packet runs
// past it. A packet may run on from one row into the next, as FreeImage's
// own reader takes it.
bool PacketsFit(const Bytes& b, std::uint64_t at, std::uint64_t pixels, std::uint64_t pixelBytes) {
  for (std::uint64_t done = 0; done < pixels;) {
    if (!b.Has(at, 1)) return false;
    const std::uint32_t head = b.U8(at++);
    const std::uint64_t count = (head & 0x7F) + 1;
    const std::uint64_t bytes = (head & 0x80) != 0 ? pixelBytes : count * pixelBytes;
    if (count > pixels - done || !b.Has(at, bytes)) return false;
    at += bytes;
    done += count;
  }
  return true;
}

// The uncompressed file FreeImage reads through its IO callbacks: header,
// colour map, pixel bytes and footer end to end. The pixel bytes are made as
// they are read, from the file's pixels or packets in turn: FreeImage reads
// them first to last, and a read further back makes them again from the
// start. Only for a file whose pixels or packets were found to fit it.
class UncompressedTga {
 public:
  UncompressedTga(const std::uint8_t* data, const TgaLayout& layout)
      : data_(data),
        layout_(layout),
        pixelsAt_(kHeader + layout.colourMapBytes),
        footerAt_(pixelsAt_ + layout.width * layout.height * layout.pixelBytes),
        size_(footerAt_ + kFooter) {
    std::memcpy(head_, data, kHeader);
    head_[0] = 0;                                        // no image identifier
    head_[2] = static_cast<std::uint8_t>(head_[2] & 7);  // uncompressed
    std::memcpy(footer_ + kFooter - kSignature.size(), kSignature.data(), kSignature.size());
    Restart();
  }

  FIBITMAP* Load(int flags) {
    FreeImageIO io{&Read, nullptr, &Seek, &Tell};
    return FreeImage_LoadFromHandle(FIF_TARGA, &io, this, flags);
  }

 private:
  static UncompressedTga& Of(fi_handle h) { return *static_cast<UncompressedTga*>(h); }

  static unsigned DLL_CALLCONV Read(void* buffer, unsigned size, unsigned count, fi_handle h) {
    UncompressedTga& t = Of(h);
    if (size == 0 || t.pos_ >= t.size_) return 0;
    const std::uint64_t n = std::min(std::uint64_t{size} * count, t.size_ - t.pos_) / size * size;
    t.Copy(static_cast<std::uint8_t*>(buffer), n);
    return static_cast<unsigned>(n / size);
  }
  static int DLL_CALLCONV Seek(fi_handle h, long offset, int origin) {
    UncompressedTga& t = Of(h);
    std::uint64_t base = 0;
    if (origin == SEEK_CUR) {
      base = t.pos_;
    } else if (origin == SEEK_END) {
      base = t.size_;
    } else if (origin != SEEK_SET) {
      return -1;
    }
    if (offset < 0 && static_cast<std::uint64_t>(-(offset + 1)) >= base) return -1;
    t.pos_ = base + static_cast<std::uint64_t>(offset);
    return 0;
  }
  static long DLL_CALLCONV Tell(fi_handle h) { return static_cast<long>(Of(h).pos_); }

  // `n` bytes from pos_ on, all inside the file.
  void Copy(std::uint8_t* to, std::uint64_t n) {
    while (n > 0) {
      std::uint64_t take = 0;
      if (pos_ < kHeader) {
        take = std::min(n, kHeader - pos_);
        std::memcpy(to, head_ + pos_, take);
      } else if (pos_ < pixelsAt_) {  // the colour map, just before the file's pixels
        take = std::min(n, pixelsAt_ - pos_);
        std::memcpy(to, data_ + layout_.pixelsAt - (pixelsAt_ - pos_), take);
      } else if (pos_ < footerAt_) {
        take = std::min(n, footerAt_ - pos_);
        if (pos_ - pixelsAt_ < made_) Restart();
        Make(nullptr, pos_ - pixelsAt_ - made_);
        Make(to, take);
      } else {
        take = std::min(n, size_ - pos_);
        std::memcpy(to, footer_ + (pos_ - footerAt_), take);
      }
      to += take;
      pos_ += take;
      n -= take;
    }
  }

  void Restart() {
    made_ = 0;
    at_ = layout_.pixelsAt;
    from_ = data_ + at_;
    left_ = layout_.runLength ? 0 : footerAt_ - pixelsAt_;  // plain pixels: one packet of them all
  }

  // The next `n` pixel bytes, into `to` or skipped when it is null.
  void Make(std::uint8_t* to, std::uint64_t n) {
    while (n > 0) {
      if (left_ == 0) NextPacket();
      const std::uint64_t take = std::min(n, left_);
      if (to != nullptr) {
        std::memcpy(to, from_, take);
        to += take;
      }
      from_ += take;
      left_ -= take;
      made_ += take;
      n -= take;
    }
  }

  void NextPacket() {
    const std::uint64_t pixelBytes = layout_.pixelBytes;
    const std::uint32_t head = data_[at_++];
    left_ = ((head & 0x7F) + 1) * pixelBytes;
    if ((head & 0x80) == 0) {
      from_ = data_ + at_;
      at_ += left_;
      return;
    }
    std::memcpy(run_, data_ + at_, pixelBytes);  // the pixel, doubled until the run is filled
    for (std::uint64_t filled = pixelBytes; filled < left_; filled *= 2)
      std::memcpy(run_ + filled, run_, std::min(filled, left_ - filled));
    at_ += pixelBytes;
    from_ = run_;
  }

  const std::uint8_t* data_;
  const TgaLayout layout_;
  const std::uint64_t pixelsAt_, footerAt_, size_;  // in the uncompressed file
  std::uint8_t head_[kHeader] = {};
  std::uint8_t footer_[kFooter] = {};  // no extension area, no developer area
  std::uint64_t pos_ = 0;
  // The pixel bytes made so far, and where the next come from.
  std::uint64_t made_ = 0, at_ = 0, left_ = 0;
  const std::uint8_t* from_ = nullptr;
  std::uint8_t run_[kLongestPacket * 4] = {};
};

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

FIBITMAP* DecodeTga(const std::uint8_t* data, std::size_t size, const TgaLayout& layout, int flags) {
  const Bytes b(data, size);
  const std::uint64_t pixels = layout.width * layout.height;
  const bool fits = layout.runLength ? PacketsFit(b, layout.pixelsAt, pixels, layout.pixelBytes)
                                     : b.Has(layout.pixelsAt, pixels * layout.pixelBytes);
  if (!fits) return nullptr;
  UncompressedTga file(data, layout);
  return file.Load(flags);
}

}  // namespace dravnoth::gfx
