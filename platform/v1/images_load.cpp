#include "platform/v1/images_load.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/byte_cursor.h"
#include "platform/core/image.h"
#include "platform/core/jpeg_rebuild.h"
#include "platform/core/palette.h"
#include "platform/core/picture_bound.h"
#include "platform/core/paths.h"
#include "platform/core/png_rebuild.h"
#include "platform/core/screen.h"
#include "platform/core/spent_rows.h"
#include "platform/core/trace_load.h"
#include "platform/v1/graphics.h"
#include "platform/v1/images.h"
#include "platform/v1/rebuilt_stream.h"

namespace plat::v1 {
namespace detail {
namespace {

struct SdlSurface {
  SDL_Surface* s = nullptr;
  ~SdlSurface() {
    if (s != nullptr) SDL_FreeSurface(s);
  }
};

ImageHandle AddPicture(core::ImageBuffer* buffer, int bpp, const core::Palette& palette, int transparent) {
  if (buffer == nullptr) return -1;
  ImageRecord r;
  r.text = TextFor(bpp, ScreenFont());
  r.palette = palette;
  r.transparent = transparent;
  return Add(buffer, r);
}

// The decoder's surface is its own unless SDL was handed the pixels.
core::SpentRows SpendRows(SDL_Surface* s, bool spend) {
  return core::SpentRows(s->pixels, static_cast<std::size_t>(s->pitch), spend && !(s->flags & SDL_PREALLOC));
}

// Rows converted at a time: about 256 KB of 32-bit pixels.
int StripRows(int width) { return std::max(1, (256 << 10) / std::max(1, width * 4)); }

bool Indexed(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_INDEX8 && s->format->palette != nullptr;
}

const std::uint8_t* Row8(const SDL_Surface* s, int y) {
  return static_cast<const std::uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
}

using ArgbTable = std::array<std::uint32_t, 256>;

// A row of `n` palette pixels, each replaced by its entry in `table`.
template <typename T>
void LookUp(const std::uint8_t* in, int n, const std::array<T, 256>& table, T* out) {
  const T* entries = table.data();
  for (const std::uint8_t* end = in + n; in != end; ++in, ++out) *out = entries[*in];
}

// What SDL's conversion makes of each index of a palette picture: SDL
// converts a row holding every index once, with the picture's palette and
// colour key. A palette pixel converts by its index alone, so the picture's
// pixels are then looked up rather than converted.
bool ArgbOfIndices(SDL_Surface* src, ArgbTable& out) {
  std::array<std::uint8_t, 256> indices;
  for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i);
  const SdlSurface row{SDL_CreateRGBSurfaceWithFormatFrom(indices.data(), 256, 1, 8, 256, SDL_PIXELFORMAT_INDEX8)};
  if (row.s == nullptr || SDL_SetSurfacePalette(row.s, src->format->palette) != 0) return false;
  if (Uint32 key = 0; SDL_GetColorKey(src, &key) == 0) SDL_SetColorKey(row.s, SDL_TRUE, key);
  const SdlSurface argb{SDL_ConvertSurfaceFormat(row.s, SDL_PIXELFORMAT_ARGB8888, 0)};
  if (argb.s == nullptr) return false;
  std::memcpy(out.data(), argb.s->pixels, sizeof out);
  return true;
}

// Hands `take(y, row)` each row of the picture as 0xAARRGGBB pixels, top row
// first, transparency (a colour key) as alpha 0, exactly as a conversion of
// the whole picture gives them; a few rows are converted at a time, never
// the whole picture. False when SDL cannot convert it.
template <typename Take>
bool ForEachArgbRow(SDL_Surface* src, core::SpentRows& spender, Take take) {
  Uint32 key = 0;
  const bool keyed = SDL_GetColorKey(src, &key) == 0;
  const int strip = StripRows(src->w);
  for (int y = 0; y < src->h; y += strip) {
    const int rows = std::min(strip, src->h - y);
    SdlSurface view{SDL_CreateRGBSurfaceWithFormatFrom(static_cast<std::uint8_t*>(src->pixels) +
                                                           static_cast<ptrdiff_t>(y) * src->pitch,
                                                       src->w, rows, src->format->BitsPerPixel, src->pitch,
                                                       src->format->format)};
    if (view.s == nullptr) return false;
    if (src->format->palette != nullptr && SDL_SetSurfacePalette(view.s, src->format->palette) != 0) return false;
    if (keyed) SDL_SetColorKey(view.s, SDL_TRUE, key);
    const SdlSurface argb{SDL_ConvertSurfaceFormat(view.s, SDL_PIXELFORMAT_ARGB8888, 0)};
    if (argb.s == nullptr) return false;
    for (int r = 0; r < rows; ++r)
      take(y + r, reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb.s->pixels) +
                                                          static_cast<ptrdiff_t>(r) * argb.s->pitch));
    spender.Before(static_cast<std::size_t>(y + rows));
  }
  return true;
}

