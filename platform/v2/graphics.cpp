/*
 * Implements Face 2 screens, pages, images, drawing and bitmaps over the core screen. One
 * FaceState, shared by all calls, holds text colours, font, cursor and pen position, and opening a
 * screen resets it. Drawing calls target the given image, or the screen's work page when given
 * null. After each change they record which rows were drawn, so the presenter looks only at those
 * rows. ScreenCopy moves a finished page onto another, copying only the rows that changed, then
 * counts a frame and pumps events.
 */
#include "platform/v2/graphics.h"

#include "platform/core/present.h"
#include "platform/core/pump.h"

#include <algorithm>
#include <cstring>

#include "platform/core/bmp.h"
#include "platform/core/paths.h"
#include "platform/core/screen.h"
#include "platform/v2/state.h"

namespace plat::v2 {

namespace detail {

// Function-local static: it is built on first use, and the whole face shares this one state.
FaceState& State() {
  static FaceState state;
  return state;
}

void ResetState(int bytesPerPixel, int font) {
  FaceState& s = State();
  // The state is replaced whole before the colours are set, so the pen and cursor of an earlier
  // screen do not carry over.
  s = FaceState{};
  s.text.font = font;
  // 8-bit screens use palette indices 15 on 0; 32-bit screens use 0xFFFFFFFF on 0xFF000000.
  s.text.foreground = bytesPerPixel == 1 ? 15u : 0xFFFFFFFFu;
  s.text.background = bytesPerPixel == 1 ? 0u : 0xFF000000u;
}

}  // namespace detail

namespace {

// Null means the current work page, so drawing follows whichever work page ScreenSet chose.
core::Surface Target(ImageBuffer* image) {
  return core::SurfaceOf(image != nullptr ? image : core::CurrentScreen().WorkPage());
}
const ImageBuffer* TargetImage(ImageBuffer* image) {
  return image != nullptr ? image : core::CurrentScreen().WorkPage();
}

// One page onto another of the same screen, row by row: only the rows that
// differ are copied and count as drawn, so a frame drawn again as it was
// leaves the presenter nothing to look at.
void CopyChangedRows(ImageBuffer* to, const ImageBuffer* from) {
  const core::Surface dst = core::SurfaceOf(to), src = core::SurfaceOf(from);
  // An invalid page, or pages of a different size or depth, fall back to one whole blit that marks
  // the entire target drawn.
  if (!dst.Valid() || !src.Valid() || dst.width != src.width || dst.height != src.height || dst.bpp != src.bpp) {
    core::Blit(dst, src, core::WholeOf(src), 0, 0, {});
    core::NoteDrawn(to);
    return;
  }
  const auto rowBytes = static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.bpp);
  int runFrom = -1;
  // The loop runs one step past the last row, where y == height counts as unchanged, so a changed
  // run that reaches the bottom is still reported.
  for (int y = 0; y <= src.height; ++y) {
    const bool differs = y < src.height && std::memcmp(dst.Row(y), src.Row(y), rowBytes) != 0;
    if (differs) {
      std::memcpy(dst.Row(y), src.Row(y), rowBytes);
      if (runFrom < 0) runFrom = y;
    } else if (runFrom >= 0) {
      // Reports the half-open run [runFrom, y): if rows 5 to 7 changed and row 8 did not, this is
      // NoteRowsDrawn(to, 5, 8).
      core::NoteRowsDrawn(to, runFrom, y);
      runFrom = -1;
    }
  }
}

core::WindowKind KindOf(int flags) {
  // Negative flags give no window. Only the exact full-screen flag gives full screen; any other
  // non-negative value gives a window.
  if (flags < 0) return core::WindowKind::None;
  return flags == kScreenFullScreen ? core::WindowKind::FullScreen : core::WindowKind::Window;
}

int Open(int mode, int width, int height, int depth, int pages, int flags, int font) {
  int bpp;
  // Depth 8 means one byte per pixel, and 24 or 32 mean four. Any other depth returns 1 before the
  // screen is touched.
  if (depth == 8)
    bpp = 1;
  else if (depth == 24 || depth == 32)
    bpp = 4;
  else
    return 1;
  core::ScreenSpec spec;
  spec.mode = mode;
  spec.width = width;
  spec.height = height;
  spec.bytesPerPixel = bpp;
  // Clamped to 1..16 pages: 0 gives 1 page and 20 gives 16.
  spec.pages = std::clamp(pages, 1, 16);
  spec.cellHeight = font == core::kFont8x16 ? 16 : 8;
  spec.window = KindOf(flags);
  spec.scaling = core::PaletteScaling::Truncated;
  // The face state is reset only after the screen opened, so a failed open keeps the old colours
  // and font.
  if (!core::OpenScreen(spec)) return 1;
  detail::ResetState(bpp, font);
  return 0;
}

}  // namespace

