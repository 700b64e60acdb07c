// Feeds arbitrary bytes to the item reader (the format of every data file the
// adventure programs and the quiz race read) and to the number parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/items.h"
#include "platform/core/numfmt.h"
#include "platform/core/printusing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses, bit by bit, which kind of value each read asks for.
  const std::uint8_t kinds = data[0];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  plat::core::TextSource in(text);
  std::size_t total = 0;
  for (int i = 0; in.Peek() >= 0; ++i) {
    if (kinds >> (i % 8) & 1) {
      total += plat::core::ReadTextItem(in).size();
    } else {
      double x = plat::core::ReadNumberItem(in);
      total += static_cast<std::size_t>(plat::core::RoundToInt32(x) & 1);
    }
    if (i > static_cast<int>(size) + 1) __builtin_trap();  // every read must make progress
  }
  (void)plat::core::FormatUsing(text, {std::int64_t{-7}, 2.5, std::string("abc")});
  return static_cast<int>(total & 0);
}
