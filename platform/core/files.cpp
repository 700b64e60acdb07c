/*
 * Keeps the table of open files, indexed directly by file number. Each slot owns its stdio stream
 * and, for input files, a one-byte look-ahead reader for item input. OpenFile fills a slot, and
 * FileClose and FileCloseAll empty it and close the stream. Every other call looks the number up
 * and does nothing on a free or failed slot. Binary and random transfers go through Positioned,
 * and calls that ask for or set a position first give the look-ahead byte back so it does not skew
 * the count.
 */
#include "platform/core/files.h"
#include "platform/core/trace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/core/items.h"
#include "platform/core/open_input.h"
#include "platform/core/paths.h"

namespace plat::core {
namespace {

class StdioSource final : public ByteSource {
 public:
  explicit StdioSource(std::FILE* f) : f_(f) {}
  // Items are read a byte at a time: without the stream's lock, which only
  // this thread ever takes, and with the byte looked at kept here rather
  // than pushed back into the stream each time.
  int Peek() override {
    if (!f_) return -1;
    if (ahead_ == kNone) ahead_ = getc_unlocked(f_);
    // Peeking at the end keeps EOF in ahead_, so later Peeks and the next Get give -1 without
    // reading again.
    return ahead_ == EOF ? -1 : ahead_;
  }
  int Get() override {
    if (!f_) return -1;
    const int c = ahead_ != kNone ? ahead_ : getc_unlocked(f_);
    ahead_ = kNone;
    return c == EOF ? -1 : c;
  }
  // Gives the byte looked at back to the stream: before its position is
  // asked for or set.
  void Settle() {
    if (ahead_ != kNone && ahead_ != EOF) std::ungetc(ahead_, f_);
    ahead_ = kNone;
  }

 private:
  // Below EOF (-1), so an empty look-ahead is told apart from a peeked end of file.
  static constexpr int kNone = -2;
  std::FILE* f_;
  int ahead_ = kNone;
};

struct Slot {
  OpenMode mode = OpenMode::kInput;
  std::FILE* file = nullptr;  // null: a failed open that still holds its number
  std::int64_t recordLength = kDefaultRecordLength;
  std::unique_ptr<StdioSource> items;

  ~Slot() {
    if (file) std::fclose(file);
  }
};

// Index 0 is never used, so numbers 1..kMaxFileNumber index the array as they are.
std::array<std::unique_ptr<Slot>, kMaxFileNumber + 1>& Table() {
  static std::array<std::unique_ptr<Slot>, kMaxFileNumber + 1> table;
  return table;
}

bool ValidNumber(std::int32_t n) { return n >= 1 && n <= kMaxFileNumber; }

Slot* Find(std::int32_t n) { return ValidNumber(n) ? Table()[static_cast<std::size_t>(n)].get() : nullptr; }

// Null for a number not open in binary or random mode with a stream; callers then skip the
// transfer.
std::FILE* Positioned(std::int32_t n, std::int64_t position, std::int64_t* length = nullptr) {
  Slot* f = Find(n);
  if (!f || !f->file || (f->mode != OpenMode::kBinary && f->mode != OpenMode::kRandom)) return nullptr;
  if (position >= 1) {
    // Guards the record arithmetic: with recordLength 128, record 3 starts at byte (3-1)*128 =
    // 256, and a record number whose product would pass INT64_MAX gives no stream.
    if (f->mode == OpenMode::kRandom && position > INT64_MAX / f->recordLength) return nullptr;
    std::int64_t byte = f->mode == OpenMode::kRandom ? (position - 1) * f->recordLength : position - 1;
    if (std::fseek(f->file, static_cast<long>(byte), SEEK_SET) != 0) return nullptr;
  } else if (std::fseek(f->file, 0, SEEK_CUR) != 0) {  // required between reads and writes
    return nullptr;
  }
  if (length) *length = FileLength(n);
  return f->file;
}

// Binary and random files are opened for update, created when missing; a
// file that may only be read is still opened for reading. Like every mode,
// only a regular file: a FIFO opens for update at once and then blocks the
// first read.
std::FILE* OpenForUpdate(const std::string& path) {
  if (std::FILE* f = OpenRegularFile(path, O_RDWR, "r+b")) return f;
  // Only a missing file is created; any other failure falls back to a read-only open.
  if (errno == ENOENT) return OpenRegularFile(path, O_RDWR | O_CREAT, "r+b");
  return OpenInputFile(path);
}

std::FILE* Open(const std::string& path, OpenMode mode) {
  switch (mode) {
    case OpenMode::kInput: return OpenInputFile(path);
    case OpenMode::kOutput: return OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, "wb");
    case OpenMode::kAppend: return OpenRegularFile(path, O_WRONLY | O_CREAT | O_APPEND, "ab");
    case OpenMode::kBinary:
    case OpenMode::kRandom: return OpenForUpdate(path);
  }
  return nullptr;
}

}  // namespace

