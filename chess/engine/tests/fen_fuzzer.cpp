// FEN text comes from the perft tool's command line: whatever it accepts
// must be a position the generator, make, take back and evaluation survive,
// and where the quick perft counts what making every move counts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chess/engine/evaluation.h"
#include "chess/engine/testkit/fen.h"
#include "chess/engine/testkit/perft.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static chess::Position position;
  if (!chess::LoadFen(position, text)) return 0;
  chess::Evaluation evaluation;
  evaluation.Assessment(position, -32000, 32000, position.sideToMove);
  if (chess::Perft(position, 2) != chess::PerftByMaking(position, 2)) __builtin_trap();
  return 0;
}
