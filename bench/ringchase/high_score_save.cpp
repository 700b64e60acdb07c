// Time and peak memory of one high-score save when "high.dat" is large:
//   high_score_save [gigabytes]   (default 3)
// In a scratch folder, a sparse "high.dat" of that size (as truncate makes
// it) gets a new SURVIVAL best; prints the seconds the save took, the peak
// resident memory of the process and the file's size afterwards.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/v2/graphics.h"
#include "platform/v2/text.h"
#include "ringchase/high_scores.h"
#include "ringchase/records.h"

int main(int argc, char** argv) {
  using namespace ringchase;
  namespace fs = std::filesystem;
  const double gigabytes = argc > 1 ? std::atof(argv[1]) : 3.0;
  std::string folder = (fs::temp_directory_path() / "high_score_saveXXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  fs::current_path(folder);
  std::FILE* f = std::fopen(kHighScoreFile, "wb");
  if (f == nullptr) return 1;
  std::fclose(f);
  fs::resize_file(kHighScoreFile, static_cast<std::uintmax_t>(gigabytes * (1 << 30)));

  if (plat::v2::ScreenRes(640, 480, 32, 1, plat::v2::kScreenNoWindow) != 0) return 1;
  desktopHeight = 480;
  Gallery gallery;
  for (auto& t : gallery.thumbnails) t = plat::v2::ImageCreate(213, 160, 0xFF000000);
  LoadHighScores(gallery);
  gallery.highScores[1] = 42;
  const ScreenGeometry geometry{640, 480, 320, 240};
  const auto start = std::chrono::steady_clock::now();
  SaveHighScore(1, Player{}, gallery, geometry);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("high.dat of %.1f GB: save %.3f s, peak memory %.1f MB, file now %ju bytes\n", gigabytes, seconds,
              usage.ru_maxrss / 1024.0, static_cast<std::uintmax_t>(fs::file_size(kHighScoreFile)));
  for (auto* t : gallery.thumbnails) plat::v2::ImageDestroy(t);
  fs::current_path("/");
  fs::remove_all(folder);
  return 0;
}