ImageHandle LoadIndexed(SDL_Surface* src, bool spend) {
  if (!Indexed(src)) return -1;
  core::Palette palette;
  palette.fill(0xFF000000u);
  const SDL_Palette* p = src->format->palette;
  for (int i = 0; i < p->ncolors && i < 256; ++i)
    palette[static_cast<size_t>(i)] = core::Rgb(p->colors[i].r, p->colors[i].g, p->colors[i].b);
  Uint32 key = 0;
  const int transparent = SDL_GetColorKey(src, &key) == 0 ? static_cast<int>(key & 255) : -1;
  core::ImageBuffer* image = core::CreateImage(src->w, src->h, 1, 0);
  if (image == nullptr) return -1;
  const core::Surface dst = core::SurfaceOf(image);
  core::SpentRows spender = SpendRows(src, spend);
  for (int y = 0; y < src->h; ++y) {
    std::copy_n(Row8(src, y), src->w, dst.Row(y));
    if (y % 256 == 255) spender.Before(static_cast<std::size_t>(y + 1));
  }
  return AddPicture(image, 1, palette, transparent);
}

// A converted pixel shown as transparent in a matched image.
bool Clear(std::uint32_t argb) { return (argb >> 24) < 128; }

// The index transparent pixels get in a matched image: one no matched pixel
// uses, the first entry past the shown ones, or else the highest unused
// entry; -1 when every entry is used.
int TransparentEntry(const std::array<bool, 256>& used, int shown) {
  if (shown < 256) return shown;
  for (int i = 255; i >= 0; --i)
    if (!used[static_cast<size_t>(i)]) return i;
  return -1;
}

// A palette picture matched index by index: each of its indices is converted
// and matched once, and its pixels looked up.
ImageHandle LoadMatchedIndexed(SDL_Surface* src, const core::Palette& screenPalette, int shown, bool spend) {
  ArgbTable argb;
  if (!ArgbOfIndices(src, argb)) return -1;
  std::array<bool, 256> present{};
  for (int y = 0; y < src->h; ++y)
    for (const std::uint8_t *in = Row8(src, y), *end = in + src->w; in != end; ++in) present.data()[*in] = true;
  core::NearestMatcher nearest(screenPalette, shown);
  std::array<std::uint8_t, 256> entry{};
  std::array<bool, 256> used{};
  bool anyClear = false;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (!present[i]) continue;
    if (Clear(argb[i])) {
      anyClear = true;
      continue;
    }
    entry[i] = static_cast<std::uint8_t>(nearest(argb[i]));
    used[entry[i]] = true;
  }
  const int transparent = anyClear ? TransparentEntry(used, shown) : -1;
  for (std::size_t i = 0; i < entry.size(); ++i)
    if (Clear(argb[i])) entry[i] = static_cast<std::uint8_t>(std::max(transparent, 0));
  core::ImageBuffer* image = core::CreateImage(src->w, src->h, 1, 0);
  if (image == nullptr) return -1;
  const core::Surface dst = core::SurfaceOf(image);
  core::SpentRows spender = SpendRows(src, spend);
  for (int y = 0; y < src->h; ++y) {
    LookUp(Row8(src, y), src->w, entry, dst.Row(y));
    if (y % 256 == 255) spender.Before(static_cast<std::size_t>(y + 1));
  }
  return AddPicture(image, 1, screenPalette, transparent);
}

