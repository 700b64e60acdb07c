// Time and peak memory of one face-1 LoadImage, in a process of its own, so
// that the peak is the load's alone: on no screen (a 32-bit image), or with
// --8bit on the duel's 8-bit screen (ScreenMode 13, its default palette), so
// that the picture is matched to the screen's palette. Built from an older
// tree too, it measures that tree's loading beside this.
//
//   plat_picture_peak [--8bit] FILE   loads FILE, prints seconds (on the
//                                     clock and of CPU), peak resident MB and
//                                     the image's size and a sum of its
//                                     pixels (or -1 when refused)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "platform/core/image.h"
#include "platform/v1.h"
#include "platform/v1/images.h"

namespace {

// Every byte of every row, so that two builds' images can be compared.
std::uint32_t PixelSum(plat::ImageHandle image) {
  const plat::v1::detail::ImageRecord* r = plat::v1::detail::Find(image);
  if (r == nullptr) return 0;
  const plat::core::Surface s = plat::core::SurfaceOf(r->buffer);
  std::uint32_t sum = 0;
  for (int y = 0; y < s.height; ++y) {
    const std::uint8_t* row = s.Row(y);
    for (int x = 0; x < s.width * s.bpp; ++x) sum = sum * 31 + row[x];
  }
  return sum;
}

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const bool eightBit = argc == 3 && std::strcmp(argv[1], "--8bit") == 0;
  if (argc != 2 && !eightBit) {
    std::fprintf(stderr, "usage: %s [--8bit] FILE\n", argv[0]);
    return 2;
  }
  const char* file = argv[argc - 1];
  if (eightBit) plat::v1::ScreenMode(13);  // no window: nothing was started
  const double cpu = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const plat::ImageHandle image = plat::v1::LoadImage(file);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  std::printf("%-40s %.2f s (CPU %.2f s), peak %.0f MB, gave ", file, seconds, CpuSeconds() - cpu,
              static_cast<double>(use.ru_maxrss) / 1024.0);
  if (image < -1)
    std::printf("%dx%d (pixel sum %08x)\n", plat::v1::ImageWidth(image), plat::v1::ImageHeight(image), PixelSum(image));
  else
    std::printf("-1\n");
  return 0;
}
