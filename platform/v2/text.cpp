/*
 * Face 2 text on the work page, with cursor and colours held in the face state. Every print call
 * formats its value into a string and goes through Print, which draws it and marks the work page
 * drawn. Formatted printing is a three-step protocol: PrintUsingBegin stores the format and clears
 * the values, the PrintUsing calls append values in order, and PrintUsingEnd formats, prints and
 * clears them.
 */
#include "platform/v2/text.h"

#include <utility>
#include <vector>

#include "platform/core/numfmt.h"
#include "platform/core/printusing.h"
#include "platform/core/screen.h"
#include "platform/v2/state.h"

namespace plat::v2 {

namespace {

core::Surface Work() { return core::SurfaceOf(core::CurrentScreen().WorkPage()); }

void Print(const std::string& text, PrintEnd end) {
  core::PrintText(Work(), detail::State().text, text, end, true);
  core::NoteDrawn(core::CurrentScreen().WorkPage());  // it may have scrolled the page
}

struct UsingState {
  std::string format;
  std::vector<core::UsingValue> values;
};
// One function-local static shared by every formatted-print call.
UsingState& Using() {
  static UsingState state;
  return state;
}

}  // namespace

void Locate(int row, int column) { core::LocateCursor(Work(), detail::State().text, row, column); }
int CursorRow() { return detail::State().text.row; }
int CursorColumn() { return detail::State().text.column; }

void PrintString(const ByteString& text, PrintEnd end) { Print(text, end); }
void PrintInt(std::int64_t n, PrintEnd end) { Print(core::PrintedInt(n, core::Face::kV2), end); }
void PrintByte(std::int8_t n, PrintEnd end) { Print(core::PrintedInt(n, core::Face::kV2), end); }
void PrintSingle(float x, PrintEnd end) { Print(core::PrintedSingle(x, core::Face::kV2), end); }

void PrintUsingBegin(const ByteString& format) {
  Using().format = format;
  Using().values.clear();
}
void PrintUsingInt(std::int64_t n) { Using().values.emplace_back(n); }
void PrintUsingDouble(double x) { Using().values.emplace_back(x); }
void PrintUsingString(const ByteString& s) { Using().values.emplace_back(s); }
void PrintUsingEnd(PrintEnd end) {
  UsingState& u = Using();
  Print(core::FormatUsing(u.format, u.values), end);
  u.values.clear();
}

void DrawText(int x, int y, const ByteString& text, std::optional<ColorValue> colour) {
  const detail::FaceState& st = detail::State();
  const core::Font* font = core::BuiltinFont(st.text.font);
  if (font == nullptr) return;
  core::DrawGlyphs(Work(), *font, x, y, text, colour.value_or(st.text.foreground), nullptr);
  // Only the rows the glyphs cover are reported; the end is computed in long long so that y plus
  // the font height cannot overflow int.
  core::NoteRowsDrawn(core::CurrentScreen().WorkPage(), y, static_cast<long long>(y) + font->height);
}

}  // namespace plat::v2
