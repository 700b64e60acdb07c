// FEN text comes from the perft tool's command line: whatever it accepts
// must be a position the generator, make, take back and evaluation survive.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chess/engine/board.h"
#include "chess/engine/evaluation.h"
#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!chess::LoadFen(text)) return 0;
  chess::Assessment(-32000, 32000, chess::sideToMove);
  chess::Perft(2);
  return 0;
}
