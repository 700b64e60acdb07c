#include "adventure/editor/prompts.h"

#include <optional>
#include <string>

#include "adventure/common/panel.h"
#include "platform/v2.h"

namespace adventure::editor {

namespace v2 = plat::v2;

namespace {

constexpr plat::ColorValue kText = 15, kFill = 7, kOutline = 15, kShadow = 8;
constexpr int kColumn = 3;
constexpr int kRowColumns = 80;  // 640 pixels of 8-pixel cells
constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr plat::ScanCode kEscapeKey = 1;
constexpr char kEscapeChar = 27, kEnterChar = '\r', kBackspaceChar = '\b';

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

// What a question's row holds from its column to the right edge before the
// question is asked. A long answer runs past the dialog's panel, which its
// redraw does not cover: after a refusal the row is put back first.
class RowUnder {
 public:
  explicit RowUnder(int row)
      : x_((kColumn - 1) * kCellWidth),
        y_((row - 1) * kCellHeight),
        image_(v2::GetImage(x_, y_, kRowColumns * kCellWidth - 1, y_ + kCellHeight - 1)) {}
  ~RowUnder() { v2::ImageDestroy(image_); }
  RowUnder(const RowUnder&) = delete;
  RowUnder& operator=(const RowUnder&) = delete;
  void PutBack() const { v2::PutImage(x_, y_, image_, v2::PutModePset); }

 private:
  int x_, y_;
  v2::ImageBuffer* image_;
};

// A typed line as the platform's line input reads it (Backspace, nothing
// past the row's end, Enter ends it), except that Escape leaves it: nothing.
// The editor ends on a held Escape, so the key's release is awaited, and
// what was typed meanwhile dropped.
std::optional<ByteString> ReadLineOrEscape() {
  ByteString line;
  for (;;) {
    const ByteString key = v2::InKey();
    if (key.empty()) {
      v2::Sleep();
      continue;
    }
    if (key.size() != 1) continue;  // the arrows and other extended keys
    const char c = key[0];
    if (c == kEnterChar) break;
    if (c == kEscapeChar) {
      while (v2::KeyDown(kEscapeKey)) v2::Sleep(10);
      while (!v2::InKey().empty()) {
      }
      return std::nullopt;
    }
    if (c == kBackspaceChar) {
      if (line.empty()) continue;
      line.pop_back();
      const int row = v2::CursorRow(), column = v2::CursorColumn() - 1;
      v2::Locate(row, column);
      v2::PrintString(" ", v2::PrintEnd::Stay);
      v2::Locate(row, column);
      continue;
    }
    if (static_cast<unsigned char>(c) < 32 || v2::CursorColumn() > kRowColumns) continue;
    line += c;
    v2::PrintString(key, v2::PrintEnd::Stay);
  }
  v2::PrintString("", v2::PrintEnd::Line);
  return line;
}

// How a question reads its answer.
enum class Reading {
  Line,     // the whole line
  Text,     // the line without the blanks in front
  Leaving,  // the whole line; Escape or nothing typed leaves the question
};

// The question asked until its answer can be taken; nothing when it was left.
std::optional<ByteString> Ask(int row, const ByteString& shownPrompt, TextKind kind, const Retry& retry,
                              Reading reading) {
  for (;;) {
    const RowUnder under(row);
    DialogColours();
    v2::Locate(row, kColumn);
    std::optional<ByteString> typed;
    if (reading == Reading::Leaving) {
      v2::PrintString(shownPrompt, v2::PrintEnd::Stay);
      typed = ReadLineOrEscape();
      if (!typed || typed->empty()) return std::nullopt;
    } else {
      typed = v2::LineInput(shownPrompt);
    }
    std::size_t start = 0;
    if (reading == Reading::Text)
      while (start < typed->size() && IsBlank((*typed)[start])) ++start;
    const ByteString value = typed->substr(start);
    ByteString refusal = RowRefusal(shownPrompt, *typed, kind);
    if (refusal.empty()) refusal = RefusalOf(value, kind);
    if (refusal.empty()) return value;
    under.PutBack();
    retry.redraw();
    PrintAt(retry.reasonRow, kColumn, refusal);
  }
}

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
  // The question's own echo, with the line kept whole so that a comma is
  // seen rather than cut off.
  return *Ask(row, prompt + "? ", kind, retry, Reading::Text);
}

ByteString AskLine(int row, const ByteString& prompt, TextKind kind, const Retry& retry) {
  return *Ask(row, prompt, kind, retry, Reading::Line);
}

std::optional<ByteString> AskFileName(int row, const ByteString& prompt, const Retry& retry) {
  return Ask(row, prompt, TextKind::FileStem, retry, Reading::Leaving);
}

}  // namespace adventure::editor
