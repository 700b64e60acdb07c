// The sample world of the tile adventure: a market town on a river
// ("landb6"), the mill workshop ("landb7") and the hill beyond the town
// ("heiwa"), their townsfolk with their walks and talk, and the player's
// start file. Written into the data folders of both the game and its map
// editor, which open the same world.
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "adventure/common/map_file.h"
#include "adventure/common/npc_file.h"
#include "adventure/common/player_start.h"
#include "kit/registry.h"
#include "tilegame_pix.h"
#include "tilegame_quest.h"

namespace assets::tilegame {

namespace {

constexpr int kWalk = 100;   // cell value of a walkable tile t: 100 + t
constexpr int kSolid = 200;  // of a solid one: 200 + t

// Each file is written by the programs' own writer and read back with their
// reader: a value the format would not give back as planned (a comma or a
// quote where it cannot stand) stops the build instead of reaching a player.
template <typename Record>
void WriteChecked(const std::filesystem::path& path, const Record& planned,
                  plat::v2::SaveResult (*write)(const adventure::ByteString&, const Record&),
                  void (*read)(const adventure::ByteString&, Record&)) {
  if (const plat::v2::SaveResult saved = write(path.string(), planned); !saved)
    throw std::runtime_error("cannot write " + path.string() + ": " + saved.reason);
  const auto back = std::make_unique<Record>();
  read(path.string(), *back);
  if (!(*back == planned)) throw std::runtime_error(path.string() + " does not read back as written");
}

void ReadStart(const adventure::ByteString& path, adventure::PlayerStartFile& p) {
  p = adventure::ReadPlayerStartFile(path);
}

struct Neighbour {
  std::string map = "blank";
  int xStart = 0, yStart = 0;
};
struct Placement {
  std::string npc = "blank";
  int col = 0, row = 0;
};
struct WarpPlan {
  int col = 0, row = 0;
  std::string target = "blank";
  int heroX = 0, heroY = 0, cameraCol = 0, cameraRow = 0;
};

struct MapPlan {
  std::string stem, name, description, song;
  std::vector<std::string> tiles;                 // slots from 0; the rest "blank"
  std::map<char, int> legend;                     // layout character -> cell value
  std::vector<std::string> layout;                // rows of columns
  std::array<Neighbour, 4> neighbours;            // north, east, south, west
  std::array<Placement, 12> characters;
  std::array<WarpPlan, 16> warps;
};

void WriteMap(const std::filesystem::path& dir, const MapPlan& m) {
  const int rows = static_cast<int>(m.layout.size());
  const int cols = static_cast<int>(m.layout.front().size());
  const auto map = std::make_unique<adventure::MapFile>();
  map->name = m.name;
  map->description = m.description;
  map->song = m.song;
  map->columns = cols;
  map->rows = rows;
  for (std::size_t side = 0; side < 4; ++side)
    map->neighbours[side] = {m.neighbours[side].map, m.neighbours[side].xStart, m.neighbours[side].yStart};
  for (std::size_t t = 0; t < map->tileNames.size(); ++t) map->tileNames[t] = t < m.tiles.size() ? m.tiles[t] : "blank";
  for (int r = 0; r < rows; ++r) {
    const std::string& row = m.layout[static_cast<std::size_t>(r)];
    if (static_cast<int>(row.size()) != cols) throw std::runtime_error(m.stem + ": ragged row " + row);
    for (int c = 0; c < cols; ++c) {
      auto it = m.legend.find(row[static_cast<std::size_t>(c)]);
      if (it == m.legend.end()) throw std::runtime_error(m.stem + ": no cell for " + row.substr(static_cast<std::size_t>(c), 1));
      map->cells.Set(c, r, it->second);
    }
  }
  for (std::size_t k = 0; k < m.characters.size(); ++k)
    map->characters[k] = {m.characters[k].npc, m.characters[k].col * 32, m.characters[k].row * 32};
  for (std::size_t w = 0; w < m.warps.size(); ++w) {
    const WarpPlan& plan = m.warps[w];
    map->warps[w] = {plan.col * 32, plan.row * 32, plan.target, plan.heroX, plan.heroY, plan.cameraCol, plan.cameraRow};
  }
  WriteChecked(dir / "maps" / (m.stem + ".ma3"), *map, adventure::WriteMapFile, adventure::ReadMapFile);
}

struct NpcPlan {
  std::string stem, title, spritePrefix;  // "" prefix: every sprite "blank"
  std::vector<std::string> moves;
  QuestScript quest;
};

void WriteNpc(const std::filesystem::path& dir, const NpcPlan& n) {
  const auto npc = std::make_unique<adventure::NpcFile>();
  npc->header1 = "NPC";
  npc->header2 = n.title;
  const std::vector<std::string> stems =
      n.spritePrefix.empty() ? std::vector<std::string>(16, "blank") : SpriteStems(n.spritePrefix);
  std::copy(stems.begin(), stems.end(), npc->sprites.begin());
  const auto fill = [](adventure::Script& script, const std::vector<std::string>& lines) {
    if (lines.size() > script.lines.size()) throw std::runtime_error("a script longer than the table");
    std::copy(lines.begin(), lines.end(), script.lines.begin());
    script.count = static_cast<std::int32_t>(lines.size());
  };
  fill(npc->moveScript, n.moves);
  fill(npc->questScript, n.quest.Lines());
  WriteChecked(dir / "npcs" / (n.stem + ".npc"), *npc, adventure::WriteNpcFile, adventure::ReadNpcFile);
}

// ---------------------------------------------------------------- maps

// Where a warp puts the hero (camera at (0, 0)): a cell beside the door he
// came through, never inside a warp, so that standing still after a warp
// never sends him on again.
struct Arrival {
  int heroX, heroY;
};
// Inside the mill, the cell above its door.
constexpr Arrival kIntoMill = {9 * 32, 12 * 32};
// In town, the cell before the workshop's door.
constexpr Arrival kOutOfMill = {8 * 32, 4 * 32};

// Variables of the quest scripts.
constexpr int kBridgeBuilt = 1, kOracleVisits = 2, kStickGiven = 3, kPurseFound = 4, kBarks = 5;

MapPlan Town() {
  MapPlan m;
  m.stem = "landb6";
  m.name = "Pellmoor";
  m.description = "A market town on the river";
  m.song = "town";
  m.tiles = {"grass", "path", "cobble", "water", "brick", "roof", "window", "door",
             "tree",  "flowers", "fence", "well", "sign", "marquee", "counter"};
  m.legend = {{'.', kWalk + 0},   {',', kWalk + 1},   {':', kWalk + 2},   {'~', kSolid + 3},
              {'B', kSolid + 4},  {'R', kSolid + 5},  {'W', kSolid + 6},  {'D', kWalk + 7},
              {'T', kSolid + 8},  {'*', kWalk + 9},   {'F', kSolid + 10}, {'O', kSolid + 11},
              {'S', kSolid + 12}, {'M', kSolid + 13}, {'C', kSolid + 14}};
  m.layout = {
      "TTTTTTTTTTTT,,TTTTTTTTTTTTTTTT",  //
      "T..*..RRRRR.,,..RRRRRRR..*...T",  //
      "T.....RRRRR.,,..RRRRRRR......T",  //
      "T..T..BWDWB.,,..BWMDMWB...T..T",  // the mill workshop and the picture house
      "T.......,...,,.....,.........T",  //
      "T.*.....,,,,,,,,,,,,,,,,,....T",  //
      "T.......,..::::::::..,.......T",  //
      "T..RRRR.,.:::::::::::,RRRRRR.T",  //
      "T..RRRR.,.::::::O::::,RRRRRR.T",  // the square and its well
      "T..BWDB.,.:::::::::::,BWBDWB.T",  // a house and the inn
      "T....,,,,.:::::::::::,,,,,...T",  //
      "T...*.,,,,,,,,,,,,,,,,...*...T",  //
      "T..FFFF.....CC.......S..T....T",  // the garden and the market stall
      "T..F**F..*..........*........T",  //
      "T..FFFF...T....RRRR.....T..*.T",  //
      "T.........*....BWDB.....,....T",  //
      "T...T.....,,,,,,,,,,,,,,,....T",  //
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  // the river
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  //
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  //
  };
  // North to the hill, arriving at its top-left camera row; the other
  // sides are trees and river.
  m.neighbours = {Neighbour{"heiwa", 99, 0}, Neighbour{"blank", 99, 99}, Neighbour{"blank", 99, 99},
                  Neighbour{"blank", 0, 0}};
  m.characters[0] = {"tom", 14, 12};
  m.characters[1] = {"blank", 6, 6};
  m.characters[2] = {"crier", 11, 6};
  m.characters[3] = {"guard", 11, 4};
  m.characters[4] = {"kid", 23, 11};
  m.characters[5] = {"juggler", 13, 8};
  m.characters[6] = {"may", 24, 10};
  m.characters[11] = {"dog", 17, 13};
  m.warps[0] = {8, 3, "landb7", kIntoMill.heroX, kIntoMill.heroY, 0, 0};  // the workshop door
  m.warps[1] = {19, 3, "CINEMA", 0, 0, 0, 0};      // the picture house shows the town again
  m.warps[2] = {25, 9, "blank", 0, 0, 0, 0};       // the inn's door is for guests only
  return m;
}

MapPlan Workshop() {
  MapPlan m;
  m.stem = "landb7";
  m.name = "The Mill Workshop";
  m.description = "Bert's mill, where anyone may work a shift";
  m.song = "mill";
  m.tiles = {"floor", "darkwall", "crate", "bench", "door", "rug", "counter"};
  m.legend = {{'.', kWalk + 0},  {'W', kSolid + 1}, {'X', kSolid + 2}, {'B', kSolid + 3},
              {'D', kSolid + 4}, {'r', kWalk + 5},  {'C', kSolid + 6}};
  m.layout = {
      "WWWWWWWWWWWWWWWWWWWW",  //
      "WWWWWWWWWWWWWWWWWWWW",  //
      "W..XX....BBBB....XXW",  //
      "W..XX............XXW",  //
      "W.................XW",  //
      "W..BBB.......BBB...W",  //
      "W..................W",  //
      "W.....XXX..........W",  //
      "W.....XXX....rrr...W",  //
      "W............rrr...W",  //
      "W..BBB.......rrr...W",  //
      "W..................W",  //
      "W.....CCC..........W",  //
      "W..................W",  //
      "WWWWWWWWWDWWWWWWWWWW",  // the door, in the wall: no way off the map's edge
  };
  m.characters[0] = {"bert", 10, 4};
  // The door leads into town, whichever way the hero came in: back where
  // he came in would be inside the warp that brought him.
  m.warps[0] = {9, 13, "landb6", kOutOfMill.heroX, kOutOfMill.heroY, 0, 0};
  return m;
}

MapPlan Hill() {
  MapPlan m;
  m.stem = "heiwa";
  m.name = "Heiwa Hill";
  m.description = "The hill north of town, with the oracle's stones";
  m.song = "hill";
  m.tiles = {"grass", "path", "water", "tree", "flowers", "stone", "bridge", "fence",
             "sign",  "roof", "brick", "door"};
  m.legend = {{'.', kWalk + 0},  {',', kWalk + 1},   {'~', kSolid + 2},  {'T', kSolid + 3},
              {'*', kWalk + 4},  {'s', kSolid + 5},  {'=', kWalk + 6},   {'F', kSolid + 7},
              {'S', kSolid + 8}, {'R', kSolid + 9},  {'B', kSolid + 10}, {'D', kWalk + 11}};
  m.layout = {
      "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",  //
      "T.*....T.....s.s.....T....*..T",  // the oracle's stones
      "T......*.............*.......T",  //
      "T..T......,,,,,,,,.......T...T",  //
      "T.........,......,...........T",  //
      "~~~~~~~~~~=~~~~~~~~~~~~~~~~~~~",  // the river, no bridge yet; Ned's jetty
      "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",  //
      "T...*.......,,..........RRR..T",  //
      "T..T......S.,,....T.....RRR..T",  //
      "T.....*.....,,..........BDB..T",  // the hut over the old cellar
      "T...........,,...........,...T",  //
      "T..T....F...,,,,,,,,,,,,,,.*.T",  //
      "T.......F...,,.......*.......T",  //
      "T.*.....F...,,...........T...T",  //
      "TTTTTTTTTTTT,,TTTTTTTTTTTTTTTT",  //
  };
  // South to town, keeping the camera row (always 0 on this hill).
  m.neighbours = {Neighbour{"blank", 0, 0}, Neighbour{"blank", 0, 0}, Neighbour{"landb6", 0, 99},
                  Neighbour{"blank", 0, 0}};
  m.characters[0] = {"ned", 14, 7};
  m.characters[1] = {"oracle", 14, 2};
  m.warps[0] = {0, 0, "blank", 0, 0, 0, 0};
  // Moved onto the hut's door once the bridge stands.
  m.warps[1] = {0, 0, "landb7", kIntoMill.heroX, kIntoMill.heroY, 0, 0};
  // Ned's boat at the jetty rows the hero back to the south bank, beside
  // Ned (camera as his own crossing leaves it).
  m.warps[2] = {10, 5, "heiwa", (12 - 4) * 32, 8 * 32, 4, 0};
  return m;
}

// ------------------------------------------------------------ characters

NpcPlan Grocer() {
  NpcPlan n{"tom", "Tom the grocer", "tom", {"DD00", "__04", "LL00", "__01", "DD00", "__03", "RR00", "__01", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "TOM THE GROCER", 14).CCheck(19, 26);
  q.Say(20, 2, "Fresh goods! What will it be?");
  q.Choice(1, 21, 3, "Chocolate         2~");
  q.Choice(2, 22, 3, "Peanuts           1~");
  q.Choice(3, 23, 3, "Pillow        1|, 6~");
  q.Choice(4, 24, 3, "Knife         2|, 0~");
  q.Choice(5, 25, 3, "Jerky             4~");
  q.Choice(6, 26, 3, "Nothing, thanks");
  q.Choose(6);
  q.IfChoice(1, "choco").IfChoice(2, "nuts").IfChoice(3, "pillow").IfChoice(4, "knife").IfChoice(5, "jerky");
  q.Box().Say(20, 2, "Come again!").Pause(1200).Stop();
  const struct {
    const char* label;
    int item, shillings, pence;
  } goods[] = {{"choco", 2, 0, 2}, {"nuts", 11, 0, 1}, {"pillow", 8, 1, 6}, {"knife", 12, 2, 0}, {"jerky", 10, 0, 4}};
  // Paid first, then put away; once it is in a slot the dialog is gone (the
  // shown page goes back to the world), so the thanks come before.
  for (const auto& g : goods) {
    const std::string back = std::string(g.label) + "back";
    q.Label(g.label).CashPay(0, g.shillings, g.pence, "poor");
    q.Box().Say(20, 2, "Thank you kindly! Your purse:").CCheck(21, 2).Say(22, 2, "Where shall I put it?");
    q.Collect(g.item, back).Stop();
    q.Label(back).CashAdd(0, g.shillings, g.pence).Goto("full");
  }
  q.Label("poor").Box().Say(20, 2, "You cannot afford that, friend.").Pause(0).Stop();
  q.Label("full").Box().Say(20, 2, "That slot holds something else.").Say(21, 2, "Your money is back in your purse.");
  q.Pause(0).Stop();
  return n;
}

NpcPlan Innkeeper() {
  NpcPlan n{"may", "May of the Golden Goose", "may",
            {"DD00", "__03", "LL00", "__02", "RR00", "__02", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "MAY OF THE GOLDEN GOOSE", 14);
  q.Say(20, 2, "You look tired, love.");
  q.Choice(1, 22, 3, "A hot meal              3~");
  q.Choice(2, 23, 3, "A bed till morning      6~");
  q.Choice(3, 24, 3, "Just passing");
  q.Choose(3).IfChoice(1, "meal").IfChoice(2, "bed");
  q.Box().Say(20, 2, "Mind how you go.").Pause(1200).Stop();
  q.Label("meal").CashPay(0, 0, 3, "poor").Energy('+', 5).Time('+', 5);
  q.Box().Say(20, 2, "A bowl of stew. You feel stronger.").Pause(0).Stop();
  q.Label("bed").CashPay(0, 0, 6, "poor").BusFlag(2).Time('=', 60).Energy('+', 18);
  q.Box().Say(20, 2, "You sleep soundly until six.").Say(21, 2, "Good morning!").Pause(0).Stop();
  q.Label("poor").Box().Say(20, 2, "Come back when you have the coin.").Pause(0).Stop();
  return n;
}

NpcPlan Crier() {
  NpcPlan n{"crier", "The town crier", "cri", {}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "THE TOWN CRIER", 14).Say(20, 2, "Wait for my proclamation, friend!");
  q.Pause(1500).Stop();
  // Started by his own walk when his round is done: then he rests for good.
  q.Label("proclaim").Box(3, 5, 15, 36, 4);
  q.Say(4, 6, "HEAR YE, HEAR YE!", 14, 40);
  q.Say(6, 6, "The mill pays good wages.");
  q.Say(7, 6, "Ask Bert at the workshop.");
  q.Say(9, 6, "Ned the bridge-wright waits");
  q.Say(10, 6, "at the river on the hill.");
  q.Say(12, 6, "Long live Pellmoor!", 14);
  q.Pause(0).NpcName(2, "blank").Stop();
  n.moves = {"__02", "RR08", "DD04", "LL08", "UU04", "RR08", "DD04", "LL08", "UU04",
             "NP 2 " + std::string(q.IndexOf("proclaim") < 10 ? "00" : "0") + std::to_string(q.IndexOf("proclaim"))};
  return n;
}

NpcPlan Guard() {
  // Steps out and back, then freezes on line 5, facing down.
  NpcPlan n{"guard", "The guard of the hill road", "gua", {"DD01", "UU01", "__02", "LL00", "__01", "DD00", "XX 006"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "THE GUARD", 14);
  q.IfVar(' ', kPurseFound, 1, "done", "give");
  q.Label("give").Say(20, 2, "Found this purse by the well.").Say(21, 2, "Is it yours? Here, take it.");
  q.CashAdd(0, 5, 0).Var(kPurseFound, '=', 1).Say(22, 2, "Your purse:").CCheck(22, 15).Pause(0).Stop();
  q.Label("done").Say(20, 2, "The hill road is open, north.").Say(21, 2, "Mind the river up there.").Pause(0).Stop();
  return n;
}

NpcPlan Child() {
  NpcPlan n{"kid", "A shy child", "kid", {"FR01", "__01", "RR00", "__01", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "A SHY CHILD", 14);
  q.IfVar(' ', kStickGiven, 1, "shy", "gift");
  q.Label("gift").Say(20, 2, "You caught me! Have my stick.").Say(21, 2, "Cotton on a stick burns well...");
  q.Collect(4, "keep").Var(kStickGiven, '=', 1).Stop();
  q.Label("keep").Box().Say(20, 2, "No room? I'll keep it then!").Pause(0).Stop();
  q.Label("shy").Say(20, 2, "Tee-hee! Catch me if you can!").Pause(1000).Stop();
  return n;
}

NpcPlan Juggler() {
  NpcPlan n{"juggler", "Jolly the juggler", "jug",
            {"NE01", "SE01", "SW01", "NW01", "UU.5", "DD.5", "LL.5", "RR.5", "__01", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "JOLLY THE JUGGLER", 14).Say(20, 2, "Watch this! Only a penny.");
  q.Choice(1, 22, 3, "Pay a penny").Choice(2, 23, 3, "No thanks");
  q.Choose(2).IfChoice(1, "show");
  q.Box().Say(20, 2, "Suit yourself!").Pause(1000).Stop();
  q.Label("show").CashPay(0, 0, 1, "poor");
  const struct {
    const char* stem;
    int x, y;
  } throws[] = {{"choco", 272, 200}, {"peanut", 304, 150}, {"knife", 336, 120},
                {"torch", 368, 150}, {"jerky", 400, 200}, {"pillow", 336, 230}};
  for (const auto& t : throws) q.Sprite(t.stem, t.x, t.y).Pause(250);
  q.Box().Say(20, 2, "Ta-da! Thank you, thank you!").Pause(0).Stop();
  q.Label("poor").Box().Say(20, 2, "Not even a penny? Oh well.").Pause(0).Stop();
  return n;
}

NpcPlan Dog() {
  NpcPlan n{"dog", "A friendly dog", "dog", {"NR01", "__02", "FR01", "__03", "GO 000"}, {}};
  QuestScript& q = n.quest;
  // Every fourth nudge is a bark.
  q.Var(kBarks, '+', 1).Var(kBarks, 'M', 4).IfVar(' ', kBarks, 1, "bark", "quiet");
  q.Label("bark").Box(24, 2, 28, 14).Say(25, 3, "Woof! Woof!").Pause(700).Stop();
  q.Label("quiet").Stop();
  return n;
}

NpcPlan Foreman() {
  NpcPlan n{"bert", "Bert, foreman of the mill", "bert",
            {"__04", "LL00", "__02", "RR00", "__02", "DD00", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "BERT, FOREMAN OF THE MILL", 14);
  q.IfGameTime(1, 60, 200, "open");
  q.Say(20, 2, "The mill is shut. Come at six.").Pause(0).Stop();
  q.Label("open").Say(20, 2, "A shift is eight hours. The pay").Say(21, 2, "goes up as you work more shifts.");
  q.Choice(1, 23, 3, "Work a shift").Choice(2, 24, 3, "Not today");
  q.Choose(2).IfChoice(1, "work");
  q.Box().Say(20, 2, "Suit yourself.").Pause(1000).Stop();
  q.Label("work").Work("tired");
  q.Box().Say(20, 2, "Good work. Your purse:").CCheck(21, 2).Pause(0).Stop();
  q.Label("tired").Box().Say(20, 2, "You can barely stand!").Say(21, 2, "Eat or sleep at May's inn first.");
  q.Pause(0).Stop();
  return n;
}

NpcPlan Oracle() {
  NpcPlan n{"oracle", "The oracle of the stones", "ora", {"__06", "DD00", "GO 000"}, {}};
  QuestScript& q = n.quest;
  q.Box().Say(19, 2, "THE ORACLE OF THE STONES", 13);
  q.IfLook(0, "facing");
  q.Say(20, 2, "Look at me when we speak, child.").Pause(0).Stop();
  q.Label("facing").Var(kOracleVisits, '+', 1).IfVar('>', kOracleVisits, 3, "weary", "sunday");
  q.Label("weary").Var(kOracleVisits, '=', 0).Say(20, 2, "The stones are quiet. Ask again").Say(21, 2, "later.");
  q.Pause(0).Stop();
  q.Label("sunday").IfWeek("1000000", "rest").Goto("clock");
  q.Label("rest").Say(20, 2, "It is the day of rest, but...");
  q.Label("clock").IfTime(1, "0000", "0559", "night").Goto("game");
  q.Label("night").Say(21, 2, "Your own world sleeps. Go to bed!");
  q.Label("game").IfGameTime(1, 0, 119, "morning");
  q.Say(22, 2, "The afternoon sun is in the stones.").Goto("feast");
  q.Label("morning").Say(22, 2, "The morning mist is in the stones.");
  q.Label("feast").IfDate(1, 25, 12, 0, "carol").Goto("fortune");
  q.Label("carol").Say(23, 2, "The stones sing carols today!");
  q.Label("fortune").SetRand(1, 5);
  q.IfRand('=', 1, 0, "f1").IfRand('>', 2, 3, "f2").IfRand('<', 5, 3, "f3");
  q.Say(24, 2, "I see... a bridge where none stood.").Goto("end");
  q.Label("f1").Say(24, 2, "I see coins, earned by hard work.").Goto("end");
  q.Label("f2").Say(24, 2, "I see a torch, made not bought.").Goto("end");
  q.Label("f3").Say(24, 2, "I see a dog who wants a friend.");
  q.Label("end").Energy('+', 1).Say(25, 2, "You feel a little rested.").Pause(0).Stop();
  return n;
}

NpcPlan BridgeWright() {
  NpcPlan n{"ned", "Ned the bridge-wright", "ned", {"__03", "LL00", "__02", "RR00", "__02", "DD00", "GO 000"}, {}};
  QuestScript& q = n.quest;
  const int bridge = kWalk + 6;
  auto layPlanks = [&] {
    q.SpCode(12, 5, bridge).SpCode(13, 5, bridge).SpCode(12, 6, bridge).SpCode(13, 6, bridge).WCode(1, 25, 9);
  };
  q.Box().Say(19, 2, "NED THE BRIDGE-WRIGHT", 14);
  q.IfVar(' ', kBridgeBuilt, 1, "built", "ask");
  q.Label("built");
  layPlanks();
  q.Say(20, 2, "I take the planks in at night and").Say(21, 2, "lay them again each time you come.");
  q.Pause(0).Stop();
  q.Label("ask").Say(20, 2, "The river is too deep to wade.");
  q.Choice(1, 22, 3, "Build a bridge      2|, 0~");
  q.Choice(2, 23, 3, "Row me across           3~");
  q.Choice(3, 24, 3, "Never mind");
  q.Choose(3).IfChoice(1, "build").IfChoice(2, "row");
  q.Box().Say(20, 2, "Right you are.").Pause(1000).Stop();
  q.Label("build").CashPay(0, 2, 0, "poor").BusFlag(1);
  layPlanks();
  q.NpcCode(0, 15, 7).Var(kBridgeBuilt, '=', 1);
  q.Box().Say(20, 2, "There! A fine bridge. And I have").Say(21, 2, "unbarred the cellar by the hut.");
  q.Pause(0).Stop();
  q.Label("row").CashPay(0, 0, 3, "poor").BusFlag(0).Warp(4, 0, 10, 3, "heiwa");
  q.Box().Say(20, 2, "Over you go! Mind the stones.").Say(21, 2, "My boat at the jetty rows back.").Pause(0).Stop();
  q.Label("poor").Box().Say(20, 2, "That is not enough, friend.").Pause(0).Stop();
  return n;
}

NpcPlan Blank() { return NpcPlan{"blank", "Empty slot", "", {}, {}}; }

// ------------------------------------------------------------ the player

void WritePlayerStart(const std::filesystem::path& dir) {
  adventure::PlayerStartFile p;
  // Where "RETURN" goes before any warp: in front of the workshop.
  p.returnPoint = {"landb6", 256, 160, 0, 0};
  // 1 pound 25 shillings 30 pence: the first payment puts it in order.
  p.pounds = 1;
  p.shillings = 25;
  p.pence = 30;
  p.level = 4;
  p.shiftCredits = 29;  // shifts worked: the next one is the thirtieth
  p.timeOfDay = 115;    // half past eleven in the morning
  const int slots[12][2] = {{0, 1}, {2, 3}, {4, 1}, {7, 1}, {3, 0}, {1, 1},
                            {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
  for (std::size_t s = 0; s < 12; ++s) {
    p.items[s] = slots[s][0];
    p.counts[s] = slots[s][1];
  }
  WriteChecked(dir / "pelm.qst", p, adventure::WritePlayerStartFile, ReadStart);
}

}  // namespace

void WriteWorldFiles(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir / "maps");
  std::filesystem::create_directories(dataDir / "npcs");
  for (const MapPlan& m : {Town(), Workshop(), Hill()}) WriteMap(dataDir, m);
  for (const NpcPlan& n : {Grocer(), Innkeeper(), Crier(), Guard(), Child(), Juggler(), Dog(), Foreman(), Oracle(),
                           BridgeWright(), Blank()})
    WriteNpc(dataDir, n);
  WritePlayerStart(dataDir);
}

namespace {

void WriteWorld(const std::filesystem::path& dataDir) {
  WriteGlyphPictures(dataDir);
  WriteMapTiles(dataDir);
  WriteItemPictures(dataDir);
  WriteEditorButtons(dataDir);
  WritePeople(dataDir);
  WriteWorldFiles(dataDir);
}

// The game's folder; the map editor sits in it too, so the maps it saves are
// the ones the game plays.
ASSET_GENERATOR("tilegame", WriteWorld);

}  // namespace

}  // namespace assets::tilegame
