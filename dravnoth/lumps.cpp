// Data lumps: a whole file in memory with a typed read and write cursor.
#include <cstdlib>
#include <cstring>

#include "dravnoth/internal.h"
#include "dravnoth/sys.h"

namespace dravnoth {

namespace {

enum ReserveMode { kRead = 0, kWrite = 1 };

// 0 served; 5 a read that cannot be served; 6 a write that cannot be.
// Sums are taken in 64 bits: a lump never passes 0xFFFFFFFF bytes and a
// write inside the buffer never shrinks it.
int Reserve(DATALUMP_T& lump, std::uint32_t count, ReserveMode mode) {
  std::uint64_t end = std::uint64_t{lump.cursor} + count;
  if (mode == kRead) {
    if (lump.data == nullptr || lump.cursor >= lump.size || end > lump.size) return 5;
    return 0;
  }
  if (end > 0xFFFFFFFFu) return 6;
  if (lump.data != nullptr && end <= lump.size) return 0;
  // A lump without data gets its first buffer here.
  std::size_t grown = static_cast<std::size_t>(end > lump.size ? end : lump.size);
  auto* p = static_cast<std::uint8_t*>(std::realloc(lump.data, grown == 0 ? 1 : grown));
  if (p == nullptr) return 6;
  if (lump.data == nullptr) lump.size = 0;
  std::memset(p + lump.size, 0, grown - lump.size);
  lump.data = p;
  lump.size = static_cast<std::uint32_t>(grown);
  return 0;
}

template <typename T>
void Get(DATALUMP_T& lump, T& out) {
  if (Reserve(lump, sizeof(T), kRead) != 0) return;
  std::memcpy(&out, lump.data + lump.cursor, sizeof(T));
  lump.cursor += sizeof(T);
}

void PutBytes(DATALUMP_T& lump, const void* src, std::uint32_t count) {
  if (count == 0) return;
  // Bytes taken from the lump itself move with its buffer when it grows.
  auto from = reinterpret_cast<std::uintptr_t>(src);
  auto base = reinterpret_cast<std::uintptr_t>(lump.data);
  bool inside = lump.data != nullptr && from >= base && from < base + lump.size;
  std::uintptr_t offset = from - base;
  if (Reserve(lump, count, kWrite) != 0) return;
  const void* bytes = inside ? static_cast<const void*>(lump.data + offset) : src;
  std::memmove(lump.data + lump.cursor, bytes, count);
  lump.cursor += count;
}

template <typename T>
void Put(DATALUMP_T& lump, T value) {
  PutBytes(lump, &value, sizeof(T));
}

bool Absolute(std::string_view name) {
  return !name.empty() && (name[0] == '/' || name[0] == '\\');
}

bool ClimbsOut(std::string_view name) {
  std::size_t i = 0;
  while (i <= name.size()) {
    std::size_t j = name.find_first_of("/\\", i);
    if (j == std::string_view::npos) j = name.size();
    if (Trim(name.substr(i, j - i)) == "..") return true;
    i = j + 1;
  }
  return false;
}

void InvalidName(std::string_view name) {
  std::string line = "\"";
  line.append(name).append("\" is an invalid file name!");
  Print(line, kLineError);
}

}  // namespace

bool HasControlByte(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32) return true;
  return false;
}

bool ControlByteName(std::string_view name) {
  if (!HasControlByte(name)) return false;
  InvalidName(name);
  return true;
}

bool BadName(std::string_view name) {
  // A control byte is refused too: the system would cut the name at a NUL
  // and open another file than the one named.
  if (ControlByteName(name)) return true;
  for (char c : name) {
    if (std::strchr("\"*:?<>|", c) != nullptr && c != 0) {
      InvalidName(name);
      return true;
    }
  }
  return false;
}

bool RefusedFileName(std::string_view name) {
  if (BadName(name)) return true;
  if (Absolute(name) || ClimbsOut(name)) {
    InvalidName(name);
    return true;
  }
  return false;
}

DATALUMP_T EmptyLump() {
  DATALUMP_T lump{};
  lump.start = 1;
  return lump;
}

}  // namespace dravnoth

using namespace dravnoth;

void FGet(DATALUMP_T& lump, std::uint8_t& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, signed char& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, std::uint16_t& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, std::int16_t& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, std::uint32_t& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, std::int32_t& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, float& out) noexcept { Get(lump, out); }
void FGet(DATALUMP_T& lump, double& out) noexcept { Get(lump, out); }

void FGet(DATALUMP_T& lump, StringDescriptor& out) noexcept {
  Shielded([&] {
    std::uint32_t n = static_cast<std::uint32_t>(View(out).size());
    if (n == 0 || Reserve(lump, n, kRead) != 0) return;
    Assign(out, std::string_view(reinterpret_cast<const char*>(lump.data + lump.cursor), n));
    lump.cursor += n;
  });
}

