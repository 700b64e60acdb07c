// The value files of both adventure programs: one value per line (a comma
// also ends one when reading), read through file number 1 with the
// platform's item input and written with its number format. A missing file
// or a value past its end reads as "" or 0.
#pragma once

#include <cstdint>

#include "platform/core/types.h"
#include "platform/v2/files.h"

namespace adventure {

using plat::ByteString;

// Reads one file as file number 1, closed again when the reader goes.
class ValueReader {
 public:
  explicit ValueReader(const ByteString& path);
  ~ValueReader();
  ValueReader(const ValueReader&) = delete;
  ValueReader& operator=(const ValueReader&) = delete;

  ByteString Text();
  std::int32_t Int();
  // True once nothing is left to read (a missing file is at its end at once).
  bool AtEnd() const;
  // Reads and drops `count` values (none for 0 or less), stopping early at
  // the end of the file.
  void Skip(std::int64_t count);
};

// Collects one file's values, each a line ending in CR LF, and saves them as
// the whole file on Close: the old file stays whole until the new one is (a
// writer dropped without Close saves nothing).
class ValueWriter {
 public:
  explicit ValueWriter(const ByteString& path);

  // Saves the values written as the file; the result says why when it
  // could not (a full disk, a folder in its place).
  plat::v2::SaveResult Close();

  // As it is, except that a text holding a comma is put in double quotes
  // (with any quote inside dropped) so that it reads back as one value.
  void Text(const ByteString& text);
  // " 12", " 0", "-3".
  void Int(std::int64_t value);

 private:
  void Line(const ByteString& text);

  ByteString path_;
  ByteString bytes_;
};

}  // namespace adventure
