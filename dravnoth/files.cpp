// File search over the two search paths (plain files, then containers):
// FLoad, FExist, FList, and FText.
#include <algorithm>
#include <cstdlib>

#include "dravnoth/containers.h"
#include "dravnoth/internal.h"
#include "dravnoth/sys.h"
#include "platform/core/numfmt.h"

namespace dravnoth {

DATALUMP_T EmptyLump();

namespace {

// Search path 1, then search path 2 unless it is the same text.
std::vector<std::string> SearchOrder() {
  const auto& p = SearchPaths().paths;
  // When both search paths hold the same text, that path is searched only once, so FLoad does no
  // repeated work and FList does not list its names twice.
  if (p[1] == p[0]) return {p[0]};
  return {p[0], p[1]};
}

// The names found so far, in the order found, each once whatever its case
// (the first spelling wins); `seen` holds them upper-cased, so that a
// container of many members is listed in linear time.
struct NameList {
  std::vector<std::string> names;
  StringSet seen;

  void Add(const std::string& name) {
    // Blank names and names ending in a slash (folder entries) are never listed.
    if (Trim(name).empty() || EndsWith(name, "/")) return;
    // The list stops growing at 65535 names; any name found after that is dropped without a
    // message.
    if (names.size() >= 65535) return;
    // Insert fails when the upper-cased spelling is already present, so "Maps/A.map" found after
    // "maps/a.map" is dropped.
    if (!seen.Insert(Upper(name))) return;
    names.push_back(name);
  }
};

// A plain file found in a search path. nullopt-like: `found` false when the
// directory search does not list it.
struct PlainResult {
  bool found = false;
  DATALUMP_T lump{};
};

PlainResult LoadPlain(const std::string& sp, const std::string& name) {
  PlainResult r;
  std::string path = sp + name;
  // The directory search, limited to plain files, serves as the existence test; a folder of that
  // name does not count, and the search goes on to the containers.
  if (sys::Dir(path, sys::Attr::kFiles).empty()) return r;
  // Once the file is listed, the result counts as found even if reading it fails, so FLoad returns
  // an empty lump instead of trying the containers.
  r.found = true;
  r.lump = EmptyLump();
  const sys::Input file(path);
  std::uint64_t length = file.Length();
  if (length == 0) {
    Print(path + " is empty");
    return r;
  }
  // The texts first: once the data is allocated nothing may fail.
  OwnedString source(path), named(name);
  // A length above 32 bits cannot be stored in lump.size, so it takes the same path as a failed
  // allocation.
  auto* data = length > 0xFFFFFFFFu ? nullptr : static_cast<std::uint8_t*>(std::malloc(length));
  if (data == nullptr) {
    Print("Unable to allocate memory for " + path);
    return r;
  }
  std::size_t got = file.ReadAt(0, data, length);
  // A file that shrank while it was read: its missing tail reads as zeros.
  std::fill(data + got, data + length, std::uint8_t{0});
  r.lump.data = data;
  r.lump.size = static_cast<std::uint32_t>(length);
  r.lump.source = source.Release();
  r.lump.name = named.Release();
  return r;
}

PlainResult LoadMember(const std::string& sp, const std::string& name) {
  PlainResult r;
  // Directory names are stored trimmed and lower-cased, so the wanted name is normalised the same
  // way before comparing.
  std::string wanted = Lower(Trim(name));
  // Containers are tried in the descending order ListContainers gives, and the first matching
  // member wins.
  for (const auto& container : ListContainers(sp)) {
    for (const auto& m : ReadContainer(container)) {
      if (m.name != wanted) continue;
      r.found = true;
      r.lump = EmptyLump();
      if (m.size == 0) {
        Print(sp + name + " is empty");
        return r;
      }
      OwnedString source(container), named(m.name);
      auto* data = static_cast<std::uint8_t*>(std::malloc(m.size));
      if (data == nullptr) {
        Print("Could not allocate memory for " + sp + name);
        return r;
      }
      // m.start is 1-based and ReadAt takes a 0-based offset; a member starting at 13 is read from
      // offset 12.
      const std::size_t got = sys::Input(container).ReadAt(m.start - 1, data, m.size);
      if (got != m.size) {
        // The container changed since its directory was read.
        std::free(data);
        DamagedMember(container, m.name);
        // The search goes on past a member that cannot be read whole, so a later container holding
        // the same name can still serve it.
        r.found = false;
        continue;
      }
      r.lump.data = data;
      r.lump.size = m.size;
      // lump.start is 32-bit signed while container positions are 64-bit; larger positions are
      // stored as INT32_MAX.
      r.lump.start = static_cast<std::int32_t>(std::min<std::uint64_t>(m.start, INT32_MAX));
      r.lump.source = source.Release();
      r.lump.name = named.Release();
      return r;
    }
  }
  return r;
}

}  // namespace

}  // namespace dravnoth

using namespace dravnoth;

