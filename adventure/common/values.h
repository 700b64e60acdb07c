// The value files of both adventure programs: one value per line (a comma
// also ends one when reading), read and written through file number 1 with
// the platform's item input and number format. A missing file or a value
// past its end reads as "" or 0.
#pragma once

#include <cstdint>

#include "platform/core/types.h"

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

// Writes one file as file number 1 (replacing it), closed by Close or when
// the writer goes.
class ValueWriter {
 public:
  explicit ValueWriter(const ByteString& path);
  ~ValueWriter();
  ValueWriter(const ValueWriter&) = delete;
  ValueWriter& operator=(const ValueWriter&) = delete;

  // Closes the file; true when it could be made and holds every byte written
  // (a full disk or an unwritable place gives false).
  bool Close();

  // As it is, except that a text holding a comma is put in double quotes
  // (with any quote inside dropped) so that it reads back as one value.
  void Text(const ByteString& text);
  // " 12", " 0", "-3".
  void Int(std::int64_t value);

 private:
  void Line(const ByteString& text);

  ByteString path_;
  bool opened_ = false;
  bool closed_ = false;
  std::int64_t bytes_ = 0;
};

}  // namespace adventure