int ScreenMode(int mode, int depth, int pages, int flags) {
  // Mode 18 is the only one accepted, always at 640x480 with the 8x16 font; any other mode returns
  // 1.
  if (mode != 18) return 1;
  return Open(mode, 640, 480, depth, pages, flags, core::kFont8x16);
}

int ScreenRes(int width, int height, int depth, int pages, int flags) {
  // Passes mode 0 with the caller's size and the 8x8 font.
  return Open(0, width, height, depth, pages, flags, core::kFont8x8);
}

void ScreenInfo(int& width, int& height, int& depth) {
  const core::Screen& s = core::CurrentScreen();
  // With no screen open, the desktop's size and depth are reported instead.
  if (s.open) {
    width = s.width;
    height = s.height;
    // Four bytes per pixel reports 32, even for a screen opened with depth 24.
    depth = s.bytesPerPixel * 8;
  } else {
    const core::DesktopSize d = core::Desktop();
    width = d.width;
    height = d.height;
    depth = d.depth;
  }
}

void ScreenSet(int work, int visible) {
  core::SetPages(work, visible);
  core::Pump();
}

void ScreenCopy(int from, int to) {
  const core::Screen& s = core::CurrentScreen();
  const int n = static_cast<int>(s.pages.size());
  // A negative page stands for the work page as source or the visible page as target.
  if (from < 0) from = s.work;
  if (to < 0) to = s.visible;
  // Out-of-range pages, or a page copied onto itself, return before a frame is counted.
  if (from >= n || to >= n || from == to) return;
  CopyChangedRows(s.pages[static_cast<size_t>(to)], s.pages[static_cast<size_t>(from)]);
  // A finished frame: scripted input can wait for it, and the window shows it.
  core::CountFrame();
  core::Pump();
}

ImageBuffer* ImageCreate(int width, int height) {
  const core::Screen& s = core::CurrentScreen();
  return ImageCreate(width, height, s.bytesPerPixel == 1 ? 0u : kMaskColor);
}

ImageBuffer* ImageCreate(int width, int height, ColorValue colour) {
  const core::Screen& s = core::CurrentScreen();
  // Images take the open screen's bytes per pixel, so none can be made before a screen is open.
  if (!s.open) return nullptr;
  return core::CreateImage(width, height, s.bytesPerPixel, colour);
}

void ImageDestroy(ImageBuffer* image) { core::DestroyImage(image); }

int ImageInfo(const ImageBuffer* image, int& width, int& height, int& bytesPerPixel, int& pitch,
              std::uint8_t*& pixels, std::size_t& size) {
  const core::Surface s = core::SurfaceOf(image);
  // An image without a valid surface returns 1 and leaves the outputs untouched.
  if (!s.Valid()) return 1;
  width = s.width;
  height = s.height;
  bytesPerPixel = s.bpp;
  pitch = s.pitch;
  pixels = s.pixels;
  // Pitch times height, so the size includes any padding at the end of each row.
  size = static_cast<std::size_t>(s.pitch) * static_cast<std::size_t>(s.height);
  return 0;
}

int ImageInfo(const ImageBuffer* image, int& width, int& height, int& bytesPerPixel, int& pitch,
              std::uint8_t*& pixels) {
  std::size_t size;
  return ImageInfo(image, width, height, bytesPerPixel, pitch, pixels, size);
}

