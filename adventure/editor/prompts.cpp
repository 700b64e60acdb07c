#include "adventure/editor/prompts.h"

#include <string>

#include "adventure/common/panel.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr plat::ColorValue kText = 15, kFill = 7, kOutline = 15, kShadow = 8;
constexpr int kColumn = 3;
constexpr int kRowColumns = 80;  // 640 pixels of 8-pixel cells

bool IsName(TextKind kind) { return kind == TextKind::FileStem || kind == TextKind::MapStem; }

// Typing stops without a word at the row's end, so a name that reaches it
// may have lost its tail: it is refused, with the room the row leaves.
ByteString RowRefusal(const ByteString& shownPrompt, const ByteString& typed, TextKind kind) {
  const int room = kRowColumns - (kColumn - 1) - static_cast<int>(shownPrompt.size());
  if (!IsName(kind) || static_cast<int>(typed.size()) < room) return "";
  return "At most " + std::to_string(room - 1) + " characters in a name";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void DialogColours() { v2::SetColor(kText, kFill); }

}  // namespace

void BeginDialog() { v2::ScreenSet(1, 1); }
void EndDialog() { v2::ScreenSet(1, 0); }

void DialogPanel(int row1, int col1, int row2, int col2) {
  DrawPanel(1, row1, col1, row2, col2, kFill, kOutline, kShadow);
}

void PrintAt(int row, int column, const ByteString& text) {
  DialogColours();
  v2::Locate(row, column);
  v2::PrintString(text);
}

void PrintUsingAt(int row, int column, const ByteString& format, std::initializer_list<UsingValue> values) {
  DialogColours();
  PrintUsingLine(row, column, format, values);
}

ByteString RefusalOf(const ByteString& value, TextKind kind) {
  const bool mapText = kind == TextKind::MapText || kind == TextKind::MapStem;
  const bool stem = IsName(kind);
  // A comma would end the value early, and a blank or quote in front would
  // be dropped or taken as quoting when the map is read back.
  if (mapText && (value.find(',') != ByteString::npos || (!value.empty() && (IsBlank(value[0]) || value[0] == '"'))))
    return "No commas, leading blanks or quotes";
  // Files stay in the folder the editor puts them in.
  if (stem && (value.find("..") != ByteString::npos || value.find_first_of("/\\") != ByteString::npos))
    return "No \"..\", \"/\" or \"\\\" in a name";
  // The file would be the hidden ".ma3".
  if (kind == TextKind::FileStem && value.empty()) return "No empty name";
  return "";
}

int AskNumber(int row, const ByteString& prompt) {
  DialogColours();
  v2::Locate(row, kColumn);
  v2::ConsoleInputBegin(prompt);
  return v2::InputInt();
}

ByteString AskFreeText(int row, const ByteString& prompt) {
  DialogColours();
  v2::Locate(row, kColumn);
  v2::ConsoleInputBegin(prompt);
  return v2::InputString();
}

ByteString AskText(int row, const ByteString& prompt, TextKind kind, const Retry& retry) {
  for (;;) {
    DialogColours();
    v2::Locate(row, kColumn);
    // The question's own echo, with the line kept whole so that a comma is
    // seen rather than cut off.
    const ByteString typed = v2::LineInput(prompt + "? ");
    std::size_t start = 0;
    while (start < typed.size() && IsBlank(typed[start])) ++start;
    const ByteString value = typed.substr(start);
    ByteString refusal = RowRefusal(prompt + "? ", typed, kind);
    if (refusal.empty()) refusal = RefusalOf(value, kind);
    if (refusal.empty()) return value;
    retry.redraw();
    PrintAt(retry.reasonRow, kColumn, refusal);
  }
}

ByteString AskLine(int row, const ByteString& prompt, TextKind kind, const Retry& retry) {
  for (;;) {
    DialogColours();
    v2::Locate(row, kColumn);
    const ByteString typed = v2::LineInput(prompt);
    ByteString refusal = RowRefusal(prompt, typed, kind);
    if (refusal.empty()) refusal = RefusalOf(typed, kind);
    if (refusal.empty()) return typed;
    retry.redraw();
    PrintAt(retry.reasonRow, kColumn, refusal);
  }
}

}  // namespace adventure::editor
