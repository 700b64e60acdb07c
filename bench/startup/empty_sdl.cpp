// The floor for a program's start: linked with SDL2 alone, it does what any
// program that shows something must, on the driver its run names (SDL's
// dummy driver in the bench, as headless): SDL video and events, a 640x480
// window with a renderer and a streaming screen texture, one frame shown, the
// end. With --bare it only starts SDL and ends: the cost of the process and
// of loading SDL2.
#include <SDL.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
    SDL_Init(0);
    SDL_Quit();
    return 0;
  }
  constexpr int kWidth = 640, kHeight = 480;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return 1;
  SDL_Texture* screen =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
  if (!screen) return 1;
  const std::vector<Uint32> pixels(static_cast<size_t>(kWidth) * kHeight, 0xFF000000u);
  SDL_UpdateTexture(screen, nullptr, pixels.data(), kWidth * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, screen, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  for (SDL_Event e; SDL_PollEvent(&e);) {
  }
  SDL_DestroyTexture(screen);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
