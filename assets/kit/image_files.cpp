/*
 * Writes pictures as PNG, JPEG, BMP and GIF files or byte strings through FreeImage, and reduces
 * pictures to a palette. Each writer first builds a FreeImage bitmap, 24- or 32-bit through
 * ToBitmap or 8-bit through ToIndexedBitmap, then Save writes it to a path or Saved writes it into
 * memory; the Bitmap alias unloads it on every exit, thrown ones included. Quantize counts the
 * distinct colours, takes them as they are or reduces them by MedianCut, reserves the transparent
 * slot and passes the palette to ToIndexed, which maps each pixel to its nearest entry.
 * EnsureLibrary runs before the first allocation, so FreeImage is initialised once.
 */
#include "kit/image_files.h"

#include <FreeImage.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

struct BitmapDeleter {
  void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

// The lambda runs only on the first call; Allocate calls this function, so every writer
// initialises the library before touching a bitmap.
void EnsureLibrary() {
  static bool ready = [] {
    FreeImage_Initialise(FALSE);
    return true;
  }();
  (void)ready;
}

Bitmap Allocate(int w, int h, int bpp) {
  EnsureLibrary();
  Bitmap b(FreeImage_Allocate(w, h, bpp));
  // FreeImage_Allocate returns null when it fails, and that is turned into an exception here.
  if (!b) throw std::runtime_error("out of memory for a " + std::to_string(w) + "x" + std::to_string(h) + " picture");
  return b;
}

// FreeImage keeps rows bottom-up.
BYTE* Row(const Bitmap& b, int y) { return FreeImage_GetScanLine(b.get(), FreeImage_GetHeight(b.get()) - 1 - y); }

// 32-bit keeps the alpha; 24-bit composes the picture over the background.
Bitmap ToBitmap(const Picture& pic, int bytesPerPixel, Rgba background = kTransparent) {
  // The 32-bit path uses this copy unchanged; the 24-bit path replaces it with an opaque canvas of
  // the background and pastes the picture over it, so the alpha is folded into the colour before
  // it is dropped.
  Picture flat = pic;
  if (bytesPerPixel == 3) {
    flat = Picture(pic.Width(), pic.Height(), WithAlpha(background, 255));
    flat.Paste(pic, 0, 0);
  }
  Bitmap b = Allocate(pic.Width(), pic.Height(), bytesPerPixel * 8);
  for (int y = 0; y < pic.Height(); ++y) {
    BYTE* row = Row(b, y);
    for (int x = 0; x < pic.Width(); ++x) {
      Rgba c = flat.At(x, y);
      // The FI_RGBA_* indices put each channel at FreeImage's byte position for the platform, so
      // the channel order here cannot be assumed.
      BYTE* px = row + x * bytesPerPixel;
      px[FI_RGBA_RED] = c.r;
      px[FI_RGBA_GREEN] = c.g;
      px[FI_RGBA_BLUE] = c.b;
      if (bytesPerPixel == 4) px[FI_RGBA_ALPHA] = c.a;
    }
  }
  return b;
}

void Save(FREE_IMAGE_FORMAT format, const Bitmap& b, const std::filesystem::path& path, int flags) {
  if (!FreeImage_Save(format, b.get(), path.c_str(), flags))
    throw std::runtime_error("cannot write " + path.string());
}

// The file's bytes, saved in memory.
std::string Saved(FREE_IMAGE_FORMAT format, const Bitmap& b, int flags) {
  // The acquired pointer points into this memory stream, so the bytes are copied into the returned
  // string before the stream is closed.
  const std::unique_ptr<FIMEMORY, decltype(&FreeImage_CloseMemory)> memory(FreeImage_OpenMemory(), &FreeImage_CloseMemory);
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!memory || !FreeImage_SaveToMemory(format, b.get(), memory.get(), flags) ||
      !FreeImage_AcquireMemory(memory.get(), &data, &size))
    throw std::runtime_error("cannot save a picture in memory");
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Squared RGB distance with the alpha ignored: (10,0,0) against (13,4,0) gives 9 + 16 = 25.
int Distance2(Rgba a, Rgba b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

bool IsClear(Rgba c) { return c.a < 128; }

// One box of the median cut: a run of distinct colours with their counts.
struct Box {
  std::vector<std::pair<Rgba, int>> colours;
  int Channel(const Rgba& c, int ch) const { return ch == 0 ? c.r : ch == 1 ? c.g : c.b; }
  // Starting range at -1 makes channel 0 win when every range is 0; on a tie, the strict
  // comparison keeps the earlier channel.
  int WidestChannel(int* range) const {
    int best = 0;
    *range = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (auto& [c, n] : colours) {
        lo = std::min(lo, Channel(c, ch));
        hi = std::max(hi, Channel(c, ch));
      }
      if (hi - lo > *range) *range = hi - lo, best = ch;
    }
    return best;
  }
  Rgba Mean() const {
    long long r = 0, g = 0, b = 0, n = 0;
    for (auto& [c, count] : colours) r += c.r * count, g += c.g * count, b += c.b * count, n += count;
    // The mean is weighted by pixel count and rounded by adding n/2: r 10 with count 1 and r 13
    // with count 2 gives (36 + 1) / 3 = 12.
    return Rgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n), static_cast<int>((b + n / 2) / n));
  }
};

