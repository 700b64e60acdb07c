// Face 1 presentation and window.
#pragma once

#include "platform/core/types.h"

namespace plat::v1 {

// Presents the screen. Until the first call the window refreshes on its own;
// from then on it shows only presented frames.
void Display();
void SetWindowTitle(const ByteString& title);
// The window's icon from an image (scaled by the platform); an 8-bit image's
// transparent index is see-through. A bad handle is runtime error 258.
void SetWindowIcon(ImageHandle image);
// 0 switches to full screen, 1 back to a window.
void SetFullscreen(int windowed);

}  // namespace plat::v1
