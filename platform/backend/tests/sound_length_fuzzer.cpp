// Any bytes as a sound file: its length is read from pages and chunk headers
// without reading outside the file, and past the effect's length the count
// stops; any bytes as a Vorbis setup. The work is bounded by the file's own
// size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "platform/backend/sound_length.h"
#include "platform/backend/vorbis_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr double kNone = std::numeric_limits<double>::infinity();
  for (const double seconds : {300.0, kNone}) {
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (f == nullptr) return 0;
    const plat::backend::SoundLength length = plat::backend::MeasureSound(f, seconds);
    std::fclose(f);
    if (!(length.seconds >= 0) || std::isinf(length.seconds) || !(length.work >= 0) || std::isinf(length.work))
      __builtin_trap();
  }
  // The same bytes as a Vorbis setup (of 1 to 8 channels, by the size):
  // few changed pages keep a right checksum, so the reader of setups gets
  // them straight too.
  plat::backend::VorbisSetupBudget().Take(data, size, static_cast<int>(size % 8) + 1);
  return 0;
}