// Splits boxes until there are `wanted` of them or none can be split, so the palette may come back
// shorter than `wanted`.
std::vector<Rgba> MedianCut(std::vector<std::pair<Rgba, int>> colours, int wanted) {
  std::vector<Box> boxes{Box{std::move(colours)}};
  while (static_cast<int>(boxes.size()) < wanted) {
    // Split the box with the widest channel range that still holds two colours.
    int pick = -1, pickRange = 0, pickChannel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].colours.size() < 2) continue;
      int range;
      int ch = boxes[i].WidestChannel(&range);
      // Because pickRange starts at 0, only a box with a positive range can be picked; distinct
      // colours always differ in some channel.
      if (range > pickRange) pick = static_cast<int>(i), pickRange = range, pickChannel = ch;
    }
    if (pick < 0) break;
    Box& box = boxes[pick];
    std::sort(box.colours.begin(), box.colours.end(), [&](auto& a, auto& b) {
      return box.Channel(a.first, pickChannel) < box.Channel(b.first, pickChannel);
    });
    long long total = 0, half = 0;
    for (auto& c : box.colours) total += c.second;
    // The cut falls after the first colour that brings the count to half the total, and it is kept
    // within [1, size-1] so both halves are non-empty: counts 5,1,1,1 split as {5}|{1,1,1}, and
    // counts 1,1,1,5 split as {1,1,1}|{5}.
    size_t cut = 1;
    for (; cut < box.colours.size() - 1; ++cut) {
      half += box.colours[cut - 1].second;
      if (half * 2 >= total) break;
    }
    Box upper{{box.colours.begin() + cut, box.colours.end()}};
    box.colours.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgba> palette;
  for (auto& b : boxes) palette.push_back(b.Mean());
  return palette;
}

}  // namespace

IndexedPicture ToIndexed(const Picture& pic, std::vector<Rgba> palette, int transparent) {
  if (palette.empty() || palette.size() > 256) throw std::invalid_argument("palette needs 1 to 256 entries");
  // A negative index means no transparent entry.
  if (transparent >= static_cast<int>(palette.size())) throw std::invalid_argument("transparent index outside the palette");
  IndexedPicture out{pic.Width(), pic.Height(), {}, std::move(palette), transparent};
  out.index.resize(static_cast<size_t>(out.width) * out.height);
  // The memo is keyed by 24-bit RGB, so the palette is searched once for each distinct colour;
  // alpha plays no part in the key.
  std::map<uint32_t, uint8_t> memo;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      Rgba c = pic.At(x, y);
      // Clear pixels take the transparent index only when there is one; otherwise they are matched
      // by their RGB like any other pixel.
      if (transparent >= 0 && IsClear(c)) {
        out.At(x, y) = static_cast<uint8_t>(transparent);
        continue;
      }
      uint32_t key = c.r << 16 | c.g << 8 | c.b;
      auto it = memo.find(key);
      if (it == memo.end()) {
        int best = -1, bestD = 0;
        for (int i = 0; i < static_cast<int>(out.palette.size()); ++i) {
          if (i == transparent) continue;
          int d = Distance2(c, out.palette[i]);
          // A tie keeps the lowest index.
          if (best < 0 || d < bestD) best = i, bestD = d;
        }
        // This can happen only when the palette's single entry is the transparent one.
        if (best < 0) throw std::invalid_argument("palette has no opaque entry");
        it = memo.emplace(key, static_cast<uint8_t>(best)).first;
      }
      out.At(x, y) = it->second;
    }
  return out;
}

