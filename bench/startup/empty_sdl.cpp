// The floor for a program's start: linked with SDL2 alone, it starts SDL and ends.
#include <SDL.h>

int main(int, char**) {
  SDL_Init(0);
  SDL_Quit();
  return 0;
}