ImageHandle LoadMatched(SDL_Surface* src, const core::Palette& screenPalette, int shown, bool spend) {
  if (Indexed(src)) return LoadMatchedIndexed(src, screenPalette, shown, spend);
  core::ImageBuffer* image = core::CreateImage(src->w, src->h, 1, 0);
  if (image == nullptr) return -1;
  const core::Surface dst = core::SurfaceOf(image);
  std::array<bool, 256> used{};
  // Which pixels are transparent, kept only once there is one: their index
  // is known only when every pixel has been matched.
  std::vector<std::uint8_t> clear;
  const auto w = static_cast<std::size_t>(src->w);
  core::NearestMatcher nearest(screenPalette, shown);
  core::SpentRows spender = SpendRows(src, spend);
  const bool converted = ForEachArgbRow(src, spender, [&](int y, const std::uint32_t* row) {
    std::uint8_t* out = dst.Row(y);
    for (int x = 0; x < src->w; ++x) {
      if (Clear(row[x])) {
        if (clear.empty()) clear.resize((w * static_cast<std::size_t>(src->h) + 7) / 8);
        const std::size_t at = static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x);
        clear[at / 8] = static_cast<std::uint8_t>(clear[at / 8] | 1 << (at % 8));
        out[x] = 0;
        continue;
      }
      const int index = nearest(row[x]);
      out[x] = static_cast<std::uint8_t>(index);
      used[static_cast<size_t>(index)] = true;
    }
  });
  if (!converted) {
    core::DestroyImage(image);
    return -1;
  }
  const int transparent = clear.empty() ? -1 : TransparentEntry(used, shown);
  if (transparent >= 0)
    for (int y = 0; y < src->h; ++y) {
      std::uint8_t* out = dst.Row(y);
      for (std::size_t x = 0, at = static_cast<std::size_t>(y) * w; x < w; ++x, ++at)
        if (clear[at / 8] >> (at % 8) & 1) out[x] = static_cast<std::uint8_t>(transparent);
    }
  return AddPicture(image, 1, screenPalette, transparent);
}

// A palette picture's pixels looked up into the image's rows.
bool LookUpRows(SDL_Surface* src, core::SpentRows& spender, const core::Surface& dst) {
  ArgbTable argb;
  if (!ArgbOfIndices(src, argb)) return false;
  for (int y = 0; y < src->h; ++y) {
    LookUp(Row8(src, y), src->w, argb, dst.Row32(y));
    if (y % 256 == 255) spender.Before(static_cast<std::size_t>(y + 1));
  }
  return true;
}

ImageHandle Load32(SDL_Surface* src, bool spend) {
  core::ImageBuffer* image = core::CreateImage(src->w, src->h, 4, 0);
  if (image == nullptr) return -1;
  const core::Surface dst = core::SurfaceOf(image);
  core::SpentRows spender = SpendRows(src, spend);
  const bool converted = Indexed(src) ? LookUpRows(src, spender, dst)
                                      : ForEachArgbRow(src, spender, [&](int y, const std::uint32_t* row) {
                                          std::copy_n(row, src->w, dst.Row32(y));
                                        });
  if (!converted) {
    core::DestroyImage(image);
    return -1;
  }
  return AddPicture(image, 4, core::DefaultPalette(core::PaletteScaling::Rounded), -1);
}

// libpng writes why it gave up on stderr, where it would come before the
// report that names the file: its words go into that report instead.
class StderrTaken {
 public:
  StderrTaken() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ != nullptr ? ::dup(2) : -1;
    if (saved_ >= 0 && ::dup2(::fileno(file_), 2) < 0) {
      ::close(saved_);
      saved_ = -1;
    }
  }
  ~StderrTaken() { Text(); }
  // What was written meanwhile, one line each, "libpng error: " left out;
  // stderr is given back.
  std::string Text() {
    std::string text;
    if (saved_ >= 0) {
      std::fflush(stderr);
      ::dup2(saved_, 2);
      ::close(saved_);
      saved_ = -1;
    }
    if (file_ == nullptr) return text;
    std::rewind(file_);
    char line[256];
    while (std::fgets(line, sizeof line, file_) != nullptr) {
      std::string l = line;
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      if (l.rfind("libpng error: ", 0) == 0) l.erase(0, 14);
      if (!l.empty()) text += (text.empty() ? "" : "; ") + l;
    }
    std::fclose(file_);
    file_ = nullptr;
    return text;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

// While a picture is decoded, SDL makes no block larger than `cap` bytes.
// The header check sizes the picture a decoder should make; this holds also
// where a decoder goes past it (SDL_image's GIF reader, when it cannot make
// room for the first frame, decodes the next frame it finds, one whose size
// was never read).
class DecodeCap {
 public:
  explicit DecodeCap(std::size_t cap) {
    static const bool installed = [] {
      SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
      SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free_);  // each hands on to SDL's own
      return true;
    }();
    (void)installed;
    cap_.store(cap, std::memory_order_relaxed);
  }
  ~DecodeCap() { cap_.store(0, std::memory_order_relaxed); }
  DecodeCap(const DecodeCap&) = delete;
  DecodeCap& operator=(const DecodeCap&) = delete;

 private:
  static bool Allowed(std::size_t n) {
    const std::size_t cap = cap_.load(std::memory_order_relaxed);
    return cap == 0 || n <= cap;
  }
  static void* Malloc(std::size_t n) { return Allowed(n) ? malloc_(n) : nullptr; }
  static void* Calloc(std::size_t k, std::size_t n) {
    std::size_t bytes;
    return !__builtin_mul_overflow(k, n, &bytes) && Allowed(bytes) ? calloc_(k, n) : nullptr;
  }
  static void* Realloc(void* p, std::size_t n) { return Allowed(n) ? realloc_(p, n) : nullptr; }

  static inline std::atomic<std::size_t> cap_{0};  // 0: no cap (not decoding)
  static inline SDL_malloc_func malloc_ = nullptr;
  static inline SDL_calloc_func calloc_ = nullptr;
  static inline SDL_realloc_func realloc_ = nullptr;
  static inline SDL_free_func free_ = nullptr;
};

