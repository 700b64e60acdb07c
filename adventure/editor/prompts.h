// What every dialog shares: the page it draws on, its light grey panels,
// white-on-grey lines at 8 x 16 text cells, and keyboard prompts that turn
// away answers the map file could not give back as typed.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>

#include "adventure/editor/print_using.h"
#include "platform/core/types.h"

namespace adventure::editor {

using plat::ByteString;

// Dialogs draw over the last frame on page 1 and show that page meanwhile.
void BeginDialog();
void EndDialog();

// A panel of text rows row1..row2 and columns col1..col2 (the last row and
// column are its edge): light grey, white outline, dark grey shadow.
void DialogPanel(int row1, int col1, int row2, int col2);
// White on light grey at a text cell; a line end follows.
void PrintAt(int row, int column, const ByteString& text);
// The same through a print format.
void PrintUsingAt(int row, int column, const ByteString& format, std::initializer_list<UsingValue> values);

// What a typed text must be.
enum class TextKind {
  Free,      // anything (not stored)
  MapText,   // stored in the map: no comma, nothing blank or a double quote first
  FileStem,  // names a file in its folder: no "..", "/" or "\"
  MapStem,   // both
};
// Why `value` cannot be taken, or "" when it can.
ByteString RefusalOf(const ByteString& value, TextKind kind);

// How a dialog shows another try: it draws itself again (`redraw`, which may
// give itself a row more) and the reason goes to `reasonRow`.
struct Retry {
  std::function<void()> redraw;
  int reasonRow;
};

// A question at column 3: the prompt, "? " and a typed number (0 when it is none).
int AskNumber(int row, const ByteString& prompt);
// A question for a text, as the platform reads it (blanks first dropped,
// cut at a comma).
ByteString AskFreeText(int row, const ByteString& prompt);
// A question for a text the map stores (`kind` MapText or MapStem), asked
// again until it can be taken. A name (FileStem, MapStem) that fills the row
// to its end may have been cut there, and is asked again too.
ByteString AskText(int row, const ByteString& prompt, TextKind kind, const Retry& retry);
// A whole typed line after the prompt, asked again until it can be taken.
ByteString AskLine(int row, const ByteString& prompt, TextKind kind, const Retry& retry);
// A file's stem after the prompt, asked again until it can be taken (as
// AskLine with FileStem); Escape or an empty answer leave the question:
// nothing then.
std::optional<ByteString> AskFileName(int row, const ByteString& prompt, const Retry& retry);

}  // namespace adventure::editor
