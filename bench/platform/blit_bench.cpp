// 32-bit source-over and 8-bit transparent-index blits of a 320x200 and a
// 640x480 picture: ours and SDL_BlitSurface doing the same work. Keyed 8-bit
// puts also run through the row loop our blit had before its 16-pixel loops
// (the _Old cases): the benchmark's picture, mixed keyed and opaque runs, an
// opaque disc on a keyed field, and the programs' own pictures as the
// asset generator makes them (the adventure's tiles, figures and text, the
// duel's sprites).
// After the run each pair's time ratio is printed (SDL or old time / ours:
// above 1 means ours is faster; medians when run with repetitions), and the
// pixel rate of the keyed blit at 640x480 against 320x200.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "keyed_scenes.h"
#include "platform/core/blit.h"

namespace {

using blitbench::Image;
using blitbench::Scene;
using plat::core::ImageBuffer;

// A picture with every alpha value: opaque and clear regions and soft
// edges, as a sprite or menu picture has.
std::uint32_t PixelAt(int x, int y, int w, int h) {
  const int dx = x - w / 2, dy = y - h / 2;
  const int d = dx * dx / (w / 8) + dy * dy / (h / 8);
  const int alpha = d < 40 ? 255 : d < 296 ? 255 - (d - 40) : 0;
  return static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>((x * 7) & 255) << 16 |
         static_cast<std::uint32_t>((y * 5) & 255) << 8 | static_cast<std::uint32_t>((x + y) & 255);
}
std::uint8_t IndexAt(int x, int y) { return static_cast<std::uint8_t>(((x / 3) ^ (y / 2)) % 23); }  // 0 transparent

Image IndexPicture(int w, int h) {
  Image p(plat::core::CreateImage(w, h, 1));
  const plat::core::Surface s = plat::core::SurfaceOf(p.get());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = IndexAt(x, y);
  return p;
}

// Keyed (0) and opaque runs of 1 to 64 pixels in turn.
Image RunsPicture(int w, int h) {
  Image p(plat::core::CreateImage(w, h, 1));
  const plat::core::Surface s = plat::core::SurfaceOf(p.get());
  std::uint32_t seed = 12345;
  auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int y = 0; y < h; ++y) {
    bool keyed = y % 2 == 0;
    for (int x = 0; x < w;) {
      const int run = std::min(w - x, 1 + static_cast<int>(next() % 64));
      for (int i = 0; i < run; ++i, ++x) s.Row(y)[x] = keyed ? 0 : static_cast<std::uint8_t>(1 + next() % 255);
      keyed = !keyed;
    }
  }
  return p;
}

// An opaque disc 0.9 of the height across, in the middle of a keyed field.
Image DiscPicture(int w, int h) {
  Image p(plat::core::CreateImage(w, h, 1));
  const plat::core::Surface s = plat::core::SurfaceOf(p.get());
  const int r = h * 9 / 10;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w, dy = 2 * y - h;
      s.Row(y)[x] = dx * dx + dy * dy <= r * r ? static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 255) : 0;
    }
  return p;
}

struct Pictures {
  ImageBuffer* ourSrc;
  ImageBuffer* ourDst;
  SDL_Surface* sdlSrc;
  SDL_Surface* sdlDst;
};