void DrawPixel(double x, double y, ColorValue colour, ImageBuffer* image) {
  const int row = core::RoundCoordinate(y);
  core::PutPixel(Target(image), core::RoundCoordinate(x), row, colour);
  // row + 1LL keeps the end of the range from overflowing int when row is the largest int.
  core::NoteRowsDrawn(TargetImage(image), row, row + 1LL);
}

ColorValue ReadPixel(double x, double y, const ImageBuffer* image) {
  const core::Surface s = core::SurfaceOf(image != nullptr ? image : core::CurrentScreen().WorkPage());
  return core::GetPixel(s, core::RoundCoordinate(x), core::RoundCoordinate(y));
}

void DrawLine(double x1, double y1, double x2, double y2, ColorValue colour, LineKind kind, bool relative,
              ImageBuffer* image) {
  const int ax = core::RoundCoordinate(x1), ay = core::RoundCoordinate(y1);
  int bx = core::RoundCoordinate(x2), by = core::RoundCoordinate(y2);
  if (relative) {
    // Relative end points are offsets from the start: start (10,10) with (5,-3) ends at (15,7).
    // The sum is formed in double, so the addition does not overflow int.
    bx = core::RoundCoordinate(static_cast<double>(ax) + bx);
    by = core::RoundCoordinate(static_cast<double>(ay) + by);
  }
  core::DrawShape(Target(image), ax, ay, bx, by, colour, kind);
  // The noted rows run from the smaller to the larger y, inclusive of both.
  core::NoteRowsDrawn(TargetImage(image), std::min(ay, by), std::max(ay, by) + 1LL);
}

void DrawLine(double x1, double y1, double x2, double y2, ColorValue colour, LineKind kind, ImageBuffer* image) {
  DrawLine(x1, y1, x2, y2, colour, kind, false, image);
}

void DrawCircle(double cx, double cy, double radius, ColorValue colour, bool filled, ImageBuffer* image) {
  const int y = core::RoundCoordinate(cy), r = core::RoundCoordinate(radius);
  core::DrawCircle(Target(image), core::RoundCoordinate(cx), y, r, colour, filled);
  // Uses long long arithmetic: centre 100 with radius 20 notes [80, 121).
  core::NoteRowsDrawn(TargetImage(image), static_cast<long long>(y) - r, static_cast<long long>(y) + r + 1);
}

void DrawCommands(const ByteString& commands, ImageBuffer* image) {
  detail::FaceState& st = detail::State();
  // Commands draw in the shared foreground colour and start from the pen position kept in the face
  // state.
  core::DrawCommands(Target(image), commands.data(), commands.size(), st.text.foreground, st.penX, st.penY);
  core::NoteDrawn(TargetImage(image));
}

void ClearScreen() {
  detail::FaceState& st = detail::State();
  // Only the work page is cleared, in the background colour, and the text cursor returns to row 1,
  // column 1.
  core::FillSurface(Target(nullptr), st.text.background);
  st.text.row = st.text.column = 1;
  core::NoteDrawn(TargetImage(nullptr));
}

void SetColor(std::optional<ColorValue> foreground, std::optional<ColorValue> background) {
  detail::FaceState& st = detail::State();
  // An absent colour leaves that colour unchanged.
  if (foreground) st.text.foreground = *foreground;
  if (background) st.text.background = *background;
}

