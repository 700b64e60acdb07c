#include "voxel/editor/video.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#include "platform/gl.h"

namespace voxel::editor {
namespace {

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;

void CloseWindow() {
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
}

bool HasExtension(const char* name) {
  const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + n, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

bool StartSdl(std::string* error) { return plat::gl::StartVideo(error); }

void RestartVideo() {
  CloseWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_InitSubSystem(SDL_INIT_VIDEO);
}

namespace {

bool OpenWindow(int32_t width, int32_t height, bool fullscreen, int depthBits) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
  const Uint32 flags = SDL_WINDOW_OPENGL | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE);
  window = plat::gl::OpenWindow("", width, height, flags);
  if (window) context = SDL_GL_CreateContext(window);
  if (context && SDL_GL_MakeCurrent(window, context) == 0) return true;
  CloseWindow();
  return false;
}

}  // namespace

bool SetVideoMode(int32_t width, int32_t height, bool fullscreen, int32_t& drawableWidth, int32_t& drawableHeight) {
  CloseWindow();
  // Faces of neighbouring layers meet at shallow depth differences: take a
  // finer depth buffer where there is one, 16 bits at the least.
  if (!OpenWindow(width, height, fullscreen, 24) && !OpenWindow(width, height, fullscreen, 16)) return false;
  // Frames are paced by the display where the driver can.
  SDL_GL_SetSwapInterval(1);
  // What the window really has: a bare X server keeps a full-screen window
  // at its old size while SDL reports the desktop's.
  plat::gl::DrawableSize(window, drawableWidth, drawableHeight);
  return true;
}

SDL_Window* Window() { return window; }

std::string MissingGlFeatures() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  if (version) std::sscanf(version, "%d", &major);
  if (major < 2 && !HasExtension("GL_ARB_texture_non_power_of_two"))
    return "3D textures of any size (OpenGL 2.0 or GL_ARB_texture_non_power_of_two)";
  if (!SDL_GL_GetProcAddress("glTexImage3D") || !SDL_GL_GetProcAddress("glTexSubImage3D"))
    return "the glTexImage3D and glTexSubImage3D entry points";
  return "";
}

void SetCaption(const std::string& text) {
  if (window) SDL_SetWindowTitle(window, text.c_str());
}

void QuitSdl() {
  CloseWindow();
  SDL_Quit();
}

}  // namespace voxel::editor
