/*
 * Reads the member directories of pak and kvb containers into entries of name, length and start
 * offset plus one, through a read-at function so that ReadContainer can feed the parsers from a
 * file. ParseContainer picks the parser by kind, and ListContainers gathers the containers of a
 * folder. A damaged directory gives no members, while a damaged member is skipped and the others
 * kept. Damage lines print as errors once each, none while a QuietDamageReports lives, and again
 * after ForgetDamageReports.
 */
#include "dravnoth/containers.h"

#include <algorithm>
#include <cstring>

#include "dravnoth/internal.h"
#include "dravnoth/sys.h"

namespace dravnoth {

namespace {

// A pak directory entry is a 56-byte name, then position and length as little-endian 32-bit
// values.
constexpr std::uint64_t kPakEntry = 64;
constexpr std::uint64_t kKvbEntry = 16;
// The kvb header is "KVB", version byte 1, one byte not read, then the directory length at offset
// 5; each entry is a 12-byte name and a 32-bit length.
constexpr std::uint64_t kKvbHeader = 9;

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string MemberName(const std::uint8_t* field, std::size_t width) {
  return Lower(Trim(std::string_view(reinterpret_cast<const char*>(field), width)));
}

// Damage is told by loads only, once per container or member and library
// load: searches and listings meet the same containers again and again.
struct DamageReports {
  int quiet = 0;
  StringSet told;  // a container may hold many damaged members
};

DamageReports& Reports() {
  static DamageReports reports;
  return reports;
}

void Report(std::string line) {
  DamageReports& r = Reports();
  // A line held back while quiet is not recorded, so a later load can still tell it.
  if (r.quiet > 0 || !r.told.Insert(line)) return;
  Print(line, kLineError);
}

void Damaged(std::string_view container) { Report("Damaged container " + std::string(container) + " skipped"); }

// A file that ends inside its header although what it holds agrees with the
// container's ident: a container cut short, not some other file.
bool CutHeader(const std::uint8_t* header, std::size_t got, std::string_view ident) {
  // A 2-byte file holding "PA" matches the first two bytes of "PACK" and is damaged; an empty
  // file, or one starting otherwise, is just no container.
  const std::size_t n = std::min(got, ident.size());
  return got > 0 && std::memcmp(header, ident.data(), n) == 0;
}

bool Fits(std::uint64_t start0, std::uint64_t count, std::uint64_t length) {
  // Subtracting keeps start0 + count from overflowing: start0 10, count 5, length 12 gives 5 <= 2,
  // false.
  return start0 <= length && count <= length - start0;
}

std::vector<MemberEntry> ParsePak(std::string_view container, std::uint64_t length, const ReadAt& read) {
  std::vector<MemberEntry> out;
  std::uint8_t header[12];
  const std::size_t got = read(0, header, 12);
  if (got < 12) {
    if (CutHeader(header, got, "PACK")) Damaged(container);
    return out;
  }
  if (std::memcmp(header, "PACK", 4) != 0) return out;
  // A stored offset with its top bit set reads as negative and counts as damage.
  auto dirOffset = static_cast<std::int32_t>(Le32(header + 4));
  // A directory size that is not a multiple of 64 loses its remainder: 130 bytes give 2 entries.
  std::uint64_t count = Le32(header + 8) / kPakEntry;
  if (count == 0) return out;
  if (dirOffset < 0 || !Fits(static_cast<std::uint64_t>(dirOffset), count * kPakEntry, length)) {
    Damaged(container);
    return out;
  }
  std::vector<std::uint8_t> dir(static_cast<std::size_t>(count * kPakEntry));
  if (read(static_cast<std::uint64_t>(dirOffset), dir.data(), dir.size()) != dir.size()) {
    Damaged(container);
    return out;
  }
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* e = dir.data() + i * kPakEntry;
    std::string name = MemberName(e, 56);
    auto pos = static_cast<std::int32_t>(Le32(e + 56));
    auto len = static_cast<std::int32_t>(Le32(e + 60));
    if (pos < 0 || len < 0 || !Fits(static_cast<std::uint64_t>(pos), static_cast<std::uint64_t>(len), length)) {
      DamagedMember(container, name);
      continue;
    }
    out.push_back(MemberEntry{name, static_cast<std::uint32_t>(len), static_cast<std::uint64_t>(pos) + 1});
  }
  return out;
}

std::vector<MemberEntry> ParseKvb(std::string_view container, std::uint64_t length, const ReadAt& read) {
  std::vector<MemberEntry> out;
  std::uint8_t header[kKvbHeader];
  const std::size_t got = read(0, header, kKvbHeader);
  if (got < kKvbHeader) {
    if (CutHeader(header, got, "KVB\x01")) Damaged(container);
    return out;
  }
  if (std::memcmp(header, "KVB", 3) != 0 || header[3] != 1) return out;
  std::uint64_t dirLength = Le32(header + 5);
  // A zero or ragged directory length returns nothing silently, with no damage report.
  if (dirLength % kKvbEntry != 0 || dirLength == 0) return out;
  if (!Fits(kKvbHeader, dirLength, length)) {
    Damaged(container);
    return out;
  }
  std::vector<std::uint8_t> dir(static_cast<std::size_t>(dirLength));
  if (read(kKvbHeader, dir.data(), dir.size()) != dir.size()) {
    Damaged(container);
    return out;
  }
  // Members lie back to back right after the directory.
  std::uint64_t start0 = kKvbHeader + dirLength;
  for (std::uint64_t i = 0; i < dirLength / kKvbEntry; ++i) {
    const std::uint8_t* e = dir.data() + i * kKvbEntry;
    std::string name = MemberName(e, 12);
    std::uint32_t len = Le32(e + 12);
    // Members follow one another: header 9 plus a 32-byte directory puts the first at 41, stored
    // as 42.
    if (Fits(start0, len, length))
      out.push_back(MemberEntry{name, len, start0 + 1});
    else
      DamagedMember(container, name);
    // The start advances past a damaged member too, so the rest keep their places; once past the
    // end, every later member is damaged.
    start0 += len;
  }
  return out;
}

}  // namespace

