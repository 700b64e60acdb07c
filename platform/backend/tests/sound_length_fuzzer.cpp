// Any bytes as a sound file: its length is read from pages and chunk headers
// without reading outside the file, and past the effect limit the count
// stops; any bytes as a Vorbis setup. The work is bounded by the file's own
// size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "platform/backend/sound_length.h"
#include "platform/backend/vorbis_codebooks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  for (double limit : {300.0, std::numeric_limits<double>::infinity()}) {
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (f == nullptr) return 0;
    const plat::backend::SoundLength length = plat::backend::MeasureSound(f, limit);
    std::fclose(f);
    if (!(length.seconds >= 0) || std::isinf(length.seconds)) __builtin_trap();
  }
  // The same bytes as a Vorbis setup's codebooks: few changed pages keep a
  // right checksum, so the reader of setups gets them straight too.
  plat::backend::CodebookBudget().Take(data, size);
  return 0;
}
