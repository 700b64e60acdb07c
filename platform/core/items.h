// The item reader: values typed or stored one after another, separated by
// commas and line ends. File input and the console's typed answers both
// read through it.
//   - Leading blanks and tabs are skipped (line ends are not: an empty line
//     is an empty value).
//   - A value ends at a comma or at a line end (CR LF, LF or CR), which is
//     consumed with it; a number also ends at a blank or tab, after which
//     further blanks and one comma or line end are consumed too.
//   - A text keeps its inner and trailing blanks; one that begins with a
//     double quote runs to the next double quote (commas included) and what
//     follows the closing quote up to the terminator is dropped.
//   - A number is the StringToNumber of its token ("12abc" is 12).
//   - A value is at most kMaxItemLength bytes; the rest is the next value.
//   - At the end of the input a text reads "" and a number 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::core {

inline constexpr std::size_t kMaxItemLength = 4096;

// A stream of bytes with one byte of look-ahead; -1 at the end.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int Peek() = 0;
  virtual int Get() = 0;
};

class TextSource final : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  int Peek() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }
  int Get() override { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : -1; }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

std::string ReadTextItem(ByteSource& in);
double ReadNumberItem(ByteSource& in);

// The source of face 2's InputString / InputInt: an open file after
// FileInputBegin, or the typed line after the console's question.
void BeginFileItems(std::int32_t fileNumber);
void BeginTextItems(std::string line);
std::string InputString();
double InputNumber();
std::int32_t InputInt();  // rounded, halves to even

}  // namespace plat::core