ImageBuffer* GetImage(int x1, int y1, int x2, int y2) {
  const core::Surface page = Target(nullptr);
  if (!page.Valid()) return nullptr;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  // The corners may come in any order, and width and height include both ends, computed in long
  // long: x from 10 to 3 gives left 3 and width 8.
  const long long w = static_cast<long long>(std::max(x1, x2)) - left + 1;
  const long long h = static_cast<long long>(std::max(y1, y2)) - top + 1;
  // A side over 16 Mi pixels gives null before any image is made.
  if (w > (1 << 24) || h > (1 << 24)) return nullptr;
  ImageBuffer* image = core::CreateImage(static_cast<int>(w), static_cast<int>(h), page.bpp,
                                         page.bpp == 1 ? 0u : kMaskColor);
  if (image == nullptr) return nullptr;
  // The part of the rectangle that lies on the page, at its place in the image.
  const int sx1 = std::max(left, 0), sy1 = std::max(top, 0);
  const long long sx2 = std::min<long long>(left + w - 1, page.width - 1);
  const long long sy2 = std::min<long long>(top + h - 1, page.height - 1);
  if (sx1 <= sx2 && sy1 <= sy2)
    core::Blit(core::SurfaceOf(image), page, {sx1, sy1, static_cast<int>(sx2), static_cast<int>(sy2)}, sx1 - left,
               sy1 - top, {});
  return image;
}

namespace {

void Put(int x, int y, const ImageBuffer* source, const core::BlitParams& params, const core::Rect* rect,
         ImageBuffer* target) {
  const core::Surface src = core::SurfaceOf(source);
  if (!src.Valid()) return;
  // A given rectangle is clamped to the source; without one the whole source is used.
  const core::Rect from = core::ClampToSource(src, rect != nullptr ? *rect : core::WholeOf(src));
  core::Blit(Target(target), src, from, x, y, params);
  // At most the rectangle's height of rows, from y down.
  core::NoteRowsDrawn(TargetImage(target), y, static_cast<long long>(y) + (from.y2 - from.y1 + 1));
}

core::BlitParams ParamsOf(PutMode mode) {
  core::BlitParams p;
  switch (mode) {
    case PutModePset: p.op = core::BlitOp::Copy; break;
    case PutModeTrans: p.op = core::BlitOp::SkipMask; break;
    case PutModeXor: p.op = core::BlitOp::Xor; break;
    case PutModeCustom: p.op = core::BlitOp::Custom; break;  // no callback: draws nothing
  }
  return p;
}

}  // namespace

void PutImage(int x, int y, const ImageBuffer* source, PutMode mode, ImageBuffer* target) {
  Put(x, y, source, ParamsOf(mode), nullptr, target);
}

void PutImage(int x, int y, const ImageBuffer* source, PutMode mode, int x1, int y1, int x2, int y2,
              ImageBuffer* target) {
  const core::Rect r{x1, y1, x2, y2};
  Put(x, y, source, ParamsOf(mode), &r, target);
}

void PutImage(int x, int y, const ImageBuffer* source, PixelCallback callback, void* param, ImageBuffer* target) {
  // Uses the custom operation with the caller's callback and parameter.
  core::BlitParams p{core::BlitOp::Custom, -1, callback, param};
  Put(x, y, source, p, nullptr, target);
}

void PutImage(int x, int y, const ImageBuffer* source, int x1, int y1, int x2, int y2, PixelCallback callback,
              void* param, ImageBuffer* target) {
  core::BlitParams p{core::BlitOp::Custom, -1, callback, param};
  const core::Rect r{x1, y1, x2, y2};
  Put(x, y, source, p, &r, target);
}

int LoadBitmap(const ByteString& file, ImageBuffer* image) {
  const core::Surface s = core::SurfaceOf(image);
  // The image counts as drawn only after a successful load; a failed load returns 1.
  if (!core::LoadBmpInto(core::ResolvePath(file), s, core::CurrentScreen().palette)) return 1;
  core::NoteDrawn(image);
  return 0;
}

int SaveBitmap(const ByteString& file, const ImageBuffer* image) {
  // Returns 0 on success and 1 on failure, like the other status-returning calls here.
  return core::SaveBmp(core::ResolvePath(file), core::SurfaceOf(image), core::CurrentScreen().palette) ? 0 : 1;
}

ByteString BitmapBytes(const ImageBuffer* image) {
  // The image is encoded with the current screen's palette, and the bytes are copied into a
  // ByteString.
  const std::vector<std::uint8_t> bytes = core::EncodeBmp(core::SurfaceOf(image), core::CurrentScreen().palette);
  return ByteString(bytes.begin(), bytes.end());
}

}  // namespace plat::v2