void FGet(DATALUMP_T& lump, StringDescriptor& out, std::uint32_t count) noexcept {
  Shielded([&] {
    // A length with its top bit set would read as a temporary string, and an
    // unserved read of a huge count would build gigabytes of blanks: such
    // reads leave the target unchanged, like every other unserved read.
    if (count >= kStringTemporary) return;
    if (Reserve(lump, count, kRead) != 0 || count == 0) {
      if (count > kMaxBlankText) return;
      Assign(out, std::string(count, ' '));
      return;
    }
    Assign(out, std::string_view(reinterpret_cast<const char*>(lump.data + lump.cursor), count));
    lump.cursor += count;
  });
}

void FPut(DATALUMP_T& lump, std::uint8_t value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, signed char value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, std::uint16_t value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, std::int16_t value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, std::uint32_t value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, std::int32_t value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, float value) noexcept { Put(lump, value); }
void FPut(DATALUMP_T& lump, double value) noexcept { Put(lump, value); }

void FPut(DATALUMP_T& lump, StringDescriptor& text) noexcept {
  Shielded([&] {
    std::string_view v = View(text);
    PutBytes(lump, v.data(), static_cast<std::uint32_t>(v.size()));
  });
}

void FPut(DATALUMP_T& lump, std::uint8_t* src, std::uint32_t count) noexcept {
  Shielded([&] {
    if (src == nullptr) return;
    PutBytes(lump, src, count);
  });
}

std::uint8_t FDump(StringDescriptor& file, DATALUMP_T& lump) noexcept {
  return Shielded(std::uint8_t{4}, [&]() -> std::uint8_t {
    int n = sys::FreeFile();
    if (n == 0) return 1;
    std::string name = Str(file);
    if (!sys::Dir(name, sys::Attr::kFiles).empty()) return 3;
    if (lump.size == 0 || lump.data == nullptr) return 2;
    // A name that is there in any form (a directory, a read-only file) is never
    // replaced: open refuses, and that is reported.
    if (sys::Input(name).IsOpen()) return 3;
    // A NUL would cut the name short: the file written would not be the one named.
    if (ControlByteName(name)) return 4;
    // Whole or not at all (a full disk leaves no part of it), and never over
    // a file that appeared meanwhile.
    const std::string_view bytes(reinterpret_cast<const char*>(lump.data), lump.size);
    return sys::Save(name, bytes, false) ? 0 : 4;
  });
}

std::uint8_t FDump(DATALUMP_T& lump) noexcept {
  return FDump(View(lump.source).empty() ? lump.name : lump.source, lump);
}

extern "C" {

void FGoto(DATALUMP_T& lump, std::uint32_t pos) noexcept {
  if (lump.data == nullptr) return;
  // An empty buffer keeps its cursor at 0.
  std::uint32_t last = lump.size == 0 ? 0 : lump.size - 1;
  lump.cursor = pos > last ? last : pos;
}

std::uint8_t FUnload(DATALUMP_T& lump) noexcept {
  if (lump.data == nullptr) return 4;
  std::free(lump.data);
  DravnothFreeLumpTexts(lump);
  lump = EmptyLump();
  return 0;
}

DATALUMP_T FSet(StringDescriptor& name) noexcept {
  return Shielded(EmptyLump(), [&]() -> DATALUMP_T {
    OwnedString named(View(name)), source(View(name));
    DATALUMP_T lump = EmptyLump();
    lump.name = named.Release();
    lump.source = source.Release();
    return lump;
  });
}

DATALUMP_T FCopy(DATALUMP_T& src, std::uint8_t flags) noexcept {
  return Shielded(EmptyLump(), [&]() -> DATALUMP_T {
    OwnedString source(View(src.source)), named(View(src.name));
    DATALUMP_T copy = src;
    copy.source = source.Release();
    copy.name = named.Release();
    copy.data = nullptr;
    copy.cursor = 0;
    if (src.data == nullptr) {
      copy.size = 0;
      return copy;
    }
    copy.data = static_cast<std::uint8_t*>(std::malloc(src.size == 0 ? 1 : src.size));
    if (copy.data == nullptr) return copy;
    copy.size = 0;
    PutBytes(copy, src.data, src.size);
    if (flags & 2) copy.cursor = src.cursor;
    return copy;
  });
}

void FCreateDir(StringDescriptor& path) noexcept {
  Shielded([&] {
    if (ControlByteName(View(path))) return;
    std::string p = Clean(View(path), 16);
    for (std::size_t k = p.find('/'); k != std::string::npos; k = p.find('/', k + 1)) {
      std::string part = p.substr(0, k);
      if (!part.empty() && sys::Dir(part, sys::Attr::kDirs).empty()) sys::MakeDir(part);
    }
  });
}

std::uint8_t BadFilename(StringDescriptor& name) noexcept {
  return Shielded(std::uint8_t{1}, [&]() -> std::uint8_t { return BadName(View(name)) ? 1 : 0; });
}

}  // extern "C"