IndexedPicture Quantize(const Picture& pic, int colours, int transparent) {
  colours = std::clamp(colours, 1, 256);
  if (transparent >= colours) throw std::invalid_argument("transparent index outside the palette");
  std::map<uint32_t, int> counts;
  for (Rgba c : pic.Pixels())
    if (transparent < 0 || !IsClear(c)) ++counts[c.r << 16 | c.g << 8 | c.b];
  std::vector<std::pair<Rgba, int>> distinct;
  for (auto [key, n] : counts) distinct.push_back({Rgb(key >> 16 & 255, key >> 8 & 255, key & 255), n});
  int opaqueSlots = transparent >= 0 ? colours - 1 : colours;
  std::vector<Rgba> chosen;
  if (distinct.empty()) {
    // When there are no opaque pixels, a black entry is added so that ToIndexed still finds an
    // opaque entry.
    chosen.push_back(Rgb(0, 0, 0));
  } else if (static_cast<int>(distinct.size()) <= opaqueSlots) {
    for (auto& d : distinct) chosen.push_back(d.first);
  } else {
    // The max keeps one box when colours is 1 and that slot is transparent.
    chosen = MedianCut(std::move(distinct), std::max(opaqueSlots, 1));
  }
  std::vector<Rgba> palette;
  size_t next = 0;
  int size = static_cast<int>(chosen.size()) + (transparent >= 0 ? 1 : 0);
  // For example, transparent 5 with 3 chosen colours gives size 4, raised to 6: the colours go to
  // 0-2, black pads 3-4 and 5 is reserved.
  size = std::max(size, transparent + 1);
  for (int i = 0; i < size; ++i) {
    if (i == transparent) palette.push_back(Rgb(255, 0, 255, 0));
    else palette.push_back(next < chosen.size() ? chosen[next++] : Rgb(0, 0, 0));
  }
  return ToIndexed(pic, std::move(palette), transparent);
}

void WritePng(const std::filesystem::path& path, const Picture& pic) {
  Save(FIF_PNG, ToBitmap(pic, 4), path, PNG_Z_BEST_COMPRESSION);
}

void WriteJpeg(const std::filesystem::path& path, const Picture& pic, int quality, Rgba background) {
  // Quality is clamped to 1-100 and combined with FreeImage's flag for 4:4:4, so the colour is not
  // subsampled.
  Save(FIF_JPEG, ToBitmap(pic, 3, background), path, std::clamp(quality, 1, 100) | JPEG_SUBSAMPLING_444);
}

void WriteBmp(const std::filesystem::path& path, const Picture& pic, Rgba background) {
  Save(FIF_BMP, ToBitmap(pic, 3, background), path, BMP_DEFAULT);
}

namespace {

// An 8-bit bitmap holding the picture's indices, palette and transparent index.
Bitmap ToIndexedBitmap(const IndexedPicture& pic) {
  if (pic.palette.empty() || pic.palette.size() > 256) throw std::invalid_argument("palette needs 1 to 256 entries");
  if (pic.index.size() != static_cast<size_t>(pic.width) * pic.height) throw std::invalid_argument("index size mismatch");
  Bitmap b = Allocate(pic.width, pic.height, 8);
  RGBQUAD* pal = FreeImage_GetPalette(b.get());
  // The 8-bit palette always has 256 slots, and any unused ones are set to black; RGBQUAD stores
  // blue first.
  for (size_t i = 0; i < 256; ++i) {
    Rgba c = i < pic.palette.size() ? pic.palette[i] : Rgb(0, 0, 0);
    pal[i] = RGBQUAD{c.b, c.g, c.r, 0};
  }
  for (int y = 0; y < pic.height; ++y) {
    BYTE* row = Row(b, y);
    for (int x = 0; x < pic.width; ++x) {
      uint8_t v = pic.At(x, y);
      // Each index is checked against the palette size as it is copied.
      if (v >= pic.palette.size()) throw std::invalid_argument("index outside the palette");
      row[x] = v;
    }
  }
  if (pic.transparent >= 0) FreeImage_SetTransparentIndex(b.get(), pic.transparent);
  return b;
}

}  // namespace

void WriteGif(const std::filesystem::path& path, const IndexedPicture& pic) {
  Save(FIF_GIF, ToIndexedBitmap(pic), path, GIF_DEFAULT);
}

void WritePng(const std::filesystem::path& path, const IndexedPicture& pic) {
  Save(FIF_PNG, ToIndexedBitmap(pic), path, PNG_Z_BEST_COMPRESSION);
}

std::string PngBytes(const Picture& pic) { return Saved(FIF_PNG, ToBitmap(pic, 4), PNG_Z_BEST_COMPRESSION); }
std::string PngBytes(const IndexedPicture& pic) { return Saved(FIF_PNG, ToIndexedBitmap(pic), PNG_Z_BEST_COMPRESSION); }

}  // namespace assets