extern "C" {

DATALUMP_T FLoad(StringDescriptor& name) noexcept {
  return Shielded(EmptyLump(), [&]() -> DATALUMP_T {
    std::string n = Str(name);
    if (BadName(n)) return EmptyLump();
    int fn = sys::FreeFile();
    if (fn == 0) {
      Print("No handle available for " + n);
      return EmptyLump();
    }
    // Within each search path, a plain file is preferred to a container member; path 1 is searched
    // before path 2.
    for (const auto& sp : SearchOrder()) {
      PlainResult r = LoadPlain(sp, n);
      if (r.found) return r.lump;
      r = LoadMember(sp, n);
      if (r.found) return r.lump;
    }
    Print("\"" + n + "\" no found");
    return EmptyLump();
  });
}

std::uint8_t FExist(StringDescriptor& name) noexcept {
  return Shielded(std::uint8_t{0}, [&]() -> std::uint8_t {
    std::string n = Str(name);
    if (HasControlByte(n)) return 0;
    // Damaged containers met while checking are not reported, so a later FLoad can still report
    // them.
    QuietDamageReports quiet;
    const auto& p = SearchPaths().paths;
    if (!sys::Dir(p[0] + n, sys::Attr::kFiles).empty() || !sys::Dir(p[1] + n, sys::Attr::kFiles).empty()) return 1;
    if (sys::FreeFile() == 0) return 0;
    // A member counts when its name ends with the lower-cased name, so "a.map" is found as
    // "maps/a.map".
    std::string tail = Lower(n);
    for (const auto& sp : SearchOrder())
      for (const auto& container : ListContainers(sp))
        for (const auto& m : ReadContainer(container))
          if (EndsWith(m.name, tail)) return 1;
    return 0;
  });
}

void FList(StringDescriptor& dir, StringDescriptor& exts, ArrayDescriptor& files) noexcept {
  Shielded([&] {
    // The output is first set to a single empty element at lbound 0, which is what every early
    // return leaves.
    WriteStringArray(files, {std::string()}, 0);
    std::string given = Str(exts);
    std::vector<std::string> extensions;
    // A "*" in the extension text splits it into several extensions; otherwise the whole text is
    // one extension.
    if (given.find('*') != std::string::npos)
      extensions = Split(Trim(Lower(given)), "*", 0);
    else
      extensions = {given};
    if (sys::FreeFile() == 0) return;
    if (HasControlByte(View(dir)) || HasControlByte(given)) return;
    QuietDamageReports quiet;
    std::string d = Clean(View(dir), 16);
    // The cleaned folder name is written back into the caller's string.
    Assign(dir, d);
    std::string lowDir = Lower(d);

    NameList found;
    for (const auto& sp : SearchOrder()) {
      for (const auto& e : extensions) {
        for (const auto& f : sys::Dir(sp + d + "*." + e, sys::Attr::kFiles)) found.Add(d + f);
        for (const auto& container : ListContainers(sp))
          for (const auto& m : ReadContainer(container)) {
            if (!EndsWith(m.name, e)) continue;
            std::size_t slash = m.name.rfind('/');
            // With no folder given, only members without a slash match; otherwise the member's
            // folder part must equal the folder exactly, so subfolders are not included.
            if (d.empty() ? slash == std::string::npos
                          : slash != std::string::npos && m.name.substr(0, slash + 1) == lowDir)
              found.Add(m.name);
          }
      }
    }
    std::vector<std::string>& names = found.names;
    if (names.empty()) return;
    // Sorting and the console count happen only when two or more names are found.
    if (names.size() >= 2) {
      std::sort(names.begin(), names.end());
      Print(plat::core::IntToString(static_cast<std::int64_t>(names.size())) + " files found (" + given + ")");
    }
    WriteStringArray(files, names, 1);
  });
}

void FText(DATALUMP_T& lump, ArrayDescriptor& lines, std::uint8_t flags, std::uint32_t at) noexcept {
  Shielded([&] {
    if (lump.data == nullptr) return;
    OwnedString text;
    FGet(lump, text.d, lump.size);
    std::vector<std::string> pieces = Split(View(text.d), "\r\n", 0);
    // The cursor is left on the last byte, or at 0 for an empty lump.
    lump.cursor = lump.size == 0 ? 0 : lump.size - 1;

    // Insertion needs flag bit 1 and an existing array whose ubound is above 0; otherwise the
    // lines replace the array, starting at index 1.
    bool insert = (flags & 1) && lines.first != nullptr && lines.dimensions > 0 && lines.dim[0].ubound > 0;
    if (!insert) {
      if (pieces.empty())
        WriteStringArray(lines, {std::string()}, 0);
      else
        WriteStringArray(lines, pieces, 1);
      return;
    }
    std::int32_t lb = lines.dim[0].lbound;
    std::int32_t ub = lines.dim[0].ubound;
    std::int64_t pos = at == 0 ? std::int64_t{ub} + 1 : std::int64_t{at};
    // Outside lbound .. ubound + 1 the insertion point is brought to the nearer end.
    pos = std::clamp<std::int64_t>(pos, lb, std::int64_t{ub} + 1);
    std::vector<std::string> items = ReadStringArray(lines);
    items.insert(items.begin() + (pos - lb), pieces.begin(), pieces.end());
    WriteStringArray(lines, items, lb);
  });
}

}  // extern "C"
