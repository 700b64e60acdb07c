// The text of the editor's message box: short lines whatever the paths, with
// the reason always there to read.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "voxel/editor/message_box.h"

namespace voxel::editor {
namespace {

// Splits on newlines with getline, so a final newline adds no empty line and an empty text gives
// no lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "déjà" is 6 bytes, two of
// them continuations (A9, A0), so it counts 4.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST(MessageBox, LinesStayShortAndTheReasonWhole) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "/folder" + std::to_string(i);
  std::string accented;
  // Each "/déjà" segment is 5 characters in 7 bytes, so byte and character widths differ.
  for (int i = 0; i < 40; ++i) accented += "/d\xC3\xA9j\xC3\xA0";
  struct Case {
    const char* name;
    std::string message, reason;
    bool whole;  // every character kept
    // Upper bound on how many lines the box text may take.
    size_t mostLines;
  } cases[] = {
      {"short", "cannot start SDL: no display", "no display", true, 1},
      {"full disk",
       "cannot save \"/home/someone/models/castle.png\": No space left on device; the file there was left as it "
       "was; the work was saved to \"/home/someone/castle-recovered-1.png\"",
       "No space left on device; the file there was left as it was; the work was saved to", true, 4},
      {"path of 1,700 characters", "cannot open \"" + deep + "/model.png\": it is damaged; the file was left as it is",
       "it is damaged; the file was left as it is", false, 6},
      {"path in UTF-8", "cannot open \"" + accented + ".png\": it is not a file", "it is not a file", true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = BoxText(c.message);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_LE(lines.size(), c.mostLines) << text;
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(Characters(line), kBoxLineWidth) << line;
      // A line starting with a continuation byte would mean a wrap split a multi-byte character.
      EXPECT_FALSE(line.empty() || (static_cast<unsigned char>(line[0]) & 0xC0) == 0x80) << line;
      // Rejoining with a blank restores breaks made at blanks, so a reason wrapped across lines is
      // still found whole.
      joined += line + " ";
    }
    EXPECT_NE(joined.find(c.reason), std::string::npos) << text;
    // Blanks and newlines are dropped on both sides, since wrapping may turn a blank into a break.
    std::string compact = joined, original = c.message;
    std::erase(compact, ' ');
    std::erase(compact, '\n');
    std::erase(original, ' ');
    // Only whole cases are compared; the long path is shortened.
    if (c.whole) {
      EXPECT_EQ(compact, original);
    }
  }
  // A shortened path keeps its start and its end.
  std::string text = BoxText("cannot open \"" + deep + "/model.png\": it is damaged");
  // The searched pieces hold no blanks, so removing the breaks rejoins them even across a wrap.
  std::erase(text, '\n');
  EXPECT_NE(text.find("\"/folder0/folder1/"), std::string::npos) << text;
  EXPECT_NE(text.find("..."), std::string::npos) << text;
  EXPECT_NE(text.find("/folder199/model.png\":"), std::string::npos) << text;
}

}  // namespace
}  // namespace voxel::editor
