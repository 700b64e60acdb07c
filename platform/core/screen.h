// The screen model both faces draw on and the presenter shows.
//
// One screen at a time. It is a set of pages, each an ImageBuffer in our own
// memory (8-bit indices or 32-bit 0xAARRGGBB); a window, if any, only shows
// the visible page. Drawing and text go to the work page (face 2) or to the
// current destination image (face 1, which may be any page or image).
//
// For the presenter (no window code lives here):
//   CurrentScreen()      the model: size, depth, pages, work/visible page,
//                        palette (8-bit screens; only the first `colours`
//                        entries are shown), window kind, mode number.
//   ScreenChanges()      a counter that grows whenever anything that can
//                        change the shown picture happens (drawing on a
//                        page, palette, page switch, new screen).
//   RowChangedSince()    which rows of a page drawing touched since a
//                        value of that counter.
//   VisibleRgb(out)      the visible page as 0xFFRRGGBB pixels, row by row,
//                        through the palette; the alpha byte of 32-bit
//                        screens is ignored (nothing blends with the desktop).
//   RgbOf(page, out)     the same for any page.
// Face 1 may make one of its own images the screen (AdoptScreen): the page
// then belongs to that image and is not freed with the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/image.h"
#include "platform/core/palette.h"

namespace plat::core {

enum class WindowKind { Window, FullScreen, None };

struct Screen {
  bool open = false;
  int mode = 0;           // the face's mode number (13, 7, 18) or 0 for any other screen
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;  // 1 or 4
  int colours = 256;      // palette entries the screen shows (16 on face 1's mode 7)
  std::vector<ImageBuffer*> pages;
  bool ownsPages = true;
  int work = 0;
  int visible = 0;
  Palette palette{};
  WindowKind window = WindowKind::Window;
  int cellHeight = 8;     // built-in font cell height of this screen: 8 or 16

  ImageBuffer* WorkPage() const { return pages.empty() ? nullptr : pages[static_cast<size_t>(work)]; }
  ImageBuffer* VisiblePage() const { return pages.empty() ? nullptr : pages[static_cast<size_t>(visible)]; }
  bool IsPage(const void* image) const {
    for (const ImageBuffer* p : pages)
      if (p == image) return true;
    return false;
  }
};

struct ScreenSpec {
  int mode = 0;
  int width = 0;
  int height = 0;
  int bytesPerPixel = 4;
  int pages = 1;
  int colours = 256;
  int cellHeight = 8;
  WindowKind window = WindowKind::Window;
  PaletteScaling scaling = PaletteScaling::Truncated;
};

const Screen& CurrentScreen();
Screen& MutableScreen();

// A new screen: pages cleared to 0, default palette, work and visible page 0.
// Returns false (and keeps no screen) when the pages cannot be made.
bool OpenScreen(const ScreenSpec& spec);
// An existing image becomes the only page of the screen (not freed with it).
bool AdoptScreen(ImageBuffer* image, int mode, int cellHeight, WindowKind window);
void CloseScreen();

// Work/visible pages; out-of-range numbers are ignored.
void SetPages(int work, int visible);

std::uint64_t ScreenChanges();
// Anything may have changed, on every page.
void NoteChange();
// Drawing on `target`: a change when it is one of the screen's pages, on
// its rows [top, bottom) (clamped to the page), or on all of them. The
// presenter then looks only at the rows that were drawn on.
void NoteDrawn(const void* target);
void NoteRowsDrawn(const void* target, long long top, long long bottom);
// Whether row `y` of page `page` may have changed since ScreenChanges() was `since`.
bool RowChangedSince(int page, int y, std::uint64_t since);

void RgbOf(const ImageBuffer* page, std::vector<std::uint32_t>& out);
void VisibleRgb(std::vector<std::uint32_t>& out);

// The desktop's size for ScreenInfo before a screen is open. The window
// backend installs a query; without one it is SUITE_DESKTOP ("WxH"), else
// 1024x768, depth 32.
struct DesktopSize {
  int width;
  int height;
  int depth;
};
void SetDesktopQuery(std::function<DesktopSize()> query);
DesktopSize Desktop();

}  // namespace plat::core
