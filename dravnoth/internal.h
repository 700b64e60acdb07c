// What the library's own files share (nothing here is exported).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dravnoth/dravnoth.h"

namespace dravnoth {

// ---- the boundary --------------------------------------------------------

// No exception reaches a host (a C host could only terminate): an export that
// cannot finish (an allocation failed, a host callback threw) gives back its
// documented empty or failure value instead.
template <class R, class Body>
R Shielded(R fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return fallback;
  }
}
template <class Body>
void Shielded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

// ---- strings crossing the boundary -------------------------------------

// The bytes of a host string (the temporary bit of its length ignored).
std::string_view View(const StringDescriptor& s);
inline std::string Str(const StringDescriptor& s) { return std::string(View(s)); }
// Replaces the host string's bytes with a malloc'd copy of `text`.
void Assign(StringDescriptor& s, std::string_view text);
// A fresh descriptor holding a malloc'd copy of `text` (empty: null).
StringDescriptor MakeString(std::string_view text);
void FreeString(StringDescriptor& s);

// Records the library holds for itself while it works: released however the
// work ends, so an allocation failure part way leaks nothing.
struct OwnedString {
  StringDescriptor d{nullptr, 0, 0};
  OwnedString() = default;
  explicit OwnedString(std::string_view text) : d(MakeString(text)) {}
  ~OwnedString() { FreeString(d); }
  // Hands the string over (to a record the host will own).
  StringDescriptor Release() {
    StringDescriptor out = d;
    d = StringDescriptor{nullptr, 0, 0};
    return out;
  }
  OwnedString(const OwnedString&) = delete;
  OwnedString& operator=(const OwnedString&) = delete;
};
struct OwnedStringArray {
  ArrayDescriptor d{};
  OwnedStringArray() = default;
  ~OwnedStringArray() { DravnothFreeStringArray(d); }
  OwnedStringArray(const OwnedStringArray&) = delete;
  OwnedStringArray& operator=(const OwnedStringArray&) = delete;
};

// Host arrays of strings, one dimension.
std::vector<std::string> ReadStringArray(const ArrayDescriptor& a);
// Frees the old elements and storage; the new bounds are lbound To lbound + n - 1.
void WriteStringArray(ArrayDescriptor& a, const std::vector<std::string>& items, std::int32_t lbound);

// ---- text helpers (the exported STR* functions use these) -------------

// A set of strings. Its element type is the library's own, so that the
// set's code stays out of the exports (a set of std::string would be a public
// instantiation).
class StringSet {
 public:
  // False when the text was there already.
  bool Insert(std::string text) { return set_.insert(Key{std::move(text)}).second; }
  void Clear() { set_.clear(); }

 private:
  struct Key {
    std::string text;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const { return std::hash<std::string>{}(k.text); }
  };
  std::unordered_set<Key, Hash> set_;
};

std::string Trim(std::string_view s);       // leading blanks, trailing blanks and NULs
std::string Lower(std::string_view s);      // A-Z only
std::string Upper(std::string_view s);      // a-z only
std::vector<std::string> Split(std::string_view text, std::string_view sep, std::uint8_t flags);
std::string Clean(std::string_view src, std::uint8_t flags);
std::string Substitute(std::string_view src, std::string_view find, std::string_view repl);
bool EndsWith(std::string_view s, std::string_view tail);

// ---- console -------------------------------------------------------------

void Print(std::string_view text, std::uint8_t kind = kLineNormal);
std::uint8_t& ConsoleStateBits();
void SetHostByte(std::uint8_t value);
void Send(std::string_view line);  // ConSend on a library-owned copy

// The banner lives in the search-path record: 128 characters and a zero.
struct SearchPathRecord {
  std::string paths[2];
  char banner[129];
};
SearchPathRecord& SearchPaths();

// Load time: the thirteen built-in commands, in their fixed order.
void ConRegisterBuiltins();
// DLL_Main: the names of the 86 named scan codes.
void WriteKeyNames();
// Unload: releases the key table, both console tables, the console record
// and the search paths.
void ReleaseTables();

// A name that the file commands refuse (BadFilename, absolute paths and
// ".." segments); prints the invalid-name line when refused.
bool RefusedFileName(std::string_view name);
bool BadName(std::string_view name);  // BadFilename without the host string
// Names holding a control byte (a NUL would cut the name short when opened):
// ControlByteName prints the invalid-name line, HasControlByte is silent.
bool ControlByteName(std::string_view name);
bool HasControlByte(std::string_view name);

}  // namespace dravnoth
