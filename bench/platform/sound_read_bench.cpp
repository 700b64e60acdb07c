// Reading a sound before it plays: its pages, its Vorbis setups and its
// length, as an effect (every packet counted, up to the effect limits) and as
// a theme (every page and setup checked, nothing counted against a limit), on
// the duel's own sounds and on a 50 MB theme made of the duel's theme's
// pages over and over.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/backend/ogg_pages.h"
#include "platform/backend/sound_length.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(DUEL_RUN_DIR) / "ZELBORNE" / "sound";

// The theme's header pages, then its other pages again and again,
// renumbered, to about `bytes`.
fs::path LongTheme(std::size_t bytes) {
  const fs::path path = fs::temp_directory_path() / "plat_sound_read_bench_theme.ogg";
  if (fs::exists(path) && fs::file_size(path) >= bytes) return path;
  std::ifstream in(kSounds / "theme.ogg", std::ios::binary);
  const std::string theme((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::string> pages;
  for (std::size_t at = 0; at + 27 <= theme.size();) {
    const std::size_t segments = static_cast<unsigned char>(theme[at + 26]);
    std::size_t size = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(theme[at + 27 + i]);
    pages.push_back(theme.substr(at, size));
    at += size;
  }
  std::string out;
  std::uint32_t sequence = 0;
  auto put = [&](std::string page) {
    page[5] = static_cast<char>(page[5] & ~0x04);  // no end of stream
    for (int i = 0; i < 4; ++i) page[18 + i] = static_cast<char>(sequence >> (8 * i));
    ++sequence;
    for (int i = 0; i < 4; ++i) page[22 + i] = 0;
    const std::uint32_t sum = plat::backend::OggPageChecksum(reinterpret_cast<const unsigned char*>(page.data()), page.size());
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<char>(sum >> (8 * i));
    out += page;
  };
  constexpr std::size_t kHeaderPages = 2;  // the encoder's: identification, then comments and setup
  for (std::size_t i = 0; i < kHeaderPages; ++i) put(pages[i]);
  while (out.size() < bytes)
    for (std::size_t i = kHeaderPages; i < pages.size(); ++i) put(pages[i]);
  std::ofstream(path, std::ios::binary) << out;
  return path;
}

void Read(benchmark::State& state, const fs::path& path, bool effect) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    const plat::backend::SoundLength length = plat::backend::MeasureSound(f, effect ? 300 : kNone);
    std::fclose(f);
    if (length.damaged || length.noStream) state.SkipWithError("the sound is refused");
    benchmark::DoNotOptimize(length.seconds);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void BM_ReadEffect(benchmark::State& state) { Read(state, kSounds / "touche.ogg", true); }
void BM_ReadTheme(benchmark::State& state) { Read(state, kSounds / "theme.ogg", false); }
void BM_ReadTheme50Mb(benchmark::State& state) { Read(state, LongTheme(50'000'000), false); }

BENCHMARK(BM_ReadEffect);
BENCHMARK(BM_ReadTheme);
BENCHMARK(BM_ReadTheme50Mb)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
