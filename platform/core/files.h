// The table of open files, named by FileNumber 1..255.
// Failures are never shown: OpenFile returns an error number that callers
// may ignore, and every operation on a number that is not open does nothing
// (reads give "", 0 or zero bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat::core {

class ByteSource;

enum class OpenMode {
  kInput,   // item input; a missing file reads as an empty one
  kOutput,  // created, or emptied when it exists
  kAppend,
  kBinary,  // byte positions from 1; created when missing
  kRandom,  // records of recordLength bytes, numbered from 1; created when missing
};

inline constexpr std::int32_t kMaxFileNumber = 255;
inline constexpr std::int32_t kDefaultRecordLength = 128;

// Error numbers OpenFile returns.
inline constexpr int kErrorBadFileNumber = 52;
inline constexpr int kErrorFileNotFound = 53;
inline constexpr int kErrorFileAlreadyOpen = 55;
inline constexpr int kErrorPathAccess = 75;

// The lowest free number, 0 when all are taken.
std::int32_t FreeFile();
// 0, or an error number. A text input or output file that cannot be opened
// still takes the number (reads give ""/0, writes do nothing) so that the
// caller's close stays balanced. (Face 2 calls it FileOpen.)
int OpenFile(std::string_view name, OpenMode mode, std::int32_t number,
             std::int32_t recordLength = kDefaultRecordLength);
void FileClose(std::int32_t number);
void FileCloseAll();
bool FileIsOpen(std::int32_t number);

// Text output: the bytes as they are. Each call is flushed, so a log is
// complete up to its last line whatever happens to the process.
void FileWriteText(std::int32_t number, std::string_view bytes);
// The text and CR LF.
void FileWriteLine(std::int32_t number, std::string_view text);

// Item input from a file opened for input; null when it is not open (or is
// open in another mode).
ByteSource* FileItemSource(std::int32_t number);
bool FileAtEnd(std::int32_t number);

// Binary and random access. `position` is a byte position (binary) or a
// record number (random), both from 1; 0 or less means the current
// position. Writing past the end fills the gap with zero bytes. Reading past
// the end gives zero bytes for the missing part. Both leave the current
// position after the bytes transferred. FileGet returns how many bytes came
// from the file.
void FilePut(std::int32_t number, std::int64_t position, const void* data, std::size_t count);
std::size_t FileGet(std::int32_t number, std::int64_t position, void* data, std::size_t count);
// Current position as a 1-based byte position; FileSeek sets it.
std::int64_t FilePosition(std::int32_t number);
void FileSeek(std::int32_t number, std::int64_t bytePosition);
// The length of an open file in bytes (0 when not open).
std::int64_t FileLength(std::int32_t number);

}  // namespace plat::core