// The stream read a buffer at a time for the header's reading, which reads
// a GIF's blocks a byte at a time.
class BufferedRead {
 public:
  explicit BufferedRead(SDL_RWops* in) : in_(in), buffer_(16384) {}
  std::size_t operator()(std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      if (at_ == have_) {
        if (n - done >= buffer_.size()) return done + SDL_RWread(in_, out + done, 1, n - done);
        at_ = 0;
        have_ = SDL_RWread(in_, buffer_.data(), 1, buffer_.size());
        if (have_ == 0) break;
      }
      const std::size_t take = std::min(n - done, have_ - at_);
      std::memcpy(out + done, buffer_.data() + at_, take);
      at_ += take;
      done += take;
    }
    return done;
  }

 private:
  SDL_RWops* in_;
  std::vector<std::uint8_t> buffer_;
  std::size_t at_ = 0, have_ = 0;
};

// The largest block a decoder may make for the picture `header` states,
// with room for its alignment: a GIF's frame bytes (at least 1 MiB, for the
// decoder's own tables), so that no other frame larger than the one
// measured is ever made; for the other formats, the picture limit.
std::size_t DecodeBytes(const PictureHeader& header) {
  constexpr std::size_t kAlignment = 4096;
  if (header.format != PictureFormat::Gif) return core::PictureLimit() + kAlignment;
  const auto rowBytes = static_cast<std::size_t>((header.width + 3) & ~3LL);  // SDL's pitch for 8-bit pixels
  return std::max(rowBytes * static_cast<std::size_t>(header.height) + kAlignment, std::size_t{1} << 20);
}

std::string SizeText(long long width, long long height) {
  return std::to_string(width) + "x" + std::to_string(height) + " pixels";
}

}  // namespace