std::int32_t FreeFile() {
  for (std::int32_t n = 1; n <= kMaxFileNumber; ++n) {
    // A slot kept by a failed open counts as taken.
    if (!Table()[static_cast<std::size_t>(n)]) return n;
  }
  return 0;
}

int OpenFile(std::string_view name, OpenMode mode, std::int32_t number, std::int32_t recordLength) {
  if (!ValidNumber(number)) return kErrorBadFileNumber;
  auto& slot = Table()[static_cast<std::size_t>(number)];
  if (slot) return kErrorFileAlreadyOpen;
  auto f = std::make_unique<Slot>();
  f->mode = mode;
  f->recordLength = recordLength >= 1 ? recordLength : kDefaultRecordLength;
  f->file = Open(ResolvePath(name), mode);
  int error = 0;
  // Only input reports a missing file as not found; every other failure in any mode is a path or
  // access error.
  if (!f->file) error = (mode == OpenMode::kInput && errno == ENOENT) ? kErrorFileNotFound : kErrorPathAccess;
  if (TraceEnabled()) {
    static constexpr const char* kModes[] = {"input", "output", "append", "binary", "random"};
    Trace("file", "open " + std::string(name) + " " + kModes[static_cast<int>(mode)] + " -> " + std::to_string(error));
  }
  // A failed binary or random open leaves the number free. A failed text open keeps it with a null
  // stream, and an input slot still gets a reader, whose Peek then gives -1.
  if (!f->file && (mode == OpenMode::kBinary || mode == OpenMode::kRandom)) return error;
  if (mode == OpenMode::kInput) f->items = std::make_unique<StdioSource>(f->file);
  slot = std::move(f);
  return error;
}

void FileClose(std::int32_t number) {
  if (ValidNumber(number)) Table()[static_cast<std::size_t>(number)].reset();
}

void FileCloseAll() {
  for (auto& slot : Table()) slot.reset();
}

bool FileIsOpen(std::int32_t number) { return Find(number) != nullptr; }

void FileWriteText(std::int32_t number, std::string_view bytes) {
  Slot* f = Find(number);
  if (!f || !f->file || f->mode == OpenMode::kInput) return;
  // A zero move lets a write follow a read on these update streams.
  if (f->mode == OpenMode::kBinary || f->mode == OpenMode::kRandom) std::fseek(f->file, 0, SEEK_CUR);
  std::fwrite(bytes.data(), 1, bytes.size(), f->file);
  std::fflush(f->file);
}

void FileWriteLine(std::int32_t number, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  FileWriteText(number, line);
}

ByteSource* FileItemSource(std::int32_t number) {
  Slot* f = Find(number);
  return f && f->mode == OpenMode::kInput ? f->items.get() : nullptr;
}

bool FileAtEnd(std::int32_t number) {
  Slot* f = Find(number);
  if (!f || !f->file) return true;
  if (f->mode == OpenMode::kInput) return f->items->Peek() < 0;
  // For example, in a 10-byte file the position after reading all 10 bytes is 11, which is past
  // the length.
  return FilePosition(number) > FileLength(number);
}

void FilePut(std::int32_t number, std::int64_t position, const void* data, std::size_t count) {
  if (std::FILE* f = Positioned(number, position)) {
    std::fwrite(data, 1, count, f);
    std::fflush(f);
  }
}

std::size_t FileGet(std::int32_t number, std::int64_t position, void* data, std::size_t count) {
  std::size_t got = 0;
  if (std::FILE* f = Positioned(number, position)) {
    got = std::fread(data, 1, count, f);
    // Clears the end and error flags left by a short read.
    std::clearerr(f);
    // Leave the position after the bytes asked for, as if the missing ones were read.
    if (got < count) std::fseek(f, static_cast<long>(count - got), SEEK_CUR);
  }
  // Also zeroes the whole buffer when nothing could be positioned. Asking 4 bytes with 1 left
  // returns 1, moves 3 further and zeroes bytes 1..3.
  if (got < count) std::memset(static_cast<unsigned char*>(data) + got, 0, count - got);
  return got;
}

std::int64_t FilePosition(std::int32_t number) {
  Slot* f = Find(number);
  if (!f || !f->file) return 1;
  if (f->items) f->items->Settle();
  long at = std::ftell(f->file);
  return at < 0 ? 1 : static_cast<std::int64_t>(at) + 1;
}

void FileSeek(std::int32_t number, std::int64_t bytePosition) {
  Slot* f = Find(number);
  if (!f || !f->file || bytePosition < 1) return;
  if (f->items) f->items->Settle();
  std::fseek(f->file, static_cast<long>(bytePosition - 1), SEEK_SET);
}

std::int64_t FileLength(std::int32_t number) {
  Slot* f = Find(number);
  if (!f || !f->file) return 0;
  if (f->items) f->items->Settle();
  // Flushes first so that bytes still buffered by stdio count in the size fstat reports.
  std::fflush(f->file);
  struct stat st;
  return ::fstat(::fileno(f->file), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

}  // namespace plat::core
