// The sample world as the asset generator writes it into the folder the game
// and the editor share: every name it refers to resolves to a file, every script line is
// a command of its language, and the world offers what a player and the
// tests of the programs need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "adventure/common/map_file.h"
#include "adventure/common/npc_file.h"
#include "adventure/common/pix_tile.h"
#include "adventure/common/player_start.h"
#include "game_folder.h"

namespace adventure {
namespace {

namespace fs = std::filesystem;
using testing::GameFolder;

// Quest lines are matched by prefix; no word here begins another, so at most one of the 31 matches
// any line.
const std::vector<std::string> kQuestWords = {
    "BOX",    "BUSFLAG", "CASH +",  "CASH -", "CCHECK", "CHOICE", "CHOOSE",     "COLLECT", "ENERGY", "GOTO", "IFCHOICE",
    "IFDATE", "WORK",    "IFGAMETIME", "IFTIME", "IFLOOK", "IFRAND", "IFVAR", "IFWEEK",  "NPCCODE", "NPCNAME", "PAUSE",
    "SAY",    "SETRAND", "SPCODE",  "SPRITE", "STOP",   "TIME",   "VAR",        "WARP",    "WCODE"};
// The fourteen movement commands, matched on a line's first two characters.
const std::vector<std::string> kMoveCommands = {"UU", "RR", "DD", "LL", "NE", "SE", "SW",
                                                "NW", "NR", "FR", "__", "GO", "XX", "NP"};

// Returns the word the line starts with, or an empty string when none does.
std::string QuestWordOf(const std::string& line) {
  for (const std::string& word : kQuestWords)
    if (line.compare(0, word.size(), word) == 0) return word;
  return "";
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One generated world serves every test of the suite: SetUpTestSuite makes the game folder, the
// current folder from then on, and runs the ASSETGEN program on it with "tilegame" and the
// folder's path; a non-zero exit fails the setup.
class SampleWorld : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gameDir = new GameFolder;  // the current folder from here on
    const std::string command = std::string(ASSETGEN) + " tilegame " + gameDir->path().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { delete gameDir; }

  // True only for regular files under the game folder.
  static bool Exists(const std::string& relative) { return fs::is_regular_file(gameDir->path() / relative); }
  // Stems of the files in one folder whose extension, dot included, matches, in directory order;
  // subfolders are not searched.
  static std::vector<std::string> Stems(const std::string& folder, const std::string& extension) {
    std::vector<std::string> stems;
    for (const auto& entry : fs::directory_iterator(gameDir->path() / folder))
      if (entry.path().extension() == extension) stems.push_back(entry.path().stem().string());
    return stems;
  }
  static MapFile Map(const std::string& stem) {
    MapFile map;
    ReadMapFile(GameMapPath(stem), map);
    return map;
  }
  static NpcFile Npc(const std::string& stem) {
    NpcFile npc;
    ReadNpcFile(GameNpcPath(stem), npc);
    return npc;
  }

  static GameFolder* gameDir;
};
GameFolder* SampleWorld::gameDir = nullptr;

TEST_F(SampleWorld, EveryNameTheMapsAndCharactersUseIsAFileAndEveryScriptLineACommand) {
  std::set<std::string> questWords, moveCommands;
  bool fractionalCount = false;
  std::set<std::string> maps;
  for (const std::string& stem : Stems("maps", ".ma3")) maps.insert(stem);
  // The generator writes exactly these three maps.
  EXPECT_EQ(maps, (std::set<std::string>{"heiwa", "landb6", "landb7"}));
  for (const std::string& stem : maps) {
    SCOPED_TRACE(stem);
    const MapFile map = Map(stem);
    std::istringstream lines(Slurp(gameDir->path() / "maps" / (stem + ".ma3")));
    // One newline per line, so the file holds the fixed lines and the map's own cells and nothing
    // more; the 20 by 15 workshop adds 300.
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(lines), {}, '\n'), kMapFixedLines + map.columns * map.rows);
    for (const Neighbour& n : map.neighbours) EXPECT_TRUE(n.mapName == kBlank || maps.count(n.mapName)) << n.mapName;
    for (const ByteString& tile : map.tileNames) EXPECT_TRUE(Exists("tiles/" + tile + ".pix")) << tile;
    for (const Warp& w : map.warps)
      EXPECT_TRUE(w.target == kBlank || w.target == kReturnTarget || w.target == kCinemaTarget || maps.count(w.target))
          << w.target;
    for (int r = 0; r < map.rows; ++r)
      for (int c = 0; c < map.columns; ++c) {
        const int v = map.cells.Get(c, r);
        // A cell is 100 or 200 plus a tile slot below 32, and v % 100 recovers the slot: 205 is
        // slot 5, and the checks further down treat 200 and above as solid.
        ASSERT_TRUE((v >= 100 && v < 132) || (v >= 200 && v < 232)) << c << "," << r;
        EXPECT_NE(map.tileNames[static_cast<std::size_t>(v % 100)], kBlank) << c << "," << r;
      }
    for (const MapCharacter& ch : map.characters) {
      SCOPED_TRACE(ch.name);
      // Every character slot, blank ones too, must have its file; ASSERT stops here because the
      // file is read next.
      ASSERT_TRUE(Exists("npcs/" + ch.name + ".npc"));
      const NpcFile npc = Npc(ch.name);
      for (const ByteString& sprite : npc.sprites) EXPECT_TRUE(Exists("tiles/" + sprite + ".pix")) << sprite;
      for (int i = 0; i < npc.moveScript.count; ++i) {
        const ByteString& line = npc.moveScript.Line(i);
        const std::string command = line.substr(0, 2);
        EXPECT_NE(std::find(kMoveCommands.begin(), kMoveCommands.end(), command), kMoveCommands.end()) << line;
        moveCommands.insert(command);
        if (command == "GO" || command == "XX") {
          // GO and XX end in a three-digit line number that must lie from 0 to the move count.
          const int target = std::atoi(line.substr(line.size() - 3).c_str());
          EXPECT_TRUE(line.size() >= 6 && target >= 0 && target <= npc.moveScript.count) << line;
        }
        if (command == "NP") {
          const int quest = std::atoi(line.substr(line.size() - 3).c_str());
          // NP lines need at least eight characters with a digit at index 3, and end in a
          // three-digit quest line index below the quest count.
          EXPECT_TRUE(line.size() >= 8 && line[3] >= '0' && line[3] <= '9') << line;
          EXPECT_LT(quest, npc.questScript.count) << line;
        }
        // At least one walk line, in any character, must contain a dot.
        fractionalCount |= line.find('.') != std::string::npos;
      }
      for (int i = 0; i < npc.questScript.count; ++i) {
        const ByteString& line = npc.questScript.Line(i);
        const std::string word = QuestWordOf(line);
        EXPECT_NE(word, "") << line;
        questWords.insert(word);
        if (word == "SPRITE") {
          // A SPRITE line holds its name's length as the digit at index 7 and the name from index
          // 9: "SPRITE 6 herou1" names herou1.
          EXPECT_TRUE(Exists("tiles/" + line.substr(9, static_cast<std::size_t>(line[7] - '0')) + ".pix")) << line;
        }
      }
    }
  }
  // With the prefix checks above, equal sizes mean the sample scripts use every word and every
  // command.
  EXPECT_EQ(questWords.size(), kQuestWords.size()) << "the scripts use every quest word";
  EXPECT_EQ(moveCommands.size(), kMoveCommands.size()) << "the walks use every movement command";
  EXPECT_TRUE(fractionalCount);
}

