// A scratch folder laid out as the adventure's data folder (tiles/, maps/,
// npcs/), the current directory for the test, with a writer for tile pictures.
#pragma once

#include <array>
#include <string>

#include "platform/harness/scratch_dir.h"

namespace adventure::testing {

class GameFolder : public plat::harness::ScratchDir {
 public:
  GameFolder() : ScratchDir(kEnter) {
    for (const char* folder : {"tiles", "maps", "npcs"}) std::filesystem::create_directory(path() / folder);
  }

  // A tile picture from its 16 rows, top row first: stored column by column.
  void WritePix(const std::string& stem, const std::array<std::array<int, 16>, 16>& rows) const {
    std::string text;
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) text += std::to_string(rows[r][c]) + "\r\n";
    Write("tiles/" + stem + ".pix", text);
  }
};

}  // namespace adventure::testing
