// screenshot_compare COMMITTED FRESH: exit 0 when both pictures have the same
// size and pixels, 1 (with what differs) when not, 2 when one cannot be read.
#include <algorithm>
#include <cstdio>

#include "platform/harness/png.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: screenshot_compare COMMITTED FRESH\n");
    return 2;
  }
  plat::core::Frame committed, fresh;
  // Both files are read before anything is compared; if either fails, the tool gives status 2 and
  // names that file.
  for (auto [path, frame] : {std::pair{argv[1], &committed}, std::pair{argv[2], &fresh}}) {
    if (!plat::harness::LoadPng(path, *frame)) {
      std::fprintf(stderr, "screenshot_compare: cannot read %s\n", path);
      return 2;
    }
  }
  // Pixels are compared only at equal sizes, since both pictures are indexed with the fresh width.
  if (committed.width != fresh.width || committed.height != fresh.height) {
    std::fprintf(stderr, "screenshot_compare: %s is %dx%d, the fresh one %dx%d\n", argv[1], committed.width,
                 committed.height, fresh.width, fresh.height);
    return 1;
  }
  long differing = 0;
  // The box starts inverted, so the first differing pixel sets all four corners.
  int x0 = fresh.width, y0 = fresh.height, x1 = -1, y1 = -1;
  for (int y = 0; y < fresh.height; ++y)
    for (int x = 0; x < fresh.width; ++x) {
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(fresh.width) + static_cast<size_t>(x);
      if (committed.pixels[i] == fresh.pixels[i]) continue;
      ++differing;
      // Differing pixels at (3,4) and (10,2) grow the box to (3,2)-(10,4).
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (differing == 0) return 0;
  std::fprintf(stderr, "screenshot_compare: %ld pixels differ between %s and %s, within (%d,%d)-(%d,%d)\n",
               differing, argv[1], argv[2], x0, y0, x1, y1);
  return 1;
}
