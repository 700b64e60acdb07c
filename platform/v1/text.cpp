/*
 * Implements Face 1 text on the current destination image. Each call looks up that image's record
 * through Dest, which also gives its surface, then reads or changes the record's text state: font,
 * colours, print mode and cursor. Printing formats numbers in Face 1 style and passes the text to
 * core::PrintText, while DrawText goes through core::DrawGlyphs. Both mark the buffer as drawn
 * afterwards. A bad print mode or font reports an illegal call and keeps the old setting, and a
 * position that LocateCursor refuses reports the same error.
 */
#include "platform/v1/text.h"

#include "platform/core/error.h"
#include "platform/core/numfmt.h"
#include "platform/core/screen.h"
#include "platform/v1/state.h"

namespace plat::v1 {

using detail::ImageRecord;

namespace {

// Require on the destination handle gives the record or null. The surface is filled only on
// success, so callers test for null before using it.
ImageRecord* Dest(core::Surface& surface) {
  ImageRecord* r = detail::Require(detail::State().dest);
  if (r != nullptr) surface = core::SurfaceOf(r->buffer);
  return r;
}

void IllegalCall() { core::ReportRuntimeError(core::kErrorIllegalCall, "Illegal function call"); }

void Print(const std::string& text, PrintEnd end) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  if (d == nullptr) return;
  // PrintText gets this record's text state, so cursor movement stays with the image. Background
  // cells are painted unless print mode is 2.
  core::PrintText(s, d->text, text, end, d->text.printMode != 2, core::Ink::Blend);
  core::NoteDrawn(d->buffer);
}

}  // namespace

void SetColor(ColorValue foreground, std::optional<ColorValue> background) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  if (d == nullptr) return;
  d->text.foreground = foreground;
  // Without a background argument the old background is kept.
  if (background) d->text.background = *background;
}

void SetPrintMode(int mode) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  if (d == nullptr) return;
  // A missing destination returns first, so the illegal-call error is raised only when a
  // destination exists.
  if (mode != 1 && mode != 2) {
    IllegalCall();
    return;
  }
  d->text.printMode = mode;
}

void Locate(int row, int column) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  // An error is reported only when a destination exists and the move fails.
  if (d != nullptr && !core::LocateCursor(s, d->text, row, column)) IllegalCall();
}

int CursorRow() {
  // Uses Find rather than Require, so reading the cursor with no destination simply gives row 1.
  const ImageRecord* d = detail::Find(detail::State().dest);
  return d != nullptr ? d->text.row : 1;
}

int CursorColumn() {
  const ImageRecord* d = detail::Find(detail::State().dest);
  return d != nullptr ? d->text.column : 1;
}

void PrintString(const ByteString& text, PrintEnd end) { Print(text, end); }
void PrintNumber(std::int32_t n, PrintEnd end) { Print(core::PrintedInt(n, core::Face::kV1), end); }
void PrintNumber(float x, PrintEnd end) { Print(core::PrintedSingle(x, core::Face::kV1), end); }
void PrintNumber(std::int64_t n, PrintEnd end) { Print(core::PrintedInt(n, core::Face::kV1), end); }
void PrintNumber(double x, PrintEnd end) { Print(core::PrintedDouble(x, core::Face::kV1), end); }

void DrawText(int x, int y, const ByteString& text) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  if (d == nullptr) return;
  const core::Font* font = core::BuiltinFont(d->text.font);
  if (font == nullptr) {
    IllegalCall();
    return;
  }
  // Mode 2 passes no background, so only glyph pixels are drawn; mode 1 also paints each cell's
  // background.
  core::DrawGlyphs(s, *font, x, y, text, d->text.foreground, d->text.printMode == 2 ? nullptr : &d->text.background,
                   core::Ink::Blend);
  core::NoteDrawn(d->buffer);
}

int TextWidth(const ByteString& text) {
  core::Surface s;
  const ImageRecord* d = Dest(s);
  const core::Font* font = d != nullptr ? core::BuiltinFont(d->text.font) : nullptr;
  // Fixed-width fonts: glyph width times byte count, e.g. 8 × 4 = 32 for "File". The result is 0
  // with no destination or no valid font.
  return font != nullptr ? font->width * static_cast<int>(text.size()) : 0;
}

int FontHeight() {
  core::Surface s;
  const ImageRecord* d = Dest(s);
  const core::Font* font = d != nullptr ? core::BuiltinFont(d->text.font) : nullptr;
  return font != nullptr ? font->height : 0;
}

void SetFont(int font) {
  core::Surface s;
  ImageRecord* d = Dest(s);
  if (d == nullptr) return;
  if (core::BuiltinFont(font) == nullptr) {
    IllegalCall();
    return;
  }
  d->text.font = font;
}

int GetFont() {
  core::Surface s;
  const ImageRecord* d = Dest(s);
  // With no destination, the 8x8 font is reported.
  return d != nullptr ? d->text.font : core::kFont8x8;
}

int LoadFont(const ByteString&, int) { return -1; }

}  // namespace plat::v1
