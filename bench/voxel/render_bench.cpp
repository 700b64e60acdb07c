// Frames per second of the voxel renderer at 800 x 600 (on whatever GL the
// offscreen driver gives, llvmpipe on a machine without a GPU), for documents
// of 32, 128 and 256 voxels a side half filled with noise; and the cost of
// one voxel pick on the largest.
#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "voxel/volume/camera.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/picking.h"
#include "voxel/volume/render.h"
#include "voxel/volume/volume_store.h"

namespace {

using namespace voxel;

constexpr int kWidth = 800, kHeight = 600;

bool OpenWindow() {
  static bool open = false;
  if (open) return true;
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
  if (!window || !SDL_GL_CreateContext(window)) return false;
  SDL_GL_SetSwapInterval(0);
  open = true;
  return true;
}

// A document of side n, half of its cells a random opaque colour, seen as the
// editor first shows it, turned a little so that three sides face the eye.
bool MakeDocument(int32_t n) {
  if (!OpenWindow()) return false;
  ResetVolumeStore();
  InitVolumes(SDL_GL_GetProcAddress, 0);
  ResizeMainVolume(n, n, n, 0);
  std::mt19937 random(1);
  LockTarget();
  uint32_t* words = TargetVoxelData();
  const int64_t count = int64_t{n} * n * n;
  for (int64_t i = 0; i < count; ++i) words[i] = random() % 2 ? 0xFF000000u | (random() & 0xFFFFFF) : 0;
  UnlockTarget();
  YawView(0.5);
  PitchView(-0.4);
  return true;
}

// One frame as the editor's loop draws the document.
void DrawDocumentFrame() {
  BeginFrame(kWidth, kHeight, FrameNoLights | FrameNoCamera | FrameNoState);
  BeginFrame(0, 0, FrameNoClear);
  DrawVolume(-1);
  glFinish();
}

void BM_RenderFrame(benchmark::State& state) {
  if (!MakeDocument(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("no GL context");
    return;
  }
  DrawDocumentFrame();  // the driver compiles its shaders at the first draw
  for (auto _ : state) DrawDocumentFrame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Arg(32)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PickVoxel(benchmark::State& state) {
  if (!MakeDocument(256)) {
    state.SkipWithError("no GL context");
    return;
  }
  BeginFrame(kWidth, kHeight, FrameNoClear | FrameNoLights | FrameNoState);
  int32_t x = 0;
  for (auto _ : state) {
    Vec3i hit, front;
    double best = -1.0;
    benchmark::DoNotOptimize(PickVoxel(hit, front, 300 + x, 280, best));
    x = (x + 7) % 200;
  }
}
BENCHMARK(BM_PickVoxel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
