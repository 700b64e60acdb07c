// Decode and encode of a 128-cube document (a 128 x 16384 RGBA picture) with
// our codec beside its anchors in the same run: libpng on the same picture
// (held to the same filter, None, and zlib level, the default) and a bare
// zlib inflate of the same IDAT data, into a buffer reused from run to run and
// into a fresh one. Prints the median times and the ratios.
// Targets: decode within 1.05x of the inflate into a reused buffer and at most
// libpng's time; encode at most libpng's time.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "voxel/png/png_decoder.h"
#include "voxel/png/png_encoder.h"
#include "voxel/png/png_target.h"

namespace {

constexpr int32_t kSide = 128;
constexpr int32_t kWidth = kSide, kHeight = kSide * kSide;

// A painted document: a ball of banded colours in an otherwise empty volume,
// with a scatter of single cells.
void* MakeDocument() {
  const voxel::PngTarget& t = *voxel::PngTargetByNumber(2);
  void* picture = nullptr;
  int32_t bits = 32;
  t.CreatePicture(&picture, kWidth, kHeight, &bits, 6, 8);
  uint32_t seed = 1;
  for (int32_t row = 0; row < kHeight; ++row) {
    uint8_t* out = nullptr;
    t.PictureRowPointer(picture, &out, row);
    const int32_t z = row / kSide, y = kSide - 1 - row % kSide;
    for (int32_t x = 0; x < kWidth; ++x) {
      const int dx = x - 64, dy = y - 64, dz = z - 64;
      uint32_t word = 0;
      seed = seed * 1664525u + 1013904223u;
      if (dx * dx + dy * dy + dz * dz < 50 * 50) {
        word = 0xFF000000u | uint32_t(x & 0xF0) << 16 | uint32_t(y & 0xF0) << 8 | uint32_t(z & 0xF0);
      } else if (seed >> 24 == 0) {
        word = 0xFF000000u | (seed & 0xFFFFFF);
      }
      std::memcpy(out + x * 4, &word, 4);
    }
  }
  return picture;
}

// Median times of several operations, run in turn so that none gains from
// running first or last (clock ramps, warm caches).
std::vector<double> MedianMs(int runs, const std::vector<std::function<void()>>& ops) {
  std::vector<std::vector<double>> times(ops.size());
  auto time = [](const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (const auto& op : ops) op();
  for (int i = 0; i < runs; ++i) {
    for (size_t k = 0; k < ops.size(); ++k) times[k].push_back(time(ops[k]));
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

struct Reader {
  const uint8_t* data;
  size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (r->at + n > r->size) png_error(png, "short");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

// libpng decoding into RGBA bytes, bottom-up rows as the document loader has them.
bool LibpngDecode(const std::vector<uint8_t>& file) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  uint8_t* pixels = nullptr;
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(pixels);
    return false;
  }
  Reader reader{file.data(), file.size(), 0};
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  pixels = static_cast<uint8_t*>(std::calloc(size_t(w) * h, 4));
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + size_t(h - 1 - y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(pixels);
  return true;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}

// libpng encoding the same 0xAARRGGBB words, filter None, zlib's default level.
std::vector<uint8_t> LibpngEncode(void* picture) {
  const voxel::PngTarget& t = *voxel::PngTargetByNumber(2);
  std::vector<uint8_t> out;
  out.reserve(size_t(1) << 20);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, WriteToMemory, FlushNothing);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, Z_DEFAULT_COMPRESSION);
  png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
  png_write_info(png, info);
  png_set_bgr(png);  // memory holds B, G, R, A
  std::vector<png_bytep> rows(kHeight);
  for (int32_t y = 0; y < kHeight; ++y) t.PictureRowPointer(picture, &rows[y], y);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  void* document = MakeDocument();

  int32_t size = 0;
  uint8_t* ours = voxel::PngSaveMem(&size, document, 2);
  const std::vector<uint8_t> file(ours, ours + size);
  std::free(ours);
  const std::vector<uint8_t> theirs = LibpngEncode(document);
  std::printf("picture %dx%d: our file %d bytes, libpng's %zu bytes\n", kWidth, kHeight, size, theirs.size());

  // The encoder writes one IDAT chunk, right after the header chunk.
  const uint32_t idatSize = uint32_t(file[33]) << 24 | uint32_t(file[34]) << 16 | uint32_t(file[35]) << 8 | file[36];
  const uint8_t* idat = file.data() + 41;
  const uLong inflatedSize = uLong(kHeight) * (kWidth * 4 + 1);
  std::vector<uint8_t> reused(inflatedSize);
  auto inflateInto = [&](uint8_t* out) {
    uLongf n = inflatedSize;
    if (uncompress(out, &n, idat, idatSize) != Z_OK || n != inflatedSize) std::abort();
  };

  // Every decoder reads the same file.
  const std::vector<double> decode = MedianMs(
      runs, {[&] {
               void* p = voxel::PngLoadMem(file.data(), int32_t(file.size()), 3);
               if (!p) std::abort();
               voxel::PngTargetByNumber(3)->DestroyPicture(p);
             },
             [&] {
               if (!LibpngDecode(file)) std::abort();
             },
             [&] { inflateInto(reused.data()); },
             [&] {
               auto* fresh = static_cast<uint8_t*>(std::malloc(inflatedSize));
               if (!fresh) std::abort();
               inflateInto(fresh);
               std::free(fresh);
             }});
  const std::vector<double> encode = MedianMs(runs, {[&] {
                                                       int32_t n = 0;
                                                       uint8_t* bytes = voxel::PngSaveMem(&n, document, 2);
                                                       if (!bytes) std::abort();
                                                       std::free(bytes);
                                                     },
                                                     [&] {
                                                       if (LibpngEncode(document).empty()) std::abort();
                                                     }});
  voxel::PngTargetByNumber(2)->DestroyPicture(document);

  std::printf("decode: ours %.2f ms, libpng %.2f ms, inflate into a reused buffer %.2f ms, into a fresh one %.2f ms\n",
              decode[0], decode[1], decode[2], decode[3]);
  std::printf("  ours / inflate reused %.3f (target <= 1.05), / inflate fresh %.3f, / libpng %.3f (target <= 1)\n",
              decode[0] / decode[2], decode[0] / decode[3], decode[0] / decode[1]);
  std::printf("encode: ours %.2f ms, libpng %.2f ms, ratio %.3f (target <= 1)\n", encode[0], encode[1],
              encode[0] / encode[1]);
  return 0;
}