TEST_F(SampleWorld, FixedPicturesAreThereWithTheirColours) {
  // Pictures the programs load by name, built from fixed stems and numbered series.
  std::vector<std::string> fixed = {"blank", "stextc1", "n12", "n34", "n56", "n78", "n90"};
  for (const char* row : {"texta", "textb", "textc"})
    for (int i = 1; i <= 8; ++i) fixed.push_back(row + std::to_string(i));
  for (int i = 1; i <= 4; ++i)
    for (const char* stem : {"stexta", "stextb", "ec"}) fixed.push_back(stem + std::to_string(i));
  for (char facing : {'u', 'r', 'd', 'l'})
    for (char frame : {'1', '2', '3'}) fixed.push_back(std::string("hero") + facing + frame);
  for (const char* item : {"bible", "reader", "choco", "cottons", "sticks", "torch", "cstick", "lighter", "pillow",
                           "pjelly", "jerky", "peanut", "knife"})
    fixed.push_back(item);
  for (const char* button : {"newbtn", "openbtn", "savebtn", "arrowdn", "arrowup", "arrowlt", "arrowrt", "xbutton",
                             "placebtn", "brickbtn", "npcbtn", "pbtn2", "bbtn2", "npcbtn2", "0board", "brickdor",
                             "brickdpn"})
    fixed.push_back(button);
  for (const std::string& stem : fixed) EXPECT_TRUE(Exists("tiles/" + stem + ".pix")) << stem;

  // Glyphs: white ink over a black that text drawing does not skip.
  std::set<int> glyphColours;
  // texta1 to texta8 together use exactly these three values.
  for (int i = 1; i <= 8; ++i)
    for (int v : ReadPixTile("texta" + std::to_string(i) + ".pix")) glyphColours.insert(v);
  EXPECT_EQ(glyphColours, (std::set<int>{16, 31, 255}));
  for (const std::string& stem : Stems("tiles", ".pix")) {
    std::istringstream values(Slurp(gameDir->path() / "tiles" / (stem + ".pix")));
    int count = 0;
    // Every picture holds 256 values, a 16 × 16 square, each from 0 to 255.
    for (int v; values >> v; ++count) ASSERT_TRUE(v >= 0 && v <= 255) << stem;
    EXPECT_EQ(count, 256) << stem;
  }
  // The ground of every map covers its square; "blank" draws nothing.
  for (const char* ground : {"grass", "floor"})
    for (int v : ReadPixTile(std::string(ground) + ".pix")) ASSERT_NE(v, kPixClear) << ground;
  for (int v : ReadPixTile("blank.pix")) ASSERT_EQ(v, kPixClear);
}

