/*
 * Test-host helpers for the library. Str and StrArray build string and string-array descriptors in
 * malloc'd memory and release them on destruction: Str with free, StrArray through
 * DravnothFreeStringArray. Text turns any descriptor back into a std::string. WriteFile and
 * ReadFile move raw bytes to and from the working directory. PakBytes and KvbBytes lay out
 * little-endian archive images from named members.
 */
#include "helpers/host.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host {

// Empty text leaves the descriptor null with length and size 0. Otherwise the copy gets a trailing
// NUL that size counts and length does not: "ab" gives length 2, size 3.
Str::Str(std::string_view text) {
  if (text.empty()) return;
  d_.data = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(d_.data, text.data(), text.size());
  d_.data[text.size()] = 0;
  d_.length = static_cast<std::uint32_t>(text.size());
  d_.size = d_.length + 1;
}

Str::~Str() { std::free(d_.data); }

std::string Str::text() const { return Text(d_); }

std::string Text(const StringDescriptor& s) {
  if (s.data == nullptr) return {};
  // Masks kStringTemporary out of length, so a flagged length still yields only the character
  // count.
  return std::string(s.data, s.length & ~kStringTemporary);
}

StrArray::StrArray(const std::vector<std::string>& items) {
  // Asks calloc for at least one element, so an empty list still gets a zeroed, non-null block.
  auto* p = static_cast<StringDescriptor*>(std::calloc(items.empty() ? 1 : items.size(), sizeof(StringDescriptor)));
  for (std::size_t i = 0; i < items.size(); ++i) {
    Str s(items[i]);
    // Takes over Str's buffer. The blanked descriptor on the next line keeps Str's destructor from
    // freeing it.
    p[i] = *s;
    *s = StringDescriptor{nullptr, 0, 0};
  }
  d_.first = p;
  // Places origin one element before the first one, matching the lower bound of 1.
  d_.origin = reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(p) - static_cast<std::intptr_t>(sizeof(StringDescriptor)));
  d_.elementBytes = sizeof(StringDescriptor);
  d_.totalBytes = static_cast<std::uint32_t>(items.size() * sizeof(StringDescriptor));
  d_.dimensions = 1;
  // For three items this gives {3, 1, 3}, the element count with bounds 1 To 3.
  d_.dim[0] = ArrayDimension{static_cast<std::int32_t>(items.size()), 1, static_cast<std::int32_t>(items.size())};
}

StrArray::~StrArray() { DravnothFreeStringArray(d_); }

std::vector<std::string> StrArray::items() const {
  std::vector<std::string> out;
  if (d_.first == nullptr) return out;
  const auto* p = static_cast<const StringDescriptor*>(d_.first);
  for (std::int32_t i = 0; i < d_.dim[0].elements; ++i) out.push_back(Text(p[i]));
  return out;
}

void WriteFile(const std::filesystem::path& p, std::string_view bytes) {
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

namespace {

void Le32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Cuts the name to `width` or pads it with NULs. A name of exactly `width` bytes keeps no
// terminator.
std::string Field(std::string_view name, std::size_t width) {
  std::string f(name.substr(0, width));
  f.resize(width, '\0');
  return f;
}

}  // namespace

std::string PakBytes(const std::vector<Member>& members) {
  std::string body;
  std::string dir;
  for (const auto& m : members) {
    // Offsets count the 12-byte header. The first member starts at 12.
    std::uint32_t pos = static_cast<std::uint32_t>(12 + body.size());
    body += m.bytes;
    dir += Field(m.name, 56);
    Le32(dir, pos);
    Le32(dir, static_cast<std::uint32_t>(m.bytes.size()));
  }
  std::string out = "PACK";
  // The directory follows the bodies. With one 5-byte member its offset is 17 and its size is 64:
  // a 56-byte name plus two 32-bit words.
  Le32(out, static_cast<std::uint32_t>(12 + body.size()));
  Le32(out, static_cast<std::uint32_t>(dir.size()));
  return out + body + dir;
}

std::string KvbBytes(const std::vector<Member>& members) {
  std::string dir;
  std::string body;
  for (const auto& m : members) {
    // Each entry is a 12-byte name and a size, with no offset. Members are found by adding up the
    // sizes of the bodies that follow the directory.
    dir += Field(m.name, 12);
    Le32(dir, static_cast<std::uint32_t>(m.bytes.size()));
    body += m.bytes;
  }
  std::string out = "KVB";
  out.push_back(1);
  out.push_back(0);
  Le32(out, static_cast<std::uint32_t>(dir.size()));
  return out + dir + body;
}

}  // namespace host
