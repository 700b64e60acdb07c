// Strings and arrays that cross the boundary: every buffer handed to the host
// comes from malloc so that the host can free it.
#include <cstdlib>
#include <cstring>
#include <new>

#include "dravnoth/internal.h"

namespace dravnoth {

std::string_view View(const StringDescriptor& s) {
  std::uint32_t n = s.length & ~kStringTemporary;
  if (s.data == nullptr || n == 0) return {};
  return std::string_view(s.data, n);
}

StringDescriptor MakeString(std::string_view text) {
  StringDescriptor s{nullptr, 0, 0};
  if (text.empty()) return s;
  auto* p = static_cast<char*>(std::malloc(text.size() + 1));
  if (p == nullptr) throw std::bad_alloc();
  std::memcpy(p, text.data(), text.size());
  p[text.size()] = 0;
  s.data = p;
  s.length = static_cast<std::uint32_t>(text.size());
  s.size = static_cast<std::uint32_t>(text.size() + 1);
  return s;
}

void FreeString(StringDescriptor& s) {
  std::free(s.data);
  s = StringDescriptor{nullptr, 0, 0};
}

void Assign(StringDescriptor& s, std::string_view text) {
  // The text may point into the old buffer: copy first.
  StringDescriptor fresh = MakeString(text);
  FreeString(s);
  s = fresh;
}

namespace {

StringDescriptor* Elements(const ArrayDescriptor& a) { return static_cast<StringDescriptor*>(a.first); }

std::int32_t Count(const ArrayDescriptor& a) {
  if (a.first == nullptr || a.dimensions == 0) return 0;
  return a.dim[0].elements > 0 ? a.dim[0].elements : 0;
}

}  // namespace

std::vector<std::string> ReadStringArray(const ArrayDescriptor& a) {
  std::vector<std::string> out;
  std::int32_t n = Count(a);
  for (std::int32_t i = 0; i < n; ++i) out.emplace_back(View(Elements(a)[i]));
  return out;
}

void WriteStringArray(ArrayDescriptor& a, const std::vector<std::string>& items, std::int32_t lbound) {
  // The new elements are made whole before the old ones go, so a failed
  // allocation leaves the host's array as it was and leaks nothing.
  std::size_t n = items.size();
  auto* p = static_cast<StringDescriptor*>(std::calloc(n == 0 ? 1 : n, sizeof(StringDescriptor)));
  if (p == nullptr) throw std::bad_alloc();
  try {
    for (std::size_t i = 0; i < n; ++i) p[i] = MakeString(items[i]);
  } catch (...) {
    for (std::size_t i = 0; i < n; ++i) FreeString(p[i]);
    std::free(p);
    throw;
  }
  DravnothFreeStringArray(a);
  a.first = p;
  a.origin = reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(p) -
                                     static_cast<std::intptr_t>(lbound) * static_cast<std::intptr_t>(sizeof(StringDescriptor)));
  a.elementBytes = sizeof(StringDescriptor);
  a.totalBytes = static_cast<std::uint32_t>(n * sizeof(StringDescriptor));
  a.dimensions = 1;
  a.dim[0].elements = static_cast<std::int32_t>(n);
  a.dim[0].lbound = lbound;
  a.dim[0].ubound = lbound + static_cast<std::int32_t>(n) - 1;
}

}  // namespace dravnoth
