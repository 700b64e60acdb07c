// Any bytes as "high.dat": the reader takes at most the bytes the game uses
// and reads a score only where the file holds all four of its bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/harness/fuzz_folder.h"
#include "ringchase/high_scores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path& dir = plat::harness::EnterFuzzFolder("ringchase-fuzz");
  std::ofstream(dir / ringchase::kHighScoreFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ringchase::ReadHighScores();
  return 0;
}
