/*
 * Test helpers that put tile pictures, character files and maps into a scratch folder, then run
 * MapEditorMain inside a harness session driven by a timed input script. After each run, the frame
 * last shown and the frame count are copied into file-scope state. LastShown and LastFrameCount
 * read that state, so they only describe the most recent RunEditor call.
 */
#include "adventure/editor/tests/editor_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "adventure/editor/program.h"
#include "platform/harness/png.h"
#include "platform/harness/screen_text.h"
#include "platform/harness/session.h"

namespace adventure::editor::testing {

namespace {
// Overwritten by every RunEditor call; before the first run it is a default Frame.
Frame lastShown;
std::uint64_t lastFrames = 0;
}  // namespace

void EditorFolder::SolidPix(const std::string& stem, int colour) const {
  std::array<std::array<int, 16>, 16> rows;
  for (auto& row : rows) row.fill(colour);
  WritePix(stem, rows);
}

void EditorFolder::Npc(const std::string& stem, const std::string& sprite) const {
  std::string text = "Header\r\nHeader\r\n";
  // The character file has two header lines, then 16 lines that all name `sprite`, then two zero
  // lines, each ending in CR LF.
  for (int s = 0; s < 16; ++s) text += sprite + "\r\n";
  text += "0\r\n0\r\n";
  Write("npcs/" + stem + ".npc", text);
}

void EditorFolder::Map(const std::string& stem, const MapFile& map) const {
  const auto old = std::filesystem::current_path();
  // The map is written at a path relative to the working directory, so that directory is switched
  // to the folder for the write and put back afterwards; the switch is process-wide.
  std::filesystem::current_path(path());
  WriteMapFile(EditorMapPath(stem), map);
  std::filesystem::current_path(old);
}

std::vector<std::string> EditorFolder::Lines(const std::string& name) const {
  const std::string bytes = Read(name);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The text is split on CR LF, and trailing text without one is dropped: for "a\r\nb" the result
  // is {"a"}, and start ends at 3, not the size 4, so the check below fails.
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << name << ": every line ends in CR LF";
  return lines;
}

MapFile PlainMap() {
  MapFile map;
  SetNewMapDefaults(map);
  // x 3200 is 100 cells of 32 pixels, past the columns a 20-column view shows.
  for (MapCharacter& ch : map.characters) ch.x = 3200;
  for (Warp& w : map.warps) w.x = 3200;
  return map;
}

int RunEditor(const std::string& script, double timeLimit) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  options.timeLimit = timeLimit;
  plat::harness::Session session(options);
  // An empty result from AddScript means the script was accepted.
  EXPECT_EQ(session.AddScript(script), "");
  const int status = session.Run([] { MapEditorMain(); });
  lastShown = session.Shown();
  lastFrames = session.Frames();
  return status;
}

Frame Picture(const std::filesystem::path& png) {
  Frame frame;
  EXPECT_TRUE(plat::harness::LoadPng(png.string(), frame)) << png;
  return frame;
}

const Frame& LastShown() { return lastShown; }
std::uint64_t LastFrameCount() { return lastFrames; }

std::string TextAtCell(const Frame& frame, int row, int column, int cells, std::uint32_t colour) {
  // Rows and columns count from 1 in 8 x 16 cells, so row 4, column 1 starts at pixel (0, 48).
  return plat::harness::TextAt(frame, (column - 1) * 8, (row - 1) * 16, cells, colour, 16);
}

}  // namespace adventure::editor::testing
