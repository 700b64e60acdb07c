// Face 2 files, folders and the command line. Header-only over the core, so
// the engine library (no window) uses it with the core alone.
// InputInt / InputString read from the file named by FileInputBegin, or from
// the typed answer after the console's question (which hands its line to
// core::BeginTextItems).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/dirsearch.h"
#include "platform/core/files.h"
#include "platform/core/filesystem.h"
#include "platform/core/items.h"
#include "platform/core/numfmt.h"
#include "platform/core/paths.h"
#include "platform/core/save.h"
#include "platform/core/types.h"

namespace plat::v2 {

using core::OpenMode;
inline constexpr OpenMode kOpenInput = OpenMode::kInput;
inline constexpr OpenMode kOpenOutput = OpenMode::kOutput;
inline constexpr OpenMode kOpenAppend = OpenMode::kAppend;
inline constexpr OpenMode kOpenBinary = OpenMode::kBinary;
inline constexpr OpenMode kOpenRandom = OpenMode::kRandom;

inline constexpr int kDirReadOnly = core::kAttrReadOnly;
inline constexpr int kDirHidden = core::kAttrHidden;
inline constexpr int kDirSystem = core::kAttrSystem;
inline constexpr int kDirDirectory = core::kAttrDirectory;
inline constexpr int kDirArchive = core::kAttrArchive;

inline FileNumber FreeFile() { return core::FreeFile(); }
inline int FileOpen(std::string_view name, OpenMode mode, FileNumber number,
                    std::int32_t recordLength = core::kDefaultRecordLength) {
  return core::OpenFile(name, mode, number, recordLength);
}
inline void FileClose(FileNumber number) { core::FileClose(number); }
inline void FileCloseAll() { core::FileCloseAll(); }

// Item input.
inline void FileInputBegin(FileNumber number) { core::BeginFileItems(number); }
inline std::int32_t InputInt() { return core::InputInt(); }
inline ByteString InputString() { return core::InputString(); }
inline bool FileAtEnd(FileNumber number) { return core::FileAtEnd(number); }

// Text output to a file: the text, or the printed number (" 12", "-3"), then CR LF.
inline void PrintString(FileNumber number, std::string_view text) { core::FileWriteLine(number, text); }
inline void PrintInt(FileNumber number, std::int64_t value) {
  core::FileWriteLine(number, core::PrintedInt(value, core::Face::kV2));
}
// The bytes alone, no line end (our name).
inline void FileWriteText(FileNumber number, std::string_view bytes) { core::FileWriteText(number, bytes); }

// Binary and random access: byte position or record number from 1, 0 for the
// current position. Bytes past the end of the file read as 0.
inline void FilePut(FileNumber number, std::int64_t position, const void* data, std::size_t count) {
  core::FilePut(number, position, data, count);
}
inline std::size_t FileGet(FileNumber number, std::int64_t position, void* data, std::size_t count) {
  return core::FileGet(number, position, data, count);
}
template <typename T>
  requires std::is_trivially_copyable_v<T>
void FilePut(FileNumber number, std::int64_t position, const T& value) {
  core::FilePut(number, position, &value, sizeof value);
}
template <typename T>
  requires std::is_trivially_copyable_v<T>
void FileGet(FileNumber number, std::int64_t position, T& value) {
  core::FileGet(number, position, &value, sizeof value);
}
inline void FileSeek(FileNumber number, std::int64_t bytePosition) { core::FileSeek(number, bytePosition); }
inline std::int64_t FilePosition(FileNumber number) { return core::FilePosition(number); }
inline std::int64_t FileLength(FileNumber number) { return core::FileLength(number); }

// Whole files and folders.
inline bool FileExists(std::string_view name) { return core::FileExists(name); }
inline bool FileDelete(std::string_view name) { return core::FileDelete(name); }
inline bool FileRename(std::string_view from, std::string_view to) { return core::FileRename(from, to); }
inline std::int64_t FileLengthByName(std::string_view name) { return core::FileLengthByName(name); }
inline bool MakeDir(std::string_view name) { return core::MakeDir(name); }

// Saving a whole file so that it is never lost or half-written (see
// platform/core/save.h): the old file stays whole until the new one is, a
// symbolic link stays a link, and a failure says why (our names).
using core::SaveResult;
inline SaveResult SaveFile(std::string_view name, std::string_view bytes) {
  return core::SaveFile(core::ResolvePath(name), bytes);
}
// For a writer that makes the file by name: it writes the temporary file
// whose name it is given.
inline SaveResult SaveFileThrough(std::string_view name, const core::PathWriter& write) {
  return core::SaveFileThrough(core::ResolvePath(name), write);
}
inline ByteString CurrentDir() { return core::CurrentDir(); }
inline bool ChangeDir(std::string_view name) { return core::ChangeDir(name); }

// Dir(pattern, mask) starts a search and gives the first name; Dir() the next; "" at the end.
inline ByteString Dir(std::string_view pattern, int attributeMask = kDirArchive | kDirReadOnly) {
  return core::DirFirst(pattern, attributeMask);
}
inline ByteString Dir() { return core::DirNext(); }

inline ByteString CommandLine(int index = -1) { return core::CommandLine(index); }

}  // namespace plat::v2