bool CheckPicture(SDL_RWops* in, CheckedPicture& checked, std::string& why) {
  PictureHeader& header = checked.header;
  checked.rebuilt = core::RebuiltFile{};
  const Sint64 start = SDL_RWtell(in);
  BufferedRead headerRead(in);
  const bool sized = ReadPictureHeader(std::ref(headerRead), header);
  if (header.format == PictureFormat::Unknown) {
    why = "not a GIF, PNG or JPEG picture";
    return false;
  }
  if (!sized) {
    why = std::string("damaged (") + (header.damage ? header.damage : "its header is cut short or states no size") + ")";
    return false;
  }
  const auto tooLarge = [&] {
    why = "too large (" + SizeText(header.width, header.height) + ")";
    return false;
  };
  // A JPEG in several scans keeps every coefficient of the picture beside it while it decodes.
  if (!core::PictureFits(header.width, header.height, 4, header.jpeg.coefficientBytes)) return tooLarge();
  if (const Sint64 end = SDL_RWsize(in); end >= 0 && start >= 0) {
    if (!FileCouldHold(header, end - start)) {
      why = "damaged (its " + std::to_string(end - start) + " bytes cannot hold " +
            SizeText(header.width, header.height) + ")";
      return false;
    }
    // Genuine, but a few bytes for a huge picture: the decoder's work and memory go by the file's size.
    if (!core::PixelsWithinBytes(static_cast<std::uint64_t>(header.width), static_cast<std::uint64_t>(header.height),
                                 static_cast<std::uint64_t>(end - start)))
      return tooLarge();
  }
  const auto rewind = [&] {
    if (start >= 0 && SDL_RWseek(in, start, RW_SEEK_SET) == start) return true;
    why = std::string("cannot be read (") + SDL_GetError() + ")";
    return false;
  };
  if (!rewind()) return false;
  // A GIF's blocks were read with its header, as far as the decoder reads.
  if (header.format != PictureFormat::Gif) {
    core::ByteCursor file([in](std::uint8_t* out, std::size_t n) { return SDL_RWread(in, out, 1, n); });
    // SDL_image's decoder is libjpeg's own: a marker libjpeg does not know ends it.
    core::JpegScans scans;
    const char* damage = header.format == PictureFormat::Png
                             ? core::RebuildPng(file, checked.rebuilt)
                             : core::RebuildJpeg(file, checked.rebuilt, scans, core::UnknownMarkers::kRefused);
    if (damage != nullptr) {
      why = std::string("damaged (") + damage + ")";
      return false;
    }
  }
  return rewind();
}

SDL_Surface* DecodePicture(SDL_RWops* in, PictureHeader& header, std::string& why) {
  CheckedPicture checked;
  const bool sound = CheckPicture(in, checked, why);
  header = checked.header;
  if (!sound) return nullptr;
  // The format's own decoder: a picture loader that guessed the format
  // could take a file for one whose size we have not read. A PNG or JPEG
  // decoder reads the rebuilt file.
  SDL_Surface* picture = nullptr;
  std::string said;
  {
    DecodeCap cap(DecodeBytes(header));
    if (header.format == PictureFormat::Gif) {
      picture = IMG_LoadGIF_RW(in);
    } else if (SDL_RWops* rebuilt = OpenRebuilt(in, checked.rebuilt, header.format == PictureFormat::Png)) {
      if (header.format == PictureFormat::Png) {
        StderrTaken taken;
        picture = IMG_LoadPNG_RW(rebuilt);
        said = taken.Text();
      } else {
        picture = IMG_LoadJPG_RW(rebuilt);
      }
      SDL_RWclose(rebuilt);
    }
  }
  if (picture == nullptr) {
    std::string error = IMG_GetError();
    if (!error.empty() && error.back() == '.') error.pop_back();
    why = "damaged (" + error + (said.empty() ? "" : ": " + said) + ")";
    return nullptr;
  }
  if (picture->w != header.width || picture->h != header.height) {
    why = "damaged (decoded as " + SizeText(picture->w, picture->h) + ", its header states " +
          SizeText(header.width, header.height) + ")";
    SDL_FreeSurface(picture);
    return nullptr;
  }
  return picture;
}

ImageHandle ImageFromPicture(SDL_Surface* picture, int mode, std::string& why, bool spend) {
  ImageHandle image;
  if (mode == 256) {
    image = LoadIndexed(picture, spend);
    if (image == -1) why = "not a palette picture, as mode 256 needs";
    return image;
  }
  const core::Screen& screen = core::CurrentScreen();
  if (mode != 32 && screen.open && screen.bytesPerPixel == 1)
    image = LoadMatched(picture, screen.palette, std::min(screen.colours, 256), spend);
  else
    image = Load32(picture, spend);
  if (image == -1) why = "out of memory";
  return image;
}

}  // namespace detail

ImageHandle LoadImage(const ByteString& file, int mode) {
  const std::string path = core::ResolvePath(file);
  std::string why = core::FileProblem(path);
  ImageHandle image = -1;
  if (why.empty()) {
    if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb")) {
      detail::PictureHeader header;
      SDL_Surface* picture = detail::DecodePicture(in, header, why);
      SDL_RWclose(in);
      if (picture != nullptr) {
        image = detail::ImageFromPicture(picture, mode, why, true);
        SDL_FreeSurface(picture);
      }
    } else {
      why = SDL_GetError();
    }
  }
  if (image == -1) core::ReportLoadFailure("picture", path, why);
  return image;
}

}  // namespace plat::v1
