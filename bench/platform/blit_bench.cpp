// 32-bit source-over and 8-bit transparent-index blits of a 320x200 and a
// 640x480 picture: ours and SDL_BlitSurface doing the same work.
// After the run each pair's time ratio is printed (SDL time / ours: above 1
// means ours is faster).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/core/blit.h"

namespace {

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

void BM_Alpha32_Ours(benchmark::State& s) { Ours(s, false); }
void BM_Alpha32_Sdl(benchmark::State& s) { Sdl(s, false); }
void BM_Trans8_Ours(benchmark::State& s) { Ours(s, true); }
void BM_Trans8_Sdl(benchmark::State& s) { Sdl(s, true); }

#define SIZES ->Args({320, 200})->Args({640, 480})
BENCHMARK(BM_Alpha32_Ours) SIZES;
BENCHMARK(BM_Alpha32_Sdl) SIZES;
BENCHMARK(BM_Trans8_Ours) SIZES;
BENCHMARK(BM_Trans8_Sdl) SIZES;

// Remembers each run's time to print SDL / ours per picture at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [name, ours] : times_) {
      const auto cut = name.find("_Ours");
      if (cut == std::string::npos) continue;
      const std::string sdlName = name.substr(0, cut) + "_Sdl" + name.substr(cut + 5);
      auto it = times_.find(sdlName);
      if (it != times_.end() && ours > 0)
        std::printf("ratio %-26s SDL/ours = %.2f\n", name.substr(3).c_str(), it->second / ours);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
