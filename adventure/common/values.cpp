#include "adventure/common/values.h"

#include "platform/v2.h"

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

ValueWriter::ValueWriter(const ByteString& path) { v2::FileOpen(path, v2::kOpenOutput, kDataFile); }
ValueWriter::~ValueWriter() { v2::FileClose(kDataFile); }

void ValueWriter::Text(const ByteString& text) {
  if (text.find(',') == ByteString::npos) {
    v2::PrintString(kDataFile, text);
    return;
  }
  ByteString quoted = "\"";
  for (char c : text)
    if (c != '"') quoted += c;
  quoted += '"';
  v2::PrintString(kDataFile, quoted);
}

void ValueWriter::Int(std::int64_t value) { v2::PrintInt(kDataFile, value); }

}  // namespace adventure
