// Time and peak memory of one face-1 LoadImage (no screen open: a 32-bit
// image), in a process of its own, so that the peak is the load's alone.
// Built from an older tree too, it measures that tree's loading beside this.
//
//   plat_picture_peak FILE     loads FILE, prints seconds, peak resident MB
//                              and the image's size (or -1 when refused)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "platform/v1.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const plat::ImageHandle image = plat::v1::LoadImage(argv[1]);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  std::printf("%-40s %.2f s, peak %.0f MB, gave ", argv[1], seconds, static_cast<double>(use.ru_maxrss) / 1024.0);
  if (image < -1)
    std::printf("%dx%d\n", plat::v1::ImageWidth(image), plat::v1::ImageHeight(image));
  else
    std::printf("-1\n");
  return 0;
}