TEST_F(SampleWorld, TheMapsOfferWhatTheGameExercises) {
  const MapFile town = Map("landb6");
  EXPECT_EQ(town.columns, 30);
  EXPECT_EQ(town.rows, 20);
  // The hero start of 288, 352 in pixels falls on cell (9, 11) with 32-pixel cells, which must be
  // below 200.
  EXPECT_LT(town.cells.Get(288 / 32, 352 / 32), 200) << "the hero starts on a walkable cell";
  EXPECT_NE(town.characters[0].name, kBlank);
  EXPECT_NE(town.characters[11].name, kBlank);
  bool blankInView = false;
  // Needs a blank character slot strictly inside 19 × 32 = 608 by 14 × 32 = 448 pixels.
  for (const MapCharacter& ch : town.characters)
    blankInView |= ch.name == kBlank && ch.x > 0 && ch.x < 19 * 32 && ch.y > 0 && ch.y < 14 * 32;
  EXPECT_TRUE(blankInView);
  std::set<std::string> targets;
  for (const Warp& w : town.warps) {
    // Warps at (0, 0) are taken as unused and skipped.
    if (w.x == 0 && w.y == 0) continue;
    targets.insert(w.target);
    EXPECT_LT(town.cells.Get(w.x / 32, w.y / 32), 200) << w.target << " lies on a walkable cell";
  }
  // kBlank is in the set because some placed warp has no target.
  EXPECT_EQ(targets, (std::set<std::string>{"landb7", kCinemaTarget, kBlank}));

  bool below99 = false, from99 = false;
  for (const char* stem : {"landb6", "heiwa"}) {
    const MapFile map = Map(stem);
    // North and south neighbours between them must give yStart values on both sides of 99.
    for (int side : {kNorth, kSouth})
      if (map.neighbours[static_cast<std::size_t>(side)].mapName != kBlank) {
        below99 |= map.neighbours[static_cast<std::size_t>(side)].yStart < 99;
        from99 |= map.neighbours[static_cast<std::size_t>(side)].yStart >= 99;
      }
  }
  EXPECT_TRUE(below99 && from99);

  const MapFile workshop = Map("landb7");
  EXPECT_EQ(workshop.columns, 20);
  EXPECT_EQ(workshop.rows, 15);
  EXPECT_EQ(workshop.warps[0].target, "landb6") << "the door leads into town";
  int solid = 0;
  // Rows 2 to 12 and columns 1 to 18, the 11 × 18 = 198 cells inside the outer ring.
  for (int r = 2; r < 13; ++r)
    for (int c = 1; c < 19; ++c) solid += workshop.cells.Get(c, r) >= 200;
  EXPECT_GT(solid, 5) << "solid blocks inside the walls";
  EXPECT_GT(Map("heiwa").columns, 0);
}

TEST_F(SampleWorld, ThePlayerStartsWithAnUntidyPurse) {
  const PlayerStartFile p = ReadPlayerStartFile("pelm.qst");
  EXPECT_EQ(p.returnPoint.mapName, "landb6");
  EXPECT_TRUE(p.pence >= 12 || p.shillings >= 20);
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.shiftCredits, 29);
  EXPECT_EQ(p.timeOfDay, 115);
  bool emptyCount = false;
  // Some slot holds an item (non-negative) with a count of zero.
  for (int s = 0; s < kStartSlots; ++s) emptyCount |= p.items[static_cast<std::size_t>(s)] >= 0 && p.counts[static_cast<std::size_t>(s)] == 0;
  EXPECT_TRUE(emptyCount);
}

}  // namespace
}  // namespace adventure