Pictures Make(int w, int h, bool indexed) {
  Pictures p;
  const int bpp = indexed ? 1 : 4;
  p.ourSrc = plat::core::CreateImage(w, h, bpp, 0);
  p.ourDst = plat::core::CreateImage(w, h, bpp, indexed ? 9 : 0xFF203040u);
  const auto format = indexed ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_ARGB8888;
  p.sdlSrc = SDL_CreateRGBSurfaceWithFormat(0, w, h, indexed ? 8 : 32, format);
  p.sdlDst = SDL_CreateRGBSurfaceWithFormat(0, w, h, indexed ? 8 : 32, format);
  const plat::core::Surface s = plat::core::SurfaceOf(p.ourSrc);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* sdlRow = static_cast<std::uint8_t*>(p.sdlSrc->pixels) + y * p.sdlSrc->pitch;
      if (indexed) {
        s.Row(y)[x] = IndexAt(x, y);
        sdlRow[x] = IndexAt(x, y);
      } else {
        s.Row32(y)[x] = PixelAt(x, y, w, h);
        reinterpret_cast<std::uint32_t*>(sdlRow)[x] = PixelAt(x, y, w, h);
      }
    }
  if (indexed) {
    // The same palette on both so SDL copies indices without mapping.
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), 0, 255};
    SDL_SetPaletteColors(p.sdlSrc->format->palette, colours, 0, 256);
    SDL_SetPaletteColors(p.sdlDst->format->palette, colours, 0, 256);
    SDL_SetColorKey(p.sdlSrc, SDL_TRUE, 0);
    SDL_FillRect(p.sdlDst, nullptr, 9);
  } else {
    SDL_SetSurfaceBlendMode(p.sdlSrc, SDL_BLENDMODE_BLEND);
    SDL_FillRect(p.sdlDst, nullptr, 0xFF203040u);
  }
  return p;
}

void Free(Pictures& p) {
  plat::core::DestroyImage(p.ourSrc);
  plat::core::DestroyImage(p.ourDst);
  SDL_FreeSurface(p.sdlSrc);
  SDL_FreeSurface(p.sdlDst);
}

