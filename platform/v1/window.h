// Face 1 presentation and window.
#pragma once

#include "platform/core/types.h"

namespace plat::v1 {

// Presents the screen. Until the first call the window refreshes on its own;
// from then on it shows only presented frames.
void Display();
void SetWindowTitle(const ByteString& title);
// The window's icon from an image (scaled to the icon size by the window).
void SetWindowIcon(ImageHandle image);
// 0 switches to full screen, 1 back to a window.
void SetFullscreen(int windowed);

}  // namespace plat::v1
