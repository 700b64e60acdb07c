// PAK and KVB containers: listing them in a search path and reading their
// directories. Members are described, not loaded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dravnoth {

struct MemberEntry {
  std::string name;      // trimmed, lower case
  std::uint32_t size;
  std::uint64_t start;   // 1-based position of the first byte in the container
};

// The containers of one search path ("*.pak" then "*.kvb", plain files
// only), lower-cased with the path in front, sorted descending when there
// are several.
std::vector<std::string> ListContainers(std::string_view path);

// The members of one container, in directory order; empty when the file is
// no usable container. Entries whose bytes would lie outside the file are
// dropped with a console line; so is a directory that does not fit the file.
std::vector<MemberEntry> ReadContainer(std::string_view container);

// Damaged containers and members are reported by the first load that meets
// them, once per library load; while a QuietDamageReports lives (searches and
// listings), nothing is reported.
void DamagedMember(std::string_view container, std::string_view member);
struct QuietDamageReports {
  QuietDamageReports();
  ~QuietDamageReports();
  QuietDamageReports(const QuietDamageReports&) = delete;
  QuietDamageReports& operator=(const QuietDamageReports&) = delete;
};
// Unload: every container may be reported again.
void ForgetDamageReports();

// Reads `count` bytes at a 0-based offset; the number of bytes read.
using ReadAt = std::function<std::size_t(std::uint64_t offset, void* buffer, std::size_t count)>;

// The directory reader over any source of `length` bytes; `kind` is "pak" or
// "kvb". ReadContainer runs it over the file, the fuzz target over memory.
std::vector<MemberEntry> ParseContainer(std::string_view container, std::string_view kind, std::uint64_t length,
                                        const ReadAt& read);

}  // namespace dravnoth
