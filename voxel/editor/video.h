// The editor's one window and its OpenGL context: a compatibility-profile
// context, double-buffered, with a depth buffer of at least 16 bits.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

namespace voxel::editor {

// SDL video and events; false with the reason in *error (also when there is
// no display to show a window on).
bool StartSdl(std::string* error);
// Closes the video subsystem (and with it the window and context) and starts
// it again.
void RestartVideo();
// (Re)makes the window at width x height, or full screen on the desktop; on
// success the size the drawable really has comes back in the two outputs.
bool SetVideoMode(int32_t width, int32_t height, bool fullscreen, int32_t& drawableWidth, int32_t& drawableHeight);
SDL_Window* Window();
// "" when the context can hold 3D textures of any size, else what is missing.
std::string MissingGlFeatures();
void SetCaption(const std::string& text);
void QuitSdl();

}  // namespace voxel::editor
