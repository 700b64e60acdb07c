/*
 * Reads values through the fixed file number 1 with the platform's item input, and writes values
 * by gathering CR LF lines in memory that Close saves as one whole file. A reader opens its file
 * when built and closes it when destroyed.
 */
#include "adventure/common/values.h"

#include "platform/v2/files.h"
#include "platform/v2/strings.h"

namespace adventure {

namespace v2 = plat::v2;

namespace {
constexpr plat::FileNumber kDataFile = 1;
}

ValueReader::ValueReader(const ByteString& path) {
  v2::FileOpen(path, v2::kOpenInput, kDataFile);
  v2::FileInputBegin(kDataFile);
}

ValueReader::~ValueReader() { v2::FileClose(kDataFile); }

ByteString ValueReader::Text() { return v2::InputString(); }
std::int32_t ValueReader::Int() { return v2::InputInt(); }
bool ValueReader::AtEnd() const { return v2::FileAtEnd(kDataFile); }

void ValueReader::Skip(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !AtEnd(); ++i) v2::InputString();
}

ValueWriter::ValueWriter(const ByteString& path) : path_(path) {}

v2::SaveResult ValueWriter::Close() { return v2::SaveFile(path_, bytes_); }

void ValueWriter::Line(const ByteString& text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void ValueWriter::Text(const ByteString& text) {
  if (text.find(',') == ByteString::npos) {
    Line(text);
    return;
  }
  ByteString quoted = "\"";
  // Quotes inside are dropped, so a text of a,"b" is written as "a,b" and reads back as one value.
  for (char c : text)
    if (c != '"') quoted += c;
  quoted += '"';
  Line(quoted);
}

void ValueWriter::Int(std::int64_t value) { Line(v2::PrintedInt(value)); }

}  // namespace adventure
