// Any bytes as a map, character, tile picture and player start file: the
// readers must stay inside their tables and end.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "adventure/common/map_file.h"
#include "adventure/common/npc_file.h"
#include "adventure/common/pix_tile.h"
#include "adventure/common/player_start.h"
#include "platform/harness/fuzz_folder.h"

// Writes each fuzz input, unchanged, as a map, a character, a tile picture and a player start
// file, then runs each file's reader over it, returning 0 whatever they read. The folder and its
// tiles, maps and npcs subfolders are set up once, on the first call, and every later call
// overwrites the same four files.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path& dir = []() -> const std::filesystem::path& {
    const std::filesystem::path& d = plat::harness::EnterFuzzFolder("adventure-fuzz");
    for (const char* folder : {"tiles", "maps", "npcs"}) std::filesystem::create_directories(d / folder);
    return d;
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"maps/f.ma3", "npcs/f.npc", "tiles/f.pix", "f.qst"})
    std::ofstream(dir / name, std::ios::binary) << bytes;

  // The map and character records are built once and reused, so each read starts from whatever the
  // previous input left in them.
  static auto map = std::make_unique<adventure::MapFile>();
  adventure::ReadMapFile(adventure::GameMapPath("f"), *map);
  static auto npc = std::make_unique<adventure::NpcFile>();
  adventure::ReadNpcFile(adventure::GameNpcPath("f"), *npc);
  adventure::ReadPixTile("f.pix");
  adventure::ReadPlayerStartFile("f.qst");
  return 0;
}
