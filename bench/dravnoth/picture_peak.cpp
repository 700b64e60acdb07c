// Time and peak memory of one GFXLoadPic, in a process of its own, so that
// the peak is the load's alone. The library is opened by path, so that an
// older build can be measured beside the current one.
//
//   dravnoth_picture_peak write FOLDER        the forged files, the TGA and
//                                             PCX files FreeImage's readers
//                                             mis-read whole, genuine
//                                             16384x16384 pictures (PNG 24-
//                                             and 32-bit, JPEG, progressive
//                                             4:4:4 JPEG), forged progressive
//                                             JPEGs of that size in 3 and 4
//                                             components, and small genuine
//                                             files (a flat 400x400 JPEG
//                                             coded arithmetically, a 1000x1000
//                                             RLE BMP of ten pixels), and
//                                             progressive JPEGs repeating
//                                             their last scan thousands of
//                                             times (and small twins), a JPEG
//                                             whose Exif thumbnail states a
//                                             progressive 16384x16384 picture
//   dravnoth_picture_peak LIBRARY FILE [W H]  loads FILE at W x H (0 0: its
//                                             own size), prints seconds, peak
//                                             resident MB and the result (its
//                                             size and a sum of its pixels)
#include <FreeImage.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "helpers/bitmaps.h"
#include "helpers/forged.h"
#include "helpers/misread.h"
#include "kit/image_files.h"

