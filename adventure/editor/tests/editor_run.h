// Runs the editor in-process in a scratch folder from an input script, and
// reads back what it drew, wrote and holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "adventure/common/map_file.h"
#include "adventure/common/tests/game_folder.h"
#include "platform/core/present.h"

namespace adventure::editor::testing {

using adventure::testing::GameFolder;
using plat::core::Frame;

// A scratch folder with tiles/, maps/ and npcs/.
class EditorFolder : public GameFolder {
 public:
  // A tile picture of one colour.
  void SolidPix(const std::string& stem, int colour) const;
  // A character file whose first sprite is `sprite`.
  void Npc(const std::string& stem, const std::string& sprite) const;
  // A map file as the editor writes it.
  void Map(const std::string& stem, const MapFile& map) const;
  // The lines of a file, without their CR LF.
  std::vector<std::string> Lines(const std::string& name) const;
};

// A 20 x 15 new map with the characters and warps out of the view's way
// (at map x 3200) so that tests place the ones they look at.
MapFile PlainMap();

// Runs MapEditorMain from `script` (times in seconds); returns its status.
// Screenshots the script takes are read back with Picture().
int RunEditor(const std::string& script, double timeLimit = 60);
Frame Picture(const std::filesystem::path& png);
// The frame the window showed at the end of the last run.
const Frame& LastShown();
std::uint64_t LastFrameCount();

// `cells` characters of the 8 x 16 font drawn in `colour` from text row and
// column (counted from 1); '?' where a cell holds no glyph of that colour.
std::string TextAtCell(const Frame& frame, int row, int column, int cells, std::uint32_t colour = 0xFFFFFFFFu);

}  // namespace adventure::editor::testing
