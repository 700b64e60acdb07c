// GFXPut of a 256x256 picture onto a 640x480 target, in pixels per second,
// beside memcpy of the same rows (the physical limit for the plain copy).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "dravnoth/dravnoth.h"
#include "helpers/picture.h"

using gfxtest::Picture;

namespace {

Picture Source() {
  Picture src(256, 256, 0);
  std::uint32_t seed = 12345;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      seed = seed * 1664525u + 1013904223u;
      src.At(x, y) = 0xFF000000u | (seed >> 8);  // opaque, practically never the mask colour
    }
  return src;
}

// The number of destination pixels one call writes.
std::int64_t Covered(Picture& src, float scale, float angle) {
  Picture probe(640, 480, 0x00000000u);
  Picture white(256, 256, 0xFFFFFFFFu);
  GFXPut(probe.Data(), white.Data(), 320, 240, scale, angle, 0, 255);
  std::int64_t n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) n += probe.At(x, y) != 0;
  (void)src;
  return n;
}

void Put(benchmark::State& state, float scale, float angle, std::uint8_t alpha) {
  Picture src = Source();
  Picture dst(640, 480, 0xFF204060u);
  const std::int64_t pixels = Covered(src, scale, angle);
  for (auto _ : state) {
    GFXPut(dst.Data(), src.Data(), 320, 240, scale, angle, 0, alpha);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_PutCopy(benchmark::State& state) { Put(state, 1.0f, 0.0f, 255); }
void BM_PutRotatedScaled(benchmark::State& state) { Put(state, 1.7f, 33.0f, 255); }
void BM_PutBlend(benchmark::State& state) { Put(state, 1.0f, 0.0f, 128); }
void BM_PutRotatedBlend(benchmark::State& state) { Put(state, 1.7f, 33.0f, 128); }

void BM_MemcpyRows(benchmark::State& state) {
  Picture src = Source();
  Picture dst(640, 480, 0xFF204060u);
  for (auto _ : state) {
    for (int y = 0; y < 256; ++y) std::memcpy(&dst.At(192, y + 112), &src.At(0, y), 256 * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 256 * 256);
}

BENCHMARK(BM_MemcpyRows);
BENCHMARK(BM_PutCopy);
BENCHMARK(BM_PutBlend);
BENCHMARK(BM_PutRotatedScaled);
BENCHMARK(BM_PutRotatedBlend);

}  // namespace

BENCHMARK_MAIN();
