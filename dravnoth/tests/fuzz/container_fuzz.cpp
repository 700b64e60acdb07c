// The PAK and KVB directory readers over arbitrary bytes: the first byte
// picks the kind, the rest is the container.
#include <cstring>

#include "dravnoth/containers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char* kind = (data[0] & 1) ? "kvb" : "pak";
  const std::uint8_t* bytes = data + 1;
  std::uint64_t length = size - 1;
  auto members = dravnoth::ParseContainer("fuzz", kind, length, [&](std::uint64_t offset, void* buffer, std::size_t count) {
    if (offset >= length) return std::size_t{0};
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, length - offset));
    std::memcpy(buffer, bytes + offset, n);
    return n;
  });
  // Every member the reader accepts lies inside the container.
  for (const auto& m : members)
    if (m.start == 0 || m.start - 1 > length || m.size > length - (m.start - 1)) __builtin_trap();
  return 0;
}
