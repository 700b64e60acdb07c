#include "platform/core/screen.h"

#include <cstdio>
#include <cstdlib>

namespace plat::core {

namespace {

// Never destroyed: the pages stay valid for anything that runs at exit.
Screen& TheScreen() {
  static Screen* screen = new Screen;
  return *screen;
}

std::uint64_t& Changes() {
  static std::uint64_t changes = 0;
  return changes;
}

std::function<DesktopSize()>& DesktopQuery() {
  static std::function<DesktopSize()> query;
  return query;
}

void FreePages(Screen& s) {
  if (s.ownsPages)
    for (ImageBuffer* p : s.pages) DestroyImage(p);
  s.pages.clear();
}

}  // namespace

const Screen& CurrentScreen() { return TheScreen(); }
Screen& MutableScreen() { return TheScreen(); }

bool OpenScreen(const ScreenSpec& spec) {
  CloseScreen();
  Screen& s = TheScreen();
  const int pageCount = spec.pages < 1 ? 1 : spec.pages;
  std::vector<ImageBuffer*> pages;
  for (int i = 0; i < pageCount; ++i) {
    ImageBuffer* page = CreateImage(spec.width, spec.height, spec.bytesPerPixel, 0);
    if (page == nullptr) {
      for (ImageBuffer* p : pages) DestroyImage(p);
      NoteChange();
      return false;
    }
    pages.push_back(page);
  }
  s.open = true;
  s.mode = spec.mode;
  s.width = spec.width;
  s.height = spec.height;
  s.bytesPerPixel = spec.bytesPerPixel;
  s.colours = spec.colours;
  s.pages = std::move(pages);
  s.ownsPages = true;
  s.work = s.visible = 0;
  s.palette = DefaultPalette(spec.scaling);
  s.window = spec.window;
  s.cellHeight = spec.cellHeight;
  NoteChange();
  return true;
}

bool AdoptScreen(ImageBuffer* image, int mode, int cellHeight, WindowKind window) {
  const Surface surf = SurfaceOf(image);
  if (!surf.Valid()) return false;
  CloseScreen();
  Screen& s = TheScreen();
  s.open = true;
  s.mode = mode;
  s.width = surf.width;
  s.height = surf.height;
  s.bytesPerPixel = surf.bpp;
  s.colours = 256;
  s.pages = {image};
  s.ownsPages = false;
  s.work = s.visible = 0;
  s.palette = DefaultPalette(PaletteScaling::Rounded);
  s.window = window;
  s.cellHeight = cellHeight;
  NoteChange();
  return true;
}

void CloseScreen() {
  Screen& s = TheScreen();
  FreePages(s);
  s = Screen{};
  NoteChange();
}

void SetPages(int work, int visible) {
  Screen& s = TheScreen();
  const int n = static_cast<int>(s.pages.size());
  if (work >= 0 && work < n) s.work = work;
  if (visible >= 0 && visible < n) s.visible = visible;
  NoteChange();
}

std::uint64_t ScreenChanges() { return Changes(); }
void NoteChange() { ++Changes(); }

void RgbOf(const ImageBuffer* page, std::vector<std::uint32_t>& out) {
  const Surface surf = SurfaceOf(page);
  out.clear();
  if (!surf.Valid()) return;
  const Screen& s = TheScreen();
  out.resize(static_cast<size_t>(surf.width) * static_cast<size_t>(surf.height));
  std::uint32_t* dst = out.data();
  for (int y = 0; y < surf.height; ++y) {
    const std::uint8_t* row = surf.Row(y);
    if (surf.bpp == 1) {
      const ColorValue mask = s.colours >= 256 ? 255 : static_cast<ColorValue>(s.colours - 1);
      for (int x = 0; x < surf.width; ++x) *dst++ = s.palette[row[x] & mask] | 0xFF000000u;
    } else if (surf.bpp == 4) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(row);
      for (int x = 0; x < surf.width; ++x) *dst++ = p[x] | 0xFF000000u;
    } else {
      for (int x = 0; x < surf.width; ++x) *dst++ = 0xFF000000u;
    }
  }
}

void VisibleRgb(std::vector<std::uint32_t>& out) { RgbOf(TheScreen().VisiblePage(), out); }

void SetDesktopQuery(std::function<DesktopSize()> query) { DesktopQuery() = std::move(query); }

DesktopSize Desktop() {
  if (DesktopQuery()) return DesktopQuery()();
  DesktopSize d{1024, 768, 32};
  if (const char* env = std::getenv("SUITE_DESKTOP")) {
    int w = 0, h = 0;
    if (std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
      d.width = w;
      d.height = h;
    }
  }
  return d;
}

}  // namespace plat::core
