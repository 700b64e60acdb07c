/*
 * Face 1 screens, images, drawing, blits and palettes over the core layer's surfaces. Images are
 * records in detail::State keyed by handle, and after any screen change the destination is handle
 * 0. Each drawing call resolves the current destination through Dest, draws on its surface, then
 * marks its buffer drawn. ScreenMode either opens a fixed 320x200 screen or adopts an image as the
 * screen, recording the handle as screenAlias.
 */
#include "platform/v1/graphics.h"

#include "platform/core/blit.h"
#include "platform/core/error.h"
#include "platform/core/font.h"
#include "platform/core/screen.h"
#include "platform/v1/state.h"

namespace plat::v1 {

using detail::ImageRecord;
using detail::ScreenFont;
using detail::TextFor;

namespace {

// Callers return right after this report, leaving all state unchanged.
void IllegalCall() { core::ReportRuntimeError(core::kErrorIllegalCall, "Illegal function call"); }

// The destination's record and surface; null (after the report) when the
// destination is gone.
ImageRecord* Dest(core::Surface& surface) {
  // The surface is written only when the record exists, so callers must check for null before
  // using it.
  ImageRecord* r = detail::Require(detail::State().dest);
  if (r != nullptr) surface = core::SurfaceOf(r->buffer);
  return r;
}

void Drawn(const ImageRecord& r) { core::NoteDrawn(r.buffer); }

}  // namespace

void ScreenMode(std::int32_t modeOrHandle) {
  detail::Face& f = detail::State();
  const core::Screen& current = core::CurrentScreen();
  if (modeOrHandle == 13 || modeOrHandle == 7) {
    // The same built-in mode, already open and not an adopted image, is left as it is.
    if (current.open && f.screenAlias == 0 && current.mode == modeOrHandle) return;
    core::ScreenSpec spec;
    spec.mode = modeOrHandle;
    spec.width = 320;
    spec.height = 200;
    spec.bytesPerPixel = 1;
    spec.colours = modeOrHandle == 7 ? 16 : 256;
    spec.cellHeight = 8;
    spec.scaling = core::PaletteScaling::Rounded;
    // An open screen keeps its window kind; a first screen opens in a window.
    spec.window = current.open ? current.window : core::WindowKind::Window;
    if (!core::OpenScreen(spec)) {
      IllegalCall();
      return;
    }
    f.screenAlias = 0;
    // The screen's record starts afresh on the new page 0, with an 8x8 font and the new screen's
    // palette.
    f.screenRecord = ImageRecord{};
    f.screenRecord.buffer = core::CurrentScreen().pages[0];
    f.screenRecord.text = TextFor(1, core::kFont8x8);
    f.screenRecord.palette = core::CurrentScreen().palette;
    f.dest = 0;
    return;
  }
  // Any other non-negative number is neither a mode nor a handle.
  if (modeOrHandle >= 0) {
    IllegalCall();
    return;
  }
  if (current.open && f.screenAlias == modeOrHandle) return;
  ImageRecord* r = detail::Require(modeOrHandle);
  if (r == nullptr) return;
  const core::Surface s = core::SurfaceOf(r->buffer);
  // An image 400 or more pixels high gets 16-pixel cells: a 640x480 image has 16, a 320x200 one
  // has 8.
  const int cellHeight = s.height >= 400 ? 16 : 8;
  if (!core::AdoptScreen(r->buffer, 0, cellHeight,
                         current.open ? current.window : core::WindowKind::Window)) {
    IllegalCall();
    return;
  }
  // Only an 8-bit image brings its palette to the screen.
  if (s.bpp == 1) core::MutableScreen().palette = r->palette;
  f.screenAlias = modeOrHandle;
  f.screenRecord = ImageRecord{};
  // The adopted image's own record gets text settings for its depth and new cell height.
  r->text = TextFor(s.bpp, core::FontForCellHeight(cellHeight));
  f.dest = 0;
}

ImageHandle ImageCreate(int width, int height, int depth) {
  if (width < 1 || height < 1 || (depth != 32 && depth != 8)) {
    IllegalCall();
    return -1;
  }
  // Depth 8 becomes 1 byte per pixel, depth 32 becomes 4.
  const int bpp = depth == 8 ? 1 : 4;
  core::ImageBuffer* buffer = core::CreateImage(width, height, bpp, 0);
  if (buffer == nullptr) {
    core::ReportRuntimeError(core::kErrorOutOfMemory, "Out of memory");
    return -1;
  }
  ImageRecord r;
  r.text = TextFor(bpp, ScreenFont());
  // A 32-bit image's text background is forced to all-zero, whatever TextFor set.
  if (bpp == 4) r.text.background = 0x00000000u;  // the image's own "transparent black"
  r.palette = core::DefaultPalette(core::PaletteScaling::Rounded);
  return detail::Add(buffer, r);
}

void ImageDestroy(ImageHandle image) {
  detail::Face& f = detail::State();
  if (detail::IsScreen(image)) {
    // Images for which IsScreen holds cannot be destroyed.
    IllegalCall();  // the screen stays while it is shown
    return;
  }
  auto it = f.images.find(image);
  if (it == f.images.end()) {
    core::ReportRuntimeError(core::kErrorInvalidHandle, "Invalid handle");
    return;
  }
  core::DestroyImage(it->second.buffer);
  f.images.erase(it);
  // Destroying the current destination sends drawing back to handle 0.
  if (f.dest == image) f.dest = 0;
}

int ImageWidth(ImageHandle image) {
  const ImageRecord* r = detail::Require(image);
  return r == nullptr ? 0 : core::SurfaceOf(r->buffer).width;
}

int ImageHeight(ImageHandle image) {
  const ImageRecord* r = detail::Require(image);
  return r == nullptr ? 0 : core::SurfaceOf(r->buffer).height;
}

void SetDest(ImageHandle image) {
  // A dead handle leaves the destination as it was, after Require's report.
  if (detail::Require(image) != nullptr) detail::State().dest = image;
}

ImageHandle GetDest() { return detail::State().dest; }

namespace {

core::BlitParams BlitFor(ImageHandle source, const ImageRecord& src) {
  core::BlitParams p;
  // Default parameters copy the screen's pixels unchanged; 8-bit sources skip their transparent
  // index and 32-bit sources blend by alpha.
  if (detail::IsScreen(source)) return p;  // the shown picture, copied as it is
  if (core::SurfaceOf(src.buffer).bpp == 1) {
    p.op = core::BlitOp::SkipIndex;
    p.transparentIndex = src.transparent;
  } else {
    p.op = core::BlitOp::AlphaBlend;
  }
  return p;
}

void Put(ImageHandle source, const core::Rect* rect, bool stretch, int x1, int y1, int x2, int y2) {
  const ImageRecord* src = detail::Require(source);
  if (src == nullptr) return;
  core::Surface dst;
  const ImageRecord* d = Dest(dst);
  if (d == nullptr) return;
  const core::Surface s = core::SurfaceOf(src->buffer);
  // Without a rectangle the whole source is used.
  const core::Rect r = rect != nullptr ? *rect : core::WholeOf(s);
  if (stretch)
    core::StretchBlit(dst, s, r, x1, y1, x2, y2, BlitFor(source, *src));
  else
    core::Blit(dst, s, r, x1, y1, BlitFor(source, *src));
  Drawn(*d);
}

}  // namespace

void PutImage(ImageHandle source, int x, int y) { Put(source, nullptr, false, x, y, 0, 0); }

void PutImage(ImageHandle source, int x, int y, int sx1, int sy1, int sx2, int sy2) {
  const core::Rect r{sx1, sy1, sx2, sy2};
  Put(source, &r, false, x, y, 0, 0);
}

void PutImage(ImageHandle source, int x1, int y1, int x2, int y2) { Put(source, nullptr, true, x1, y1, x2, y2); }

void PutImage(ImageHandle source, int x1, int y1, int x2, int y2, int sx1, int sy1, int sx2, int sy2) {
  const core::Rect r{sx1, sy1, sx2, sy2};
  Put(source, &r, true, x1, y1, x2, y2);
}

void DrawLine(int x1, int y1, int x2, int y2, ColorValue colour, LineKind kind) {
  core::Surface dst;
  const ImageRecord* d = Dest(dst);
  if (d == nullptr) return;
  core::DrawShape(dst, x1, y1, x2, y2, colour, kind, core::Ink::Blend);
  Drawn(*d);
}

void ClearScreen(std::optional<ColorValue> colour) {
  core::Surface dst;
  ImageRecord* d = Dest(dst);
  if (d == nullptr) return;
  // With no colour given the destination's text background is used; the text cursor returns to row
  // 1, column 1.
  core::FillSurface(dst, colour.value_or(d->text.background));
  d->text.row = d->text.column = 1;
  Drawn(*d);
}

void CopyPalette(ImageHandle source) {
  ImageRecord* src = detail::Require(source);
  if (src == nullptr || !core::CurrentScreen().open) return;
  const core::Palette copy = detail::PaletteOf(source, *src);
  core::MutableScreen().palette = copy;
  // Tells the presentation layer that the palette changed.
  core::NoteChange();
}

void SetPaletteColor(int index, ColorValue colour) {
  if (index < 0 || index > 255 || !core::CurrentScreen().open) {
    IllegalCall();
    return;
  }
  // Alpha is forced opaque: 0x00FF0000 is stored as 0xFFFF0000.
  core::MutableScreen().palette[static_cast<size_t>(index)] = colour | 0xFF000000u;
  core::NoteChange();
}

}  // namespace plat::v1