void Ours(benchmark::State& state, bool indexed) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Pictures p = Make(w, h, indexed);
  const plat::core::Surface src = plat::core::SurfaceOf(p.ourSrc), dst = plat::core::SurfaceOf(p.ourDst);
  plat::core::BlitParams params;
  params.op = indexed ? plat::core::BlitOp::SkipIndex : plat::core::BlitOp::AlphaBlend;
  params.transparentIndex = 0;
  for (auto _ : state) {
    plat::core::Blit(dst, src, plat::core::WholeOf(src), 0, 0, params);
    benchmark::DoNotOptimize(dst.pixels[0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
  Free(p);
}

void Sdl(benchmark::State& state, bool indexed) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  Pictures p = Make(w, h, indexed);
  for (auto _ : state) {
    SDL_Rect at{0, 0, w, h};
    SDL_BlitSurface(p.sdlSrc, nullptr, p.sdlDst, &at);
    benchmark::DoNotOptimize(static_cast<std::uint8_t*>(p.sdlDst->pixels)[0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
  Free(p);
}

// A scene drawn by our blit or by the old row loop.
void Draw(benchmark::State& state, const Scene& scene, bool old) {
  for (auto _ : state) {
    old ? blitbench::DrawOld(scene) : blitbench::DrawOurs(scene);
    benchmark::DoNotOptimize(scene.destination->Pixels()[0]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * scene.Pixels());
}

// A picture of the benchmark's size, put whole with the key 0.
template <Image (*Picture)(int, int), bool old>
void Whole(benchmark::State& state) {
  const Scene scene = blitbench::OnePicture(Picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))), 0);
  Draw(state, scene, old);
}

// The programs' pictures are read once, on first use.
const blitbench::AdventureScenes& Adventure() {
  static const blitbench::AdventureScenes scenes = blitbench::Adventure(BENCH_RUN_DIR);
  return scenes;
}
const Scene& Duel() {
  static const Scene scene = blitbench::Duel(BENCH_RUN_DIR);
  return scene;
}

void BM_Alpha32_Ours(benchmark::State& s) { Ours(s, false); }
void BM_Alpha32_Sdl(benchmark::State& s) { Sdl(s, false); }
void BM_Trans8_Ours(benchmark::State& s) { Ours(s, true); }
void BM_Trans8_Sdl(benchmark::State& s) { Sdl(s, true); }
void BM_Trans8_Old(benchmark::State& s) { Whole<IndexPicture, true>(s); }
void BM_Runs8_Ours(benchmark::State& s) { Whole<RunsPicture, false>(s); }
void BM_Runs8_Old(benchmark::State& s) { Whole<RunsPicture, true>(s); }
void BM_Disc8_Ours(benchmark::State& s) { Whole<DiscPicture, false>(s); }
void BM_Disc8_Old(benchmark::State& s) { Whole<DiscPicture, true>(s); }
void BM_AdventureTiles_Ours(benchmark::State& s) { Draw(s, Adventure().tiles, false); }
void BM_AdventureTiles_Old(benchmark::State& s) { Draw(s, Adventure().tiles, true); }
void BM_AdventureFigures_Ours(benchmark::State& s) { Draw(s, Adventure().figures, false); }
void BM_AdventureFigures_Old(benchmark::State& s) { Draw(s, Adventure().figures, true); }
void BM_AdventureText_Ours(benchmark::State& s) { Draw(s, Adventure().text, false); }
void BM_AdventureText_Old(benchmark::State& s) { Draw(s, Adventure().text, true); }
void BM_DuelSprites_Ours(benchmark::State& s) { Draw(s, Duel(), false); }
void BM_DuelSprites_Old(benchmark::State& s) { Draw(s, Duel(), true); }

// The spread of repeated runs, beside the mean, median and deviation.
double Lowest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Highest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

#define SPREAD ->ComputeStatistics("min", Lowest)->ComputeStatistics("max", Highest)
#define SIZES ->Args({320, 200})->Args({640, 480}) SPREAD
#define LARGE ->Args({640, 480}) SPREAD
BENCHMARK(BM_Alpha32_Ours) SIZES;
BENCHMARK(BM_Alpha32_Sdl) SIZES;
BENCHMARK(BM_Trans8_Ours) SIZES;
BENCHMARK(BM_Trans8_Old) SIZES;
BENCHMARK(BM_Trans8_Sdl) SIZES;
BENCHMARK(BM_Runs8_Ours) LARGE;
BENCHMARK(BM_Runs8_Old) LARGE;
BENCHMARK(BM_Disc8_Ours) LARGE;
BENCHMARK(BM_Disc8_Old) LARGE;
BENCHMARK(BM_AdventureTiles_Ours) SPREAD;
BENCHMARK(BM_AdventureTiles_Old) SPREAD;
BENCHMARK(BM_AdventureFigures_Ours) SPREAD;
BENCHMARK(BM_AdventureFigures_Old) SPREAD;
BENCHMARK(BM_AdventureText_Ours) SPREAD;
BENCHMARK(BM_AdventureText_Old) SPREAD;
BENCHMARK(BM_DuelSprites_Ours) SPREAD;
BENCHMARK(BM_DuelSprites_Old) SPREAD;

// Remembers each case's time (the median of repeated runs) to print, at the
// end, SDL / ours and old / ours per picture and the keyed blit's pixel rate
// at 640x480 against 320x200 (its goal: at least 0.8).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[name] = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration)
        times_[name] = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, median] : medians_) times_[name] = median;
    for (const auto& [name, ours] : times_) {
      const auto cut = name.find("_Ours");
      if (cut == std::string::npos || ours <= 0) continue;
      for (const char* other : {"Sdl", "Old"}) {
        auto it = times_.find(name.substr(0, cut) + "_" + other + name.substr(cut + 5));
        if (it != times_.end())
          std::printf("ratio %-30s %s/ours = %.2f\n", name.substr(3).c_str(), other, it->second / ours);
      }
    }
    const auto small = times_.find("BM_Trans8_Ours/320/200"), large = times_.find("BM_Trans8_Ours/640/480");
    if (small != times_.end() && large != times_.end() && large->second > 0)
      std::printf("rate Trans8_Ours 640x480 / 320x200 = %.2f\n",
                  (640.0 * 480 / large->second) / (320.0 * 200 / small->second));
  }

 private:
  std::map<std::string, double> times_, medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
