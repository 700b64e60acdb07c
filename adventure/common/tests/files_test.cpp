// The map, character and player start files: layout, value rules and limits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "adventure/common/map_file.h"
#include "adventure/common/npc_file.h"
#include "adventure/common/player_start.h"
#include "game_folder.h"

namespace adventure {
namespace {

using testing::GameFolder;

// Splits the bytes at each CR LF and drops the pair; bytes after the last pair are left out and
// fail the check. For example "a\r\nb\r\n" gives {"a", "b"}, with start ending at 6, the size.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
  return lines;
}

// Runs `work` in a child process allowed `seconds` of processor time: true
// when it ends within them. A reader that loops past its file's end is cut
// off here, whatever the machine's load.
bool EndsWithinCpuSeconds(rlim_t seconds, const std::function<void()>& work) {
  // The child runs `work` under the limit and leaves through _exit, which skips the exit handlers
  // and stream flushing it shares with the test process.
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit budget{seconds, seconds};
    ::setrlimit(RLIMIT_CPU, &budget);
    work();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A death by signal, such as the one the CPU limit brings, or a `work` that calls _exit with a
  // non-zero code, both give false.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(MapFile, NewMapWritesTheLayoutInOrderAndReadsBack) {
  GameFolder dir;
  MapFile map;
  SetNewMapDefaults(map);
  WriteMapFile(EditorMapPath("new"), map);
  const std::vector<std::string> lines = Lines(dir.Read("maps/new.ma3"));
  // 197 fixed lines plus one per cell: 20 × 15 = 300 cells gives 497.
  ASSERT_EQ(lines.size(), 497u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[3], " 20");
  EXPECT_EQ(lines[4], " 15");
  EXPECT_EQ(lines[5], "blank");
  EXPECT_EQ(lines[6], " 0");
  EXPECT_EQ(lines[17], "blank");   // tile slot 0
  // Cells run row by row, so cell (c, r) sits at 49 + r × columns + c; (19, 14) gives 49 + 280 +
  // 19 = 348, the last cell.
  EXPECT_EQ(lines[49], " 100");    // cell (0, 0)
  EXPECT_EQ(lines[348], " 100");   // cell (19, 14)
  EXPECT_EQ(lines[349], "blank");  // character 0
  // Twelve characters of three lines fill 349 to 384, and sixteen warps of seven lines fill 385 to
  // 496.
  EXPECT_EQ(lines[385], " 0");     // warp 0: x
  EXPECT_EQ(lines[387], "blank");  //   target

  MapFile back;
  ReadMapFile(GameMapPath("new"), back);
  EXPECT_EQ(back.name, "");
  EXPECT_EQ(back.columns, 20);
  EXPECT_EQ(back.rows, 15);
  EXPECT_EQ(back.cells.Get(19, 14), 100);
  // Column 20 lies past the map, so it is never read and keeps the fresh record's value.
  EXPECT_EQ(back.cells.Get(20, 14), 0);
  EXPECT_EQ(back.warps[15].target, "blank");
}

TEST(MapFile, EveryFieldRoundTripsAndOnlyTheMapsOwnCellsAreWritten) {
  GameFolder dir;
  MapFile map;
  SetNewMapDefaults(map);
  map.name = "Market, east side";  // a comma would split an unquoted value
  map.description = "Stalls";
  map.columns = 3;
  map.rows = 2;
  map.neighbours[kWest] = {"landb7", -3, 120};
  map.tileNames[31] = "water";
  map.cells.Set(2, 1, 205);
  map.characters[11] = {"smith", 64, -32};
  map.warps[7] = {96, 128, "RETURN", 288, 352, 4, -1};
  WriteMapFile(EditorMapPath("m"), map);
  // The 197 fixed lines and the six cells of a 3 × 2 map.
  EXPECT_EQ(Lines(dir.Read("maps/m.ma3")).size(), 197u + 6u);
  EXPECT_EQ(Lines(dir.Read("maps/m.ma3"))[15], "-3") << "negative numbers have no blank";

  MapFile back;
  for (int c = 0; c < kMaxMapSide; ++c)
    for (int r = 0; r < kMaxMapSide; ++r) back.cells.Set(c, r, 7);
  ReadMapFile(GameMapPath("m"), back);
  EXPECT_EQ(back.name, map.name);
  EXPECT_EQ(back.description, "Stalls");
  EXPECT_EQ(back.neighbours[kWest].mapName, "landb7");
  EXPECT_EQ(back.neighbours[kWest].xStart, -3);
  EXPECT_EQ(back.neighbours[kWest].yStart, 120);
  EXPECT_EQ(back.tileNames[31], "water");
  EXPECT_EQ(back.cells.Get(2, 1), 205);
  EXPECT_EQ(back.cells.Get(0, 0), 100);
  EXPECT_EQ(back.cells.Get(3, 0), 7) << "cells beyond the map keep their values";
  EXPECT_EQ(back.cells.Get(0, 2), 7);
  EXPECT_EQ(back.characters[11].name, "smith");
  EXPECT_EQ(back.characters[11].y, -32);
  EXPECT_EQ(back.warps[7].target, "RETURN");
  EXPECT_EQ(back.warps[7].cameraRow, -1);
  EXPECT_EQ(back.warps[6].target, "blank");
}

TEST(MapFile, WritingReportsWhetherTheWholeFileGotThere) {
  GameFolder dir;
  MapFile map;
  SetNewMapDefaults(map);
  EXPECT_TRUE(WriteMapFile(EditorMapPath("ok"), map));
  // A folder where the file should go cannot be opened; a full disk takes no bytes.
  std::filesystem::create_directories(dir.path() / "maps" / "taken.ma3");
  EXPECT_FALSE(WriteMapFile(EditorMapPath("taken"), map));
  // /dev/full opens but refuses every write with a no-space error, so only a check of the writes
  // themselves sees the failure.
  std::filesystem::create_symlink("/dev/full", dir.path() / "maps" / "full.ma3");
  EXPECT_FALSE(WriteMapFile(EditorMapPath("full"), map));
}

TEST(MapFile, SizesPastTheArrayAreCutAndTheFieldsAfterThemStayInStep) {
  GameFolder dir;
  // 103 columns, 102 rows: the last two columns and the last row are read over.
  std::string text = "n\r\nd\r\ns\r\n103\r\n102\r\n";
  for (int i = 0; i < 4; ++i) text += "blank\r\n0\r\n0\r\n";
  for (int t = 0; t < 32; ++t) text += "tile\r\n";
  for (int r = 0; r < 102; ++r)
    for (int c = 0; c < 103; ++c) text += std::to_string(100 + (c + r) % 50) + "\r\n";
  text += "guard\r\n32\r\n64\r\n";
  dir.Write("maps/big.ma3", text);
  MapFile map;
  ReadMapFile(GameMapPath("big"), map);
  EXPECT_EQ(map.columns, 101);
  EXPECT_EQ(map.rows, 101);
  // Cell (100, 100) was written as 100 + (100 + 100) % 50 = 100, and cell (0, 1) as 100 + 1 = 101.
  EXPECT_EQ(map.cells.Get(100, 100), 100 + 200 % 50);
  EXPECT_EQ(map.cells.Get(0, 1), 101);
  EXPECT_EQ(map.characters[0].name, "guard");
  EXPECT_EQ(map.characters[0].y, 64);

  // A size far past the file's end stops at the end, with zeros for the rest.
  dir.Write("maps/huge.ma3", "n\r\nd\r\ns\r\n2000000000\r\n2000000000\r\n");
  // Columns again reads as 101; values read past the file's end come out zero or empty, so row 1
  // holds zeros and character 0 has no name.
  ReadMapFile(GameMapPath("huge"), map);
  EXPECT_EQ(map.columns, 101);
  EXPECT_EQ(map.cells.Get(0, 1), 0);
  EXPECT_EQ(map.characters[0].name, "");

  // Negative sizes read no cells.
  dir.Write("maps/neg.ma3", "n\r\nd\r\ns\r\n-4\r\n3\r\n");
  map.cells.Set(0, 0, 55);
  // Columns of -4 become 0, so no cell is read and cell (0, 0) keeps the 55 set above.
  ReadMapFile(GameMapPath("neg"), map);
  EXPECT_EQ(map.columns, 0);
  EXPECT_EQ(map.cells.Get(0, 0), 55);
}

TEST(MapFile, RowsOfNoColumnsEndTheCellsHoweverManyTheFileStates) {
  GameFolder dir;
  // 924 bytes: no columns, 2147483647 rows, then 300 values.
  for (const char* columns : {"0", "-7"}) {
    SCOPED_TRACE(columns);
    std::string text = std::string("a\r\nb\r\nc\r\n") + columns + "\r\n2147483647\r\n";
    for (int i = 0; i < 300; ++i) text += "x\r\n";
    dir.Write("maps/rows.ma3", text);
    // The checks run in the child and report through its exit code, since an EXPECT there would
    // never reach the parent; walking two billion empty rows would use up the two seconds.
    EXPECT_TRUE(EndsWithinCpuSeconds(2, [] {
      MapFile map;
      // Rows are cut to kMaxMapSide and no cell is read, so the 300 values cover 12 neighbour, 32
      // tile, 36 character and 112 warp lines; warp 15's target is value 12 + 32 + 36 + 15 × 7 + 2
      // = 187.
      ReadMapFile(GameMapPath("rows"), map);
      // The values after the sizes are the neighbours', the stems', then the characters'.
      const bool inStep = map.columns == 0 && map.rows == kMaxMapSide && map.neighbours[kNorth].mapName == "x" &&
                          map.characters[0].name == "x" && map.warps[15].target == "x";
      ::_exit(inStep ? 0 : 1);
    })) << "ends at once, with the fields after the cells in step";
  }
}

// Builds a character file: two headers, 16 sprite names, move count, move lines, quest count,
// quest lines; a moveCount of zero or more is written instead of the real count, so the file can
// claim lines it lacks.
std::string NpcText(const std::vector<std::string>& move, const std::vector<std::string>& quest,
                    int moveCount = -1) {
  std::string text = "Header one\r\nHeader two\r\n";
  for (int s = 0; s < 16; ++s) text += "spr" + std::to_string(s) + "\r\n";
  text += std::to_string(moveCount < 0 ? static_cast<int>(move.size()) : moveCount) + "\r\n";
  for (const std::string& line : move) text += line + "\r\n";
  text += std::to_string(quest.size()) + "\r\n";
  for (const std::string& line : quest) text += line + "\r\n";
  return text;
}

TEST(NpcFile, ScriptsReadLineByLineAndAnUnquotedCommaShiftsWhatFollows) {
  GameFolder dir;
  dir.Write("npcs/ok.npc", NpcText({"RR02", "   LL02"}, {"SAY 02 03 031 000 \"Well, hello\"", "\"SAY 03 03 031 000 Oh, hi\"", "STOP"}));
  NpcFile npc;
  ReadNpcFile(GameNpcPath("ok"), npc);
  EXPECT_EQ(npc.sprites[0], "spr0");
  EXPECT_EQ(npc.sprites[15], "spr15");
  ASSERT_EQ(npc.moveScript.count, 2);
  EXPECT_EQ(npc.moveScript.Line(1), "LL02") << "leading blanks are dropped";
  ASSERT_EQ(npc.questScript.count, 3);
  EXPECT_EQ(npc.questScript.Line(0), "SAY 02 03 031 000 \"Well") << "a quote inside a line does not protect it";
  EXPECT_EQ(npc.questScript.Line(1), "hello\"");
  EXPECT_EQ(npc.questScript.Line(2), "SAY 03 03 031 000 Oh, hi");

  // One movement line with a comma: its second half is taken as the
  // next line, the real second line as the quest count (0), and so on.
  dir.Write("npcs/comma.npc", NpcText({"RR02,LL02", "DD01"}, {"STOP"}));
  ReadNpcFile(EditorNpcPath("comma"), npc);
  EXPECT_EQ(npc.moveScript.Line(0), "RR02");
  EXPECT_EQ(npc.moveScript.Line(1), "LL02");
  EXPECT_EQ(npc.questScript.count, 0);
  EXPECT_EQ(npc.questScript.Line(0), "SAY 02 03 031 000 \"Well") << "lines past the count keep the last file's";
}

TEST(NpcFile, CountsPastTheTableKeepItsLinesAndTheQuestScriptStillFollows) {
  GameFolder dir;
  std::vector<std::string> move(1005);
  // move[i] is "__", the last digit of i, then "0": move[1000] is "__00".
  for (std::size_t i = 0; i < move.size(); ++i) move[i] = "__" + std::to_string(i % 10) + "0";
  dir.Write("npcs/long.npc", NpcText(move, {"STOP"}));
  NpcFile npc;
  ReadNpcFile(GameNpcPath("long"), npc);
  // The table keeps 1001 of the 1005 lines and the reader skips the other four, so "1" and "STOP"
  // after them still land as the quest script.
  EXPECT_EQ(npc.moveScript.count, 1001);
  EXPECT_EQ(npc.moveScript.Line(1000), "__00");
  EXPECT_EQ(npc.questScript.count, 1);
  EXPECT_EQ(npc.questScript.Line(0), "STOP");
  // Line() gives an empty string for any index outside the table, above or below.
  EXPECT_EQ(npc.moveScript.Line(1001), "");
  EXPECT_EQ(npc.moveScript.Line(-1), "");

  // A count far past the end stops there; a missing file reads as nothing.
  dir.Write("npcs/liar.npc", NpcText({"RR01"}, {}, 2000000000));
  // The file ends after one move line; the move count is still cut to the table, and the quest
  // count, read past the end, is 0.
  ReadNpcFile(GameNpcPath("liar"), npc);
  EXPECT_EQ(npc.moveScript.count, 1001);
  EXPECT_EQ(npc.questScript.count, 0);
  ReadNpcFile(GameNpcPath("none"), npc);
  EXPECT_EQ(npc.sprites[0], "");
  EXPECT_EQ(npc.moveScript.count, 0);
  dir.Write("npcs/ok.npc", NpcText({}, {}));
  EXPECT_EQ(ReadNpcThumbnail(EditorNpcPath("ok")), "spr0");
}

TEST(NpcFile, WrittenFilesReadBackLineForLine) {
  GameFolder dir;
  const auto npc = std::make_unique<NpcFile>();
  npc->header1 = "NPC";
  npc->header2 = "Tom, the grocer";  // quoted, so the comma stays inside
  npc->sprites.fill("tom1");
  npc->moveScript.lines[0] = "RR02";
  npc->moveScript.count = 1;
  npc->questScript.lines[0] = "CHOICE 1 21 03 000 005 Pillow        1|, 6~";
  npc->questScript.lines[1] = "STOP";
  npc->questScript.count = 2;
  ASSERT_TRUE(WriteNpcFile(EditorNpcPath("tom"), *npc));
  const std::vector<std::string> lines = Lines(dir.Read("npcs/tom.npc"));
  // Two headers, 16 sprites, the move count, one move line, the quest count and two quest lines:
  // 23.
  ASSERT_EQ(lines.size(), 2u + 16u + 1u + 1u + 1u + 2u);
  EXPECT_EQ(lines[18], " 1");
  EXPECT_EQ(lines[21], "\"CHOICE 1 21 03 000 005 Pillow        1|, 6~\"");
  const auto back = std::make_unique<NpcFile>();
  ReadNpcFile(GameNpcPath("tom"), *back);
  EXPECT_TRUE(*back == *npc);

  // A count past the table writes the table's lines and says so.
  npc->moveScript.count = 5000;
  // With a count of 5000 the writer puts out the table's lines and writes their number as the
  // count, so the quest script still follows them.
  ASSERT_TRUE(WriteNpcFile(EditorNpcPath("long"), *npc));
  ReadNpcFile(GameNpcPath("long"), *back);
  EXPECT_EQ(back->moveScript.count, kMaxScriptLines);
  EXPECT_EQ(back->questScript.Line(1), "STOP");
}

TEST(PlayerStartFile, FieldsInOrderAndZerosWhenMissing) {
  GameFolder dir;
  // The map name, then the return point's five numbers (cameraRow is the fourth), shillings,
  // pence, level, the 29 that world_test reads as shiftCredits, and timeOfDay.
  std::string text = "landb7\r\n 64\r\n 96\r\n 1\r\n 2\r\n 3\r\n 25\r\n 30\r\n 4\r\n 29\r\n 115\r\n";
  // Twelve slots of item and count: slots 0 to 2 hold items 0, 1, 2 and the rest -1, each count
  // equal to its slot; slot 3 gives "-1\r\n 3\r\n".
  for (int s = 0; s < 12; ++s) text += (s < 3 ? " " + std::to_string(s) : "-1") + "\r\n " + std::to_string(s) + "\r\n";
  dir.Write("pelm.qst", text);
  const PlayerStartFile p = ReadPlayerStartFile("pelm.qst");
  EXPECT_EQ(p.returnPoint.mapName, "landb7");
  EXPECT_EQ(p.returnPoint.cameraRow, 2);
  EXPECT_EQ(p.shillings, 25);
  EXPECT_EQ(p.pence, 30);
  EXPECT_EQ(p.level, 4);
  EXPECT_EQ(p.timeOfDay, 115);
  EXPECT_EQ(p.items[2], 2);
  EXPECT_EQ(p.items[3], -1);
  EXPECT_EQ(p.counts[11], 11);

  const PlayerStartFile none = ReadPlayerStartFile("other.qst");
  EXPECT_EQ(none.returnPoint.mapName, "");
  EXPECT_EQ(none.level, 0);
  EXPECT_EQ(none.items[0], 0);

  // Written back, the file is the same bytes.
  ASSERT_TRUE(WritePlayerStartFile("copy.qst", p));
  // Byte-for-byte equal: the writer puts a blank before non-negative numbers and ends each line
  // with CR LF, as the text above does.
  EXPECT_EQ(dir.Read("copy.qst"), text);
}

}  // namespace
}  // namespace adventure
