// The platform services the library needs: clock, wall-clock text, the file
// number table and directory search with case-blind names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dravnoth::sys {

// Seconds: the time of day when the library was loaded, then monotonic
// (only differences are used).
double Timer();
std::string DateText();  // mm-dd-yyyy
std::string TimeText();  // hh:mm:ss

// File numbers 1 to 255; 0 when none is free.
int FreeFile();
// Opens `name` (case-blind lookup of every component) for output under
// number `n`, created or truncated; false when it cannot be opened, or when
// it is there but not a plain file (a FIFO would block the open for ever).
bool OpenOutput(int n, std::string_view name);
void Close(int n);

// A file opened only to read (case-blind lookup): a plain file, opened
// without blocking; anything else (a FIFO, a device, a folder) is refused
// as a missing file is.
class Input {
 public:
  explicit Input(std::string_view name);
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Length() const;
  // Reads up to `count` bytes at the 0-based offset; the number of bytes read.
  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t count) const;

 private:
  int fd_ = -1;
};
// A text line followed by CR LF (nothing when the number is not open).
void WriteLine(int n, std::string_view text);

// `bytes` as the whole file `name` (found as Open finds it): written beside
// it and put in its place only once whole, so a failure (false) leaves the
// old file as it was; a symbolic link stays a link. With `replace` false
// the file is only made when no file of that name is there.
bool Save(std::string_view name, std::string_view bytes, bool replace = true);

// Directory search: names (without their directory) of the entries matching
// `pattern` ("dir/*.pak", "a.txt", wildcards * and ?, case-blind), sorted by
// their bytes. kFiles finds plain files that are neither hidden nor
// read-only; kDirs finds directories.
enum class Attr { kFiles = 32, kDirs = 16 };
std::vector<std::string> Dir(std::string_view pattern, Attr attr);

// Creates one directory (its parent resolved case-blind); failures silent.
void MakeDir(std::string_view path);

// The real spelling of a path on disk: each component that exists only in
// another case is replaced by the first such entry in byte order; missing
// components keep the given spelling.
std::string Resolve(std::string_view path);

}  // namespace dravnoth::sys