void DamagedMember(std::string_view container, std::string_view member) {
  Report("Damaged member " + std::string(member) + " in " + std::string(container) + " skipped");
}

// A count, so nested quiet scopes only lift reporting when the outermost one ends.
QuietDamageReports::QuietDamageReports() { ++Reports().quiet; }
QuietDamageReports::~QuietDamageReports() { --Reports().quiet; }

void ForgetDamageReports() { Reports().told.Clear(); }

std::vector<MemberEntry> ParseContainer(std::string_view container, std::string_view kind, std::uint64_t length,
                                        const ReadAt& read) {
  if (kind == "pak") return ParsePak(container, length, read);
  if (kind == "kvb") return ParseKvb(container, length, read);
  return {};
}

std::vector<std::string> ListContainers(std::string_view path) {
  std::vector<std::string> list;
  for (const char* pattern : {"*.pak", "*.kvb"})
    for (const auto& name : sys::Dir(std::string(path) + pattern, sys::Attr::kFiles))
      list.push_back(Lower(std::string(path) + name));
  // Descending order of the lowercased paths, so "b.pak" comes before "a.pak".
  if (list.size() > 1) std::sort(list.begin(), list.end(), std::greater<>());
  return list;
}

std::vector<MemberEntry> ReadContainer(std::string_view container) {
  int n = sys::FreeFile();
  if (n == 0) return {};
  // The last four characters, lowercased, so ".PAK" is accepted; a shorter name never matches.
  std::string ext = Lower(container.size() >= 4 ? container.substr(container.size() - 4) : container);
  if (ext != ".pak" && ext != ".kvb") return {};
  const sys::Input file(container);
  if (!file.IsOpen()) return {};
  return ParseContainer(container, ext.substr(1), file.Length(),
                        [&file](std::uint64_t offset, void* buffer, std::size_t count) {
                          return file.ReadAt(offset, buffer, count);
                        });
}

}  // namespace dravnoth
