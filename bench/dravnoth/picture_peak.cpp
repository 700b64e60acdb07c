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
//                                             progressive 16384x16384 picture,
//                                             files whose parts that make no
//                                             pixels a library read all the
//                                             same, and genuine JPEGs of long
//                                             progressions (each with a
//                                             small twin), JPEGs whose scans
//                                             go over 2896x2896 blocks again
//                                             and again or decode blocks of
//                                             large coefficients from a few
//                                             hundred bytes (and small
//                                             twins), a small one with a
//                                             marker libjpeg does not know,
//                                             and frames of component counts
//                                             the decoders cannot take
//   dravnoth_picture_peak LIBRARY FILE [W H]  loads FILE at W x H (0 0: its
//                                             own size), prints seconds (on
//                                             the clock and of CPU), peak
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
#include "kit/jpeg_components.h"
#include "kit/noise.h"
#include "kit/picture_bytes.h"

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

// A textured picture, as a photo codes: its JPEGs take about a bit a pixel.
assets::Picture Textured(int w, int h) {
  assets::Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double n = assets::FractalNoise(x / 40.0, y / 40.0, 5);
      p.At(x, y) = assets::Rgb(static_cast<int>(n * 255), static_cast<int>(255 - n * 200), (x * 3 + y) % 256);
    }
  return p;
}

// Files whose parts that make no pixels a library read all the same: a PNG
// whose text chunk states 2 GB (41 bytes), the Exif file below with its
// thumbnail in a JFIF extension (APP0 "JFXX") instead, a 16x16 PNG of 15
// compressed text chunks of 7.9 MB each, a 2896x2896 PNG of 724,736 colours
// (matched one by one to an 8-bit screen's palette), and an arithmetic-coded
// progressive 2896x2896 JPEG in four components whose second scan's
// selection runs backwards, which libjpeg refuses only there; then genuine
// JPEGs of longer progressions than libjpeg's (20 scans over a grey
// picture, its first 17, 39 over a colour one at 4:2:0 and 4:2:2, and
// successive approximation coded arithmetically at point transform 10, the
// colour not sampled). Each but the first with a small twin, for the fuzz
// seeds, and small genuine files with the metadata genuine files carry.
void AddUnneededParts(const std::filesystem::path& folder, std::vector<gfxtest::ForgedFile>& files) {
  const std::string thumbnail = gfxtest::ForgedProgressiveJpeg(kSide, kSide, 3, false);
  const std::string plain = gfxtest::FileBytes((folder / "exif_plain.jpg").string());
  const auto add = [&](const std::string& name, const std::string& bytes) { files.push_back({name, bytes}); };
  add("text_stating_2_gb.png", assets::PngOpening(4, 4, 8, 6) + std::string("\x7F\xFF\xFF\xFFtEXt", 8));
  add("jfxx_thumbnail.jpg", assets::WithSegmentFirst(plain, assets::JfxxThumbnail(thumbnail)));
  add("compressed_text.png", assets::PngWithCompressedText(15, 7900000));
  add("compressed_text_small.png", assets::PngWithCompressedText(3, 20000));
  add("many_colours.png", assets::ManyColoursPng(2896));
  add("many_colours_small.png", assets::ManyColoursPng(64));
  add("backward_selection.jpg", assets::BackwardSelectionJpeg(2896, 4));
  add("backward_selection_small.jpg", assets::BackwardSelectionJpeg(64, 4));
  add("selection_past_63_small.jpg", assets::BackwardSelectionJpeg(64, 3, true));
  // Genuine small files with the parts cameras, editors and exiftool add.
  add("metadata_small.jpg", assets::WithMetadata(assets::JpegBytes(Textured(64, 48), {}), plain));
  add("metadata_small.png", assets::WithChunksFirst(assets::PngBytes(Textured(64, 48)), assets::PngMetadata()));
  std::vector<assets::JpegScan> first17 = assets::LongGreyProgression();
  first17.resize(17);
  const struct {
    const char* name;
    assets::JpegCoding coding;
  } progressions[] = {
      {"grey_20_scans", {.grey = true, .scans = assets::LongGreyProgression()}},
      {"grey_first_17_scans", {.grey = true, .scans = first17}},
      {"colour_39_scans_420", {.scans = assets::LongColourProgression()}},
      {"colour_39_scans_422", {.sampled422 = true, .scans = assets::LongColourProgression()}},
      {"successive_approximation_10",
       {.arithmetic = true, .scans = assets::SuccessiveApproximation(3, 10), .sampled444 = true}},
  };
  for (const auto& p : progressions) {
    assets::WriteJpeg(folder / (std::string(p.name) + ".jpg"), Textured(640, 480), p.coding);
    assets::WriteJpeg(folder / (std::string(p.name) + "_small.jpg"), Textured(64, 48), p.coding);
  }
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
  files.push_back({"exif_thumbnail.jpg", assets::WithExifThumbnail(gfxtest::FileBytes((folder / "exif_plain.jpg").string()),
                                                                    gfxtest::ForgedProgressiveJpeg(kSide, kSide, 3, false))});
  AddUnneededParts(folder, files);
  // Arithmetic-coded JPEGs whose scans go over the blocks of 2896x2896 again
  // and again, with small twins, and a small baseline one with a marker
  // libjpeg does not know (JPG0) after its start of image.
  for (const bool small : {false, true}) {
    for (const assets::NamedBytes& f : assets::RepeatedPassesJpegs(small)) files.push_back({f.name, f.bytes});
    for (const assets::NamedBytes& f : assets::LargeCoefficientJpegs(small)) files.push_back({f.name, f.bytes});
  }
  const std::string plain = gfxtest::FileBytes((folder / "exif_plain.jpg").string());
  files.push_back({"unknown_marker_small.jpg", plain.substr(0, 2) + std::string("\xFF\xF0", 2) + plain.substr(2)});
  // Frames of 2 and of 5 to 10 components (FreeImage's decoder wrote past its
  // bitmap from 5 on).
  for (const assets::NamedBytes& f : assets::ComponentCountJpegs()) files.push_back({f.name, f.bytes});
  for (const auto& f : files) {
    std::ofstream(folder / f.name, std::ios::binary).write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    std::printf("%-34s %zu bytes\n", f.name.c_str(), f.bytes.size());
  }
  return WriteGenuine(folder) ? 0 : 1;
}

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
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
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  void* img = load(name, static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpuSeconds = CpuSeconds() - cpu;
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const GFXINFO_T i = img != nullptr ? info(img) : GFXINFO_T{};
  // Every pixel read, so that a picture made of memory never written shows
  // under valgrind.
  std::uint32_t sum = 0;
  for (int y = 0; y < i.height; ++y)
    for (int x = 0; x < i.width * static_cast<int>(i.bytesPerPixel); ++x)
      sum = sum * 31 + static_cast<const unsigned char*>(img)[i.headerSize + y * i.pitch + x];
  std::printf("%-40s asked %ux%u: %.2f s (CPU %.2f s), peak %.0f MB, gave %dx%d (pixel sum %08x)\n", file.c_str(), w, h,
              seconds, cpuSeconds, static_cast<double>(use.ru_maxrss) / 1024.0, i.width, i.height, sum);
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