namespace {

constexpr unsigned kSide = 16384;

StringDescriptor Host(const std::string& text) {
  StringDescriptor s{nullptr, 0, 0};
  if (text.empty()) return s;
  s.data = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(s.data, text.c_str(), text.size() + 1);
  s.length = static_cast<std::uint32_t>(text.size());
  s.size = s.length + 1;
  return s;
}

// A gradient at the limit (every row alike, so it packs well), with an
// alpha that varies when the bitmap has one.
FIBITMAP* Gradient(unsigned bpp) {
  FIBITMAP* dib = FreeImage_Allocate(kSide, kSide, static_cast<int>(bpp));
  if (dib == nullptr) return nullptr;
  const unsigned step = bpp / 8;
  for (unsigned y = 0; y < kSide; ++y) {
    BYTE* row = FreeImage_GetScanLine(dib, static_cast<int>(y));
    for (unsigned x = 0; x < kSide; ++x, row += step) {
      row[FI_RGBA_BLUE] = static_cast<BYTE>(x >> 6);
      row[FI_RGBA_GREEN] = static_cast<BYTE>(y >> 6);
      row[FI_RGBA_RED] = 0x40;
      if (step == 4) row[FI_RGBA_ALPHA] = static_cast<BYTE>((x + y) >> 7);
    }
  }
  return dib;
}

// Genuine pictures at the limit: the gradient as 24-bit PNG, JPEG and
// progressive 4:4:4 JPEG, and with alpha as 32-bit PNG.
bool WriteGenuine(const std::filesystem::path& folder) {
  FIBITMAP* dib = Gradient(24);
  if (dib == nullptr) return false;
  bool ok = FreeImage_Save(FIF_PNG, dib, (folder / "genuine.png").c_str(), PNG_Z_BEST_COMPRESSION) &&
            FreeImage_Save(FIF_JPEG, dib, (folder / "genuine.jpg").c_str(), JPEG_QUALITYGOOD) &&
            FreeImage_Save(FIF_JPEG, dib, (folder / "genuine_progressive.jpg").c_str(),
                           JPEG_QUALITYGOOD | JPEG_PROGRESSIVE | JPEG_SUBSAMPLING_444);
  FreeImage_Unload(dib);
  dib = Gradient(32);
  ok = ok && dib != nullptr && FreeImage_Save(FIF_PNG, dib, (folder / "genuine32.png").c_str(), PNG_Z_BEST_COMPRESSION);
  if (dib != nullptr) FreeImage_Unload(dib);
  return ok;
}

int Write(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<gfxtest::ForgedFile> files = gfxtest::ForgedPictures(kSide, kSide);
  for (auto& f : gfxtest::MisreadPictures()) files.push_back(std::move(f));
  files.push_back({"progressive3.jpg", gfxtest::ForgedProgressiveJpeg(kSide, kSide, 3)});
  files.push_back({"progressive4.jpg", gfxtest::ForgedProgressiveJpeg(kSide, kSide, 4)});
  files.push_back({"ten_pixels.bmp", gfxtest::RleBmp(1000, 1000, std::string("\x0A\xC8\x00\x00\x00\x01", 6))});
  assets::WriteJpeg(folder / "arithmetic.jpg", assets::Picture(400, 400, assets::Rgb(96, 96, 96)), {.arithmetic = true});
  // Progressive grey pictures whose last scan comes again and again (libjpeg
  // decodes each repeat over the whole picture): 2896x2896 (just under 8 Mi
  // pixels, so that the arithmetic one is not held to its bytes) repeated
  // 8,000 times coded arithmetically (96 KB) and 3,000 times in Huffman codes
  // (93 KB), and 64x64 twins repeated 300 times.
  for (const bool arithmetic : {true, false}) {
    const std::string coding = arithmetic ? "arithmetic" : "huffman";
    const assets::JpegCoding repeated{
        .arithmetic = arithmetic, .progressive = true, .grey = true, .lastScanRepeats = arithmetic ? 8000 : 3000};
    assets::WriteJpeg(folder / ("repeated_scan_" + coding + ".jpg"), assets::Picture(2896, 2896, assets::Rgb(96, 96, 96)),
                      repeated);
    assets::WriteJpeg(folder / ("repeated_scan_" + coding + "_small.jpg"),
                      assets::Picture(64, 64, assets::Rgb(96, 96, 96)),
                      {.arithmetic = arithmetic, .progressive = true, .grey = true, .lastScanRepeats = 300});
  }
  // A 64x64 JPEG whose Exif thumbnail states a progressive 16384x16384
  // picture in three components (FreeImage decoded it unchecked).
  assets::WriteJpeg(folder / "exif_plain.jpg", assets::Picture(64, 64, assets::Rgb(96, 96, 96)));
  files.push_back({"exif_thumbnail.jpg", gfxtest::WithExifThumbnail(gfxtest::FileBytes((folder / "exif_plain.jpg").string()),
                                                                    gfxtest::ForgedProgressiveJpeg(kSide, kSide, 3, false))});
  for (const auto& f : files) {
    std::ofstream(folder / f.name, std::ios::binary).write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    std::printf("%-34s %zu bytes\n", f.name.c_str(), f.bytes.size());
  }
  return WriteGenuine(folder) ? 0 : 1;
}

template <typename F>
F Find(void* lib, const char* name) {
  return reinterpret_cast<F>(dlsym(lib, name));
}

int Load(const char* library, const std::string& file, unsigned w, unsigned h) {
  void* lib = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  auto init = Find<std::int32_t (*)(StringDescriptor&, StringDescriptor&, std::uint8_t)>(lib, "DLL_Main");
  auto load = Find<void* (*)(StringDescriptor&, std::uint16_t, std::uint16_t, std::uint8_t)>(lib, "GFXLoadPic");
  auto info = Find<GFXINFO_T (*)(void*)>(lib, "GFXInfo");
  if (init == nullptr || load == nullptr || info == nullptr) return 1;
  StringDescriptor p2 = Host(""), p1 = Host("");
  init(p2, p1, 0);
  StringDescriptor name = Host(file);
  const auto start = std::chrono::steady_clock::now();
  void* img = load(name, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const GFXINFO_T i = img != nullptr ? info(img) : GFXINFO_T{};
  // Every pixel read, so that a picture made of memory never written shows
  // under valgrind.
  std::uint32_t sum = 0;
  for (int y = 0; y < i.height; ++y)
    for (int x = 0; x < i.width * static_cast<int>(i.bytesPerPixel); ++x)
      sum = sum * 31 + static_cast<const unsigned char*>(img)[i.headerSize + y * i.pitch + x];
  std::printf("%-40s asked %ux%u: %.2f s, peak %.0f MB, gave %dx%d (pixel sum %08x)\n", file.c_str(), w, h, seconds,
              static_cast<double>(use.ru_maxrss) / 1024.0, i.width, i.height, sum);
  std::free(img);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2]);
  if (argc == 3 || argc == 5)
    return Load(argv[1], argv[2], argc == 5 ? static_cast<unsigned>(std::atoi(argv[3])) : 0,
                argc == 5 ? static_cast<unsigned>(std::atoi(argv[4])) : 0);
  std::fprintf(stderr, "usage: %s write FOLDER | LIBRARY FILE [W H]\n", argv[0]);
  return 2;
}
