// A real GL context for tests: SDL's offscreen video driver with Mesa (EGL).
// The window and its context live until the process ends: closing them
// unloads Mesa's driver, whose start-up allocations would then be reported as
// leaks from an unknown module.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::testing {

class RealGl : public ::testing::Test {
 public:
  // The part of the window most tests draw into (from its bottom left corner).
  static constexpr int kWindowWidth = 160;
  static constexpr int kWindowHeight = 120;
  // The window itself, large enough for the editor's own 800 x 600 frames.
  static constexpr int kFullWidth = 800;
  static constexpr int kFullHeight = 600;

 protected:
  void SetUp() override {
    static SDL_Window* window = nullptr;
    static SDL_GLContext context = nullptr;
    if (!context) {
      ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the tests' default is the dummy driver
      if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video: " << SDL_GetError();
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      window = SDL_CreateWindow("voxel", 0, 0, kFullWidth, kFullHeight, SDL_WINDOW_OPENGL);
      if (window) context = SDL_GL_CreateContext(window);
      if (!context) GTEST_SKIP() << "no GL context: " << SDL_GetError();
    }
    ResetVolumeStore();
    InitVolumes(SDL_GL_GetProcAddress, 0);
  }
  void TearDown() override {
    ResetVolumeStore();
    gl::LoadEntryPoints(nullptr);
  }

  // The colour buffer as 0xRRGGBB words, rows from the bottom (GL's order).
  static std::vector<uint32_t> ReadPixels(int width, int height);
  static uint32_t PixelAt(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    return pixels[static_cast<size_t>(y) * width + x];
  }
  // Window position (GL's, y up) of a model-space point under the current matrices.
  static bool Project(double x, double y, double z, int& wx, int& wy);
};

}  // namespace voxel::testing
