#include "platform/core/items.h"

#include <memory>

#include "platform/core/files.h"
#include "platform/core/numfmt.h"

namespace plat::core {
namespace {

constexpr int kCR = '\r';
constexpr int kLF = '\n';

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == kCR || c == kLF; }

void SkipBlanks(ByteSource& in) {
  while (IsBlank(in.Peek())) in.Get();
}

// Consumes a comma or a line end (CR LF as one) if one is next.
void ConsumeTerminator(ByteSource& in) {
  int c = in.Peek();
  if (c == ',' || c == kLF) {
    in.Get();
  } else if (c == kCR) {
    in.Get();
    if (in.Peek() == kLF) in.Get();
  }
}

bool AtTerminator(int c) { return c < 0 || c == ',' || IsLineEnd(c); }

}  // namespace

std::string ReadTextItem(ByteSource& in) {
  SkipBlanks(in);
  std::string value;
  if (in.Peek() == '"') {
    in.Get();
    while (value.size() < kMaxItemLength) {
      int c = in.Peek();
      if (c < 0 || IsLineEnd(c)) break;
      in.Get();
      if (c == '"') {
        while (!AtTerminator(in.Peek())) in.Get();
        break;
      }
      value += static_cast<char>(c);
    }
    ConsumeTerminator(in);
    return value;
  }
  while (value.size() < kMaxItemLength && !AtTerminator(in.Peek())) value += static_cast<char>(in.Get());
  // Only a terminator is consumed: a value cut at the limit goes on as the next one.
  ConsumeTerminator(in);
  return value;
}

double ReadNumberItem(ByteSource& in) {
  SkipBlanks(in);
  std::string token;
  while (token.size() < kMaxItemLength) {
    int c = in.Peek();
    if (AtTerminator(c) || IsBlank(c)) break;
    token += static_cast<char>(in.Get());
  }
  SkipBlanks(in);
  ConsumeTerminator(in);
  return StringToNumber(token);
}

namespace {

struct ItemInputState {
  std::int32_t fileNumber = 0;  // 0: the typed line
  std::unique_ptr<TextSource> line = std::make_unique<TextSource>("");
};

ItemInputState& Items() {
  static ItemInputState state;
  return state;
}

// The current source, or null when the file is gone (reads then give "" / 0).
ByteSource* CurrentSource() {
  ItemInputState& s = Items();
  if (s.fileNumber == 0) return s.line.get();
  return FileItemSource(s.fileNumber);
}

}  // namespace

void BeginFileItems(std::int32_t fileNumber) { Items().fileNumber = fileNumber; }

void BeginTextItems(std::string line) {
  Items().fileNumber = 0;
  Items().line = std::make_unique<TextSource>(std::move(line));
}

std::string InputString() {
  ByteSource* in = CurrentSource();
  return in ? ReadTextItem(*in) : std::string();
}

double InputNumber() {
  ByteSource* in = CurrentSource();
  return in ? ReadNumberItem(*in) : 0.0;
}

std::int32_t InputInt() { return RoundToInt32(InputNumber()); }

}  // namespace plat::core
