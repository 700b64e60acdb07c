// New, Open and Save with the question that guards unsaved edits, the
// menus, the tile chooser and the slot dialogs, answered from the keyboard.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "adventure/common/menu.h"
#include "adventure/editor/editor_state.h"
#include "adventure/editor/tests/editor_run.h"

namespace adventure::editor {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Every line of a new map as the editor writes it.
std::vector<std::string> NewMapLines() {
  // Three texts of one blank, then 20 columns and 15 rows; numbers come out with a space in front,
  // as " 20".
  std::vector<std::string> lines = {" ", " ", " ", " 20", " 15"};
  // One map name and two start values for each side, in the order north, east, south, west.
  for (int side = 0; side < 4; ++side) lines.insert(lines.end(), {"blank", " 0", " 0"});
  // Thirty-two names, all "blank".
  lines.insert(lines.end(), 32, "blank");
  lines.insert(lines.end(), 20 * 15, " 100");
  // Twelve entries of a name and two zeros.
  for (int i = 0; i < 12; ++i) lines.insert(lines.end(), {"blank", " 0", " 0"});
  // Sixteen entries of seven lines each, the third a name.
  for (int w = 0; w < 16; ++w) lines.insert(lines.end(), {" 0", " 0", "blank", " 0", " 0", " 0", " 0"});
  // 17 + 32 + 300 + 36 + 112 = 497 lines, which the size check writes as 197 + 20 x 15.
  return lines;
}

// On an unchanged map, New makes the new map at once, without the save question.
TEST(MapEditorDialogs, NewOnAnUnchangedMapThenSaveWritesTheNewMap) {
  EditorFolder folder;
  MapFile map = PlainMap();
  // The loaded map is 30 columns wide and cell (25, 3) holds 205, outside the new map's 20 x 15.
  map.columns = 30;
  map.cells.Set(25, 3, 205);
  folder.Map("heiwa", map);
  // Click New, then Save, type the stem "fresh" with Enter, and end with Escape.
  ASSERT_EQ(RunEditor("at 0.5 click 16 16\nat 1 click 80 16\nat 1.2 type fresh\\n\nat 1.5 key Escape\n"), 0);
  const std::vector<std::string> lines = folder.Lines("maps/fresh.ma3");
  EXPECT_EQ(lines.size(), 197u + 20u * 15u);
  EXPECT_EQ(lines, NewMapLines());
  EXPECT_EQ(editorState.fileStem, "fresh");
  EXPECT_EQ(editorState.changed, 0);
  EXPECT_EQ(editorMap.cells.Get(25, 3), 205) << "cells beyond the new map keep their values";
  // The save leaves no file with a .tmp suffix beside the map.
  EXPECT_FALSE(fs::exists(folder.path() / "maps/fresh.ma3.tmp"));
}

TEST(MapEditorDialogs, UnsavedEditsAreOfferedASaveBeforeNewOrOpen) {
  struct Case {
    const char* button;  // New or Open
    const char* answer;
    bool saves;
  };
  // New is the button at 16 16 and Open the one at 48 16; only the answer 1 saves, so 0, 7 and a
  // word all go on without saving.
  for (const Case c : {Case{"16 16", "1", true}, Case{"16 16", "0", false}, Case{"16 16", "7", false},
                       Case{"16 16", "yes", false}, Case{"48 16", "1", true}, Case{"48 16", "0", false}}) {
    SCOPED_TRACE(std::string(c.button) + " answered " + c.answer);
    EditorFolder folder;
    MapFile map = PlainMap();
    map.name = "Hill";
    folder.Map("heiwa", map);
    folder.Map("other", PlainMap());
    // The click at 48 80 is an edit, so the save question comes up; a save then asks for its stem
    // ("kept"), and an Open without a save asks for the file to open ("other").
    std::string script = "at 0.5 click 48 80\nat 1 click " + std::string(c.button) + "\nat 1.2 type " + c.answer + "\\n\n";
    if (c.saves) script += "at 1.4 type kept\\n\n";
    else if (std::string(c.button) == "48 16") script += "at 1.4 type other\\n\n";
    ASSERT_EQ(RunEditor(script + "at 2 key Escape\n"), 0);
    EXPECT_EQ(fs::exists(folder.path() / "maps/kept.ma3"), c.saves);
    // A save ends New or Open there: the same map stays, now saved. Else the
    // new map (one blank) or the opened one (read back empty).
    const bool isNew = std::string(c.button) == "16 16";
    EXPECT_EQ(editorMap.name, c.saves ? "Hill" : isNew ? " " : "");
    EXPECT_EQ(editorState.changed, c.saves ? 0 : 1) << "discarding edits does not clear the flag";
  }
}

// The save clears the change flag, so a second New asks nothing and makes the new map.
TEST(MapEditorDialogs, ASecondNewAfterTheSaveMakesTheMapWithoutAsking) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  ASSERT_EQ(RunEditor("at 0.5 click 48 80\nat 1 click 16 16\nat 1.2 type 1\\n\nat 1.4 type kept\\n\n"
                      "at 1.6 click 16 16\nat 2 key Escape\n"),
            0);
  EXPECT_EQ(editorMap.name, " ");
  EXPECT_EQ(editorMap.cells.Get(0, 0), 100);
  EXPECT_EQ(folder.Lines("maps/kept.ma3").at(49), " 100");
}

// With no edit yet, Open asks straight for the stem; the click at 48 80 is an edit made
// afterwards.
TEST(MapEditorDialogs, OpeningAMissingFileGivesAnEmptyMapUnderThatStem) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  ASSERT_EQ(RunEditor("at 0.5 click 48 16\nat 0.7 type nothere\\n\nat 1 click 48 80\nat 1.3 key Escape\n"), 0);
  EXPECT_EQ(editorState.fileStem, "nothere");
  EXPECT_EQ(editorMap.name, "");
  EXPECT_EQ(editorMap.columns, 0);
  EXPECT_EQ(editorMap.tileNames[0], "");
  // The title at row 1, column 34 names the stem with its ending: 14 characters for " -
  // nothere.ma3".
  EXPECT_EQ(TextAtCell(LastShown(), 1, 34, 14), " - nothere.ma3");
}

TEST(MapEditorDialogs, MenusShowTheirLinesAndKeepWhatIsTyped) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const fs::path props = folder.path() / "props.png", warp = folder.path() / "warp.png",
                 warp2 = folder.path() / "warp2.png", north = folder.path() / "north.png";
  // In the properties menu, option 3 takes 150 columns and -3 rows, 9 is none of the five options,
  // 1 takes the name, and 5 leaves.
  ASSERT_EQ(RunEditor("at 0.5 click 240 16\n"                    // properties
                      "at 0.7 type 3\\n\nat 0.8 screenshot " + props.string() + "\n"
                      "at 0.9 type 150\\n\nat 1.0 type -3\\n\n"
                      "at 1.1 type 9\\n\nat 1.2 type 1\\n\nat 1.3 type Hill top\\n\nat 1.4 type 5\\n\n"
                      "at 1.6 click 290 40 right\n"              // warp 3
                      "at 1.8 screenshot " + warp.string() + "\n"
                      "at 1.9 type 1\\n\nat 2.0 type landb7\\n\n"
                      "at 2.1 type 3\\n\nat 2.2 type 250\\n\nat 2.3 type -4\\n\n"
                      "at 2.4 type 2\\n\nat 2.5 type 64\\n\nat 2.6 type 96\\n\n"
                      "at 2.7 screenshot " + warp2.string() + "\nat 2.8 type 4\\n\n"
                      "at 3.0 click 288 56 right\n"              // north neighbour
                      "at 3.2 screenshot " + north.string() + "\n"
                      "at 3.3 type landb6\\n\nat 3.4 type 99\\n\nat 3.5 type -1\\n\n"
                      "at 3.8 key Escape\n"),
            0);
  const Frame p = Picture(props);
  const char* const kOptions[] = {"1. Name of Map", "2. Description of Map", "3. Dimensions", "4. Map Song",
                                  "5. Exit Menu"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextAtCell(p, 3 + i, 3, std::strlen(kOptions[i])), kOptions[i]);
  EXPECT_EQ(TextAtCell(p, 8, 3, 9), "Option? 3");
  EXPECT_EQ(TextAtCell(p, 10, 3, 52), "Current map dimensions are  20 columns and  15 rows.");
  // 150 columns come back as 101, and -3 rows as 1.
  EXPECT_EQ(editorMap.columns, 101) << "dimensions stay within the cell array";
  EXPECT_EQ(editorMap.rows, 1);
  EXPECT_EQ(editorMap.name, "Hill top");

  const Frame w = Picture(warp);
  // Warp 3's answers are 1 with landb7 for the target, 3 with 250 and -4 for the start, 2 with 64
  // and 96, then 4 to leave.
  EXPECT_EQ(TextAtCell(w, 2, 3, 16), "Warp Location  3");
  EXPECT_EQ(TextAtCell(w, 3, 3, 25), "1. Map to Warp To (blank)");
  EXPECT_EQ(TextAtCell(w, 4, 3, 20), "2. X ( 0) and Y ( 0)");
  EXPECT_EQ(TextAtCell(w, 5, 3, 26), "3. X ( 0) and Y ( 0) Start");
  EXPECT_EQ(TextAtCell(w, 6, 3, 12), "4. Exit Menu");
  const Frame w2 = Picture(warp2);
  EXPECT_EQ(TextAtCell(w2, 3, 3, 26), "1. Map to Warp To (landb7)");
  EXPECT_EQ(TextAtCell(w2, 4, 3, 22), "2. X ( 64) and Y ( 96)");
  // The start values 250 and -4 come back as 100 and 0.
  EXPECT_EQ(TextAtCell(w2, 5, 3, 28), "3. X ( 100) and Y ( 0) Start") << "a camera cell lies in the array";
  EXPECT_EQ(editorMap.warps[3].target, "landb7");
  EXPECT_EQ(editorMap.warps[3].heroY, 96);

  const Frame n = Picture(north);
  // "North Map is " takes 13 characters and the format's backslash field is 10 wide, so "blank" is
  // padded to 23 in all.
  EXPECT_EQ(TextAtCell(n, 3, 3, 23), "North Map is blank     ");
  // Each ## field prints 0 as " 0".
  EXPECT_EQ(TextAtCell(n, 4, 3, 19), "XStart  0 YStart  0");
  EXPECT_EQ(editorMap.neighbours[kNorth].mapName, "landb6");
  // 99 lies within NeighbourDialog's clamp and stays as typed, while the -1 typed for YStart is
  // raised to 0.
  EXPECT_EQ(editorMap.neighbours[kNorth].xStart, 99);
  EXPECT_EQ(editorMap.neighbours[kNorth].yStart, 0);
  EXPECT_EQ(editorState.changed, 1);
}

// A menu opened and left at once is no change; setting the song, the dimensions or a warp target
// is one.
TEST(MapEditorDialogs, WhatTheMenusChangeIsOfferedASaveBeforeNew) {
  struct Case {
    const char* name;
    const char* keys;  // the menu's answers, the menu left
    int changed;
  };
  const Case cases[] = {
      {"properties, left at once", "at 0.5 click 240 16\nat 0.7 type 5\\n\n", 0},
      {"warp menu, left at once", "at 0.5 click 290 40 right\nat 0.7 type 4\\n\n", 0},
      {"the song", "at 0.5 click 240 16\nat 0.7 type 4\\n\nat 0.8 type Reel\\n\nat 0.9 type 5\\n\n", 1},
      {"the dimensions", "at 0.5 click 240 16\nat 0.7 type 3\\n\nat 0.8 type 30\\n\nat 0.9 type 20\\n\nat 1.0 type 5\\n\n", 1},
      {"a warp's target", "at 0.5 click 290 40 right\nat 0.7 type 1\\n\nat 0.8 type landb7\\n\nat 0.9 type 4\\n\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorFolder folder;
    folder.Map("heiwa", PlainMap());
    const fs::path asked = folder.path() / "asked.png";
    // New: a changed map asks first (answered 0, which keeps the map).
    ASSERT_EQ(RunEditor(std::string(c.keys) + "at 1.5 click 16 16\nat 1.8 screenshot " + asked.string() +
                        "\nat 1.9 type 0\\n\nat 2.2 key Escape\n"),
              0);
    EXPECT_EQ(editorState.changed, c.changed);
    // The save question's first line shows on row 3 exactly when the flag is 1.
    EXPECT_EQ(TextAtCell(Picture(asked), 3, 3, 32) == "Map has changes since last save.", c.changed == 1);
  }
}

// Pixel of thumbnail n in the chooser's grid of `size`-pixel pictures.
bool Thumbnail(const Frame& f, int n, int size) {
  // The colour at (620, 385) is taken as the panel's fill; a grid place holds a picture when its
  // centre pixel differs from it.
  const std::uint32_t panel = f.At(620, 385);
  // Places run eight to a row, 72 pixels apart from x 16, with rows 2 x size apart from y 64; for
  // n 9 at size 32 the centre is (16 + 72 + 16, 64 + 64 + 16) = (104, 144).
  return f.At(16 + 72 * (n % 8) + size / 2, 64 + 2 * size * (n / 8) + size / 2) != panel;
}
// How many places of the grid, from the first, hold a picture (40 places of
// 32 pixels, 80 of 16 pixels fit in the panel).
int Thumbnails(const Frame& f, int size) {
  // Counting starts at place 0 and stops at the first empty place or at the grid's end, 40 or 80.
  int n = 0;
  while (n < (size == 32 ? 40 : 80) && Thumbnail(f, n, size)) ++n;
  return n;
}

TEST(MapEditorDialogs, TileChooserShowsLargeThenSmallThumbnailsAndSetsTheSlot) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  auto two = [](int i) { return std::string(i < 10 ? "0" : "") + std::to_string(i); };
  // There are 39 names starting with c, 40 with d, 100 with e, and one twelve-character name.
  for (int i = 0; i < 39; ++i) folder.SolidPix("c" + two(i), 4);
  for (int i = 0; i < 40; ++i) folder.SolidPix("d" + two(i), 4);
  for (int i = 0; i < 100; ++i) folder.SolidPix("e" + two(i), 4);
  folder.SolidPix("longername12", 4);
  const fs::path c = folder.path() / "c.png", d = folder.path() / "d.png", e = folder.path() / "e.png",
                 lo = folder.path() / "lo.png";
  // Typing c, d, e or lo brings up the thumbnails of the matching names, which are screenshotted,
  // and "back" returns to the question; "longername12" picks a tile, answered 0 to choose again
  // and 1 to keep it.
  ASSERT_EQ(RunEditor("at 0.3 click 140 16\n"          // the Brick tool
                      "at 0.5 click 590 80 right\n"    // palette row 0: slot 0
                      "at 0.7 type c\\n\nat 0.8 screenshot " + c.string() + "\nat 0.9 type back\\n\n"
                      "at 1.0 type d\\n\nat 1.1 screenshot " + d.string() + "\nat 1.2 type back\\n\n"
                      "at 1.3 type e\\n\nat 1.4 screenshot " + e.string() + "\nat 1.5 type back\\n\n"
                      "at 1.6 type lo\\n\nat 1.7 screenshot " + lo.string() + "\n"
                      "at 1.8 type longername12\\n\nat 1.9 type 0\\n\n"   // not this one: the thumbnails again
                      "at 2.0 type longername12\\n\nat 2.1 type 1\\n\n"
                      "at 2.4 click 590 240 right\nat 2.6 type back\\n\n"  // slot 5, closed at once
                      "at 3 key Escape\n"),
            0);
  // 39 pictures are shown at the 32-pixel size, while 40 already take the 16-pixel one.
  EXPECT_EQ(Thumbnails(Picture(c), 32), 39);
  EXPECT_EQ(Thumbnails(Picture(d), 16), 40);
  // The last of the 40 d names labels row 14 at column 66.
  EXPECT_EQ(TextAtCell(Picture(d), 14, 66, 3), "d39");
  EXPECT_EQ(Thumbnails(Picture(e), 16), 80);
  EXPECT_EQ(TextAtCell(Picture(e), 24, 66, 3), "e79") << "the first 80 in the folder's order";
  const Frame l = Picture(lo);
  // Labels are cut to eight characters, so the ninth, "m", is not at column 11.
  EXPECT_EQ(TextAtCell(l, 7, 3, 8), "longerna");
  EXPECT_NE(TextAtCell(l, 7, 11, 1), "m");
  EXPECT_EQ(TextAtCell(Picture(c), 7, 3, 3), "c00");

  EXPECT_EQ(editorMap.tileNames[0], "longername12");
  // Slot 5 was closed with "back" at once and keeps "blank", yet it becomes the selected tile.
  EXPECT_EQ(editorMap.tileNames[5], "blank");
  EXPECT_EQ(editorState.selectedTile, 5);
  EXPECT_EQ(editorState.tool, PlaceTile);
  EXPECT_EQ(editorState.changed, 1) << "the chooser counts as an edit however it is left";
}

TEST(MapEditorDialogs, TypedTextsTheMapCannotHoldOrPathsOutOfItsFolderAreAskedAgain) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const fs::path npc = folder.path() / "npc.png", save = folder.path() / "save.png";
  // A right click at 620 144 opens character slot 2; "a,b" and the quoted name are refused before
  // "guard". Save then refuses "../x", "sub/x" and a backslash path before "ok", and the map's
  // name refuses a leading tab before "Hill".
  ASSERT_EQ(RunEditor("at 0.5 click 620 144 right\n"    // character slot 2
                      "at 0.7 type a,b\\n\nat 0.8 screenshot " + npc.string() + "\n"
                      "at 0.9 type \"quoted\"\\n\nat 1.0 type guard\\n\n"
                      "at 1.2 click 80 16\n"            // Save
                      "at 1.4 type ../x\\n\nat 1.45 screenshot " + save.string() + "\n"
                      "at 1.5 type sub/x\\n\nat 1.55 type sub\\\\x\\n\nat 1.6 type ok\\n\n"
                      "at 1.8 click 240 16\n"           // the map's name
                      "at 2.0 type 1\\n\nat 2.1 type \\tHill\\n\nat 2.2 type Hill\\n\nat 2.3 type 5\\n\n"
                      "at 2.5 key Escape\n"),
            0);
  // "NPC ( 2) is " takes 12 characters, and the 11-wide backslash field pads "blank" with six
  // blanks.
  EXPECT_EQ(TextAtCell(Picture(npc), 3, 3, 23), "NPC ( 2) is blank      ");
  // The refusal goes to row 5, the row the redrawn panel gains.
  EXPECT_EQ(TextAtCell(Picture(npc), 5, 3, 35), "No commas, leading blanks or quotes");
  // Save's refusal shows on row 4.
  EXPECT_EQ(TextAtCell(Picture(save), 4, 3, 29), "No \"..\", \"/\" or \"\\\" in a name");
  EXPECT_EQ(editorMap.characters[2].name, "guard");
  EXPECT_EQ(editorMap.name, "Hill");
  EXPECT_EQ(editorState.fileStem, "ok");
  EXPECT_TRUE(fs::exists(folder.path() / "maps/ok.ma3"));
  // Nothing was written one folder up by "../x".
  EXPECT_FALSE(fs::exists(folder.path() / "x.ma3"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "maps"), fs::directory_iterator()), 2)
      << "heiwa.ma3 and ok.ma3 only";
}

// A key held in a question as the focus goes typed its character once: let
// go away from the window or held on through the return (the keyboard's
// repeats after it are no press), it types nothing more.
TEST(MapEditorDialogs, AKeyHeldIntoAFocusLossTypesNothingMoreIntoAQuestion) {
  std::string heldOn;
  // Repeats of the held key every 0.04 s from 1.2 until before 1.6; it is let go at 1.7.
  for (double t = 1.2; t < 1.6; t += 0.04) heldOn += "at " + std::to_string(t) + " repeat a\n";
  // In one run the key is let go during the focus loss; in the other it is held on with repeats
  // and let go later.
  for (const std::string& after : {std::string("at 1 release a\n"), heldOn + "at 1.7 release a\n"}) {
    EditorFolder folder;
    folder.Map("heiwa", PlainMap());
    ASSERT_EQ(RunEditor("at 0.5 click 80 16\nat 0.7 press a\nat 0.9 focus-lost\n" + after +
                        "at 1.8 type b\\n\nat 2.5 key Escape\n"),
              0);
    // The a pressed before the focus loss types once, and b adds the second letter.
    EXPECT_EQ(editorState.fileStem, "ab") << after;
    EXPECT_TRUE(fs::exists(folder.path() / "maps/ab.ma3"));
  }
}

TEST(MapEditorDialogs, ANameTooLongForTheRowIsAskedAgainOnACleanRow) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const fs::path asked = folder.path() / "asked.png", cut = folder.path() / "cut.png";
  // The row leaves 55 columns after "Map File name to Save? ": a name that
  // fills them may have lost its tail, one a character shorter is whole.
  const std::string fits(54, 'n');
  ASSERT_EQ(RunEditor("at 0.5 click 48 80\nat 0.7 click 80 16\nat 0.9 screenshot " + asked.string() + "\n"
                      "at 1.0 type " + std::string(60, 'x') + "\\n\nat 1.05 screenshot " + cut.string() + "\n"
                      "at 1.1 type " + fits + "\\n\nat 1.5 key Escape\n"),
            0);
  // From column 3, the 80-column row minus the 23 characters of "Map File name to Save? " leaves
  // 80 - 2 - 23 = 55; the 60 typed x stop at 55 and are refused, and the message offers 55 - 1 =
  // 54.
  EXPECT_EQ(TextAtCell(Picture(cut), 4, 3, 31), "At most 54 characters in a name");
  // Right of the panel the row shows again what it showed before the typing.
  const Frame before = Picture(asked), after = Picture(cut);
  // Pixel columns 320 to 639 of the question's text row, pixels 32 to 47, are compared.
  for (int x = 40 * 8; x < 640; ++x)
    for (int y = 2 * 16; y < 3 * 16; ++y) ASSERT_EQ(after.At(x, y), before.At(x, y)) << x << "," << y;
  EXPECT_EQ(editorState.fileStem, fits);
  // The save clears the change flag that the click at 48 80 set.
  EXPECT_EQ(editorState.changed, 0);
  EXPECT_TRUE(fs::exists(folder.path() / "maps" / (fits + ".ma3")));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "maps"), fs::directory_iterator()), 2)
      << "heiwa.ma3 and the new map only: no cut name";
}

TEST(MapEditorDialogs, EscapeOrAnEmptyNameLeavesOpenAndSaveWithTheMapAsItWas) {
  struct Case {
    const char* how;
    const char* asking;  // the clicks and answers up to the file name's question
    const char* leaving;
  };
  const char* const kSave = "at 0.7 click 80 16\n";
  const char* const kOpenWithoutSaving = "at 0.7 click 48 16\nat 0.9 type 0\\n\n";
  const char* const kOpenSavingFirst = "at 0.7 click 48 16\nat 0.9 type 1\\n\n";
  // The saving-first case leaves the save's own stem question, so Open goes no further.
  const Case cases[] = {
      {"Save, Escape", kSave, "at 1.1 key Escape\n"},
      {"Save, an empty name", kSave, "at 1.1 type \\n\n"},
      {"Open, Escape", kOpenWithoutSaving, "at 1.1 key Escape\n"},
      {"Open, an empty name", kOpenWithoutSaving, "at 1.1 type \\n\n"},
      {"Open, saving first, Escape", kOpenSavingFirst, "at 1.1 key Escape 0.3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    EditorFolder folder;
    MapFile map = PlainMap();
    map.name = "Hill";
    folder.Map("heiwa", map);
    folder.Map("other", PlainMap());
    // An edit, the question left, and then a save that shows the editor
    // went on and its keys with it.
    const fs::path left = folder.path() / "left.png";
    // After the question is left, Save at 1.8 with "kept" shows the editor still takes clicks and
    // typing.
    ASSERT_EQ(RunEditor(std::string("at 0.5 click 48 80\n") + c.asking + c.leaving + "at 1.6 screenshot " +
                        left.string() + "\nat 1.8 click 80 16\nat 2 type kept\\n\nat 2.5 key Escape\n"),
              0);
    EXPECT_NE(TextAtCell(Picture(left), 3, 3, 13), "Map File name") << "the question is gone";
    EXPECT_EQ(editorMap.name, "Hill") << "nothing opened";
    EXPECT_TRUE(fs::exists(folder.path() / "maps/kept.ma3"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "maps"), fs::directory_iterator()), 3)
        << "heiwa.ma3, other.ma3 and kept.ma3 only";
    // The first line of the saved map is its name, "Hill".
    EXPECT_EQ(folder.Lines("maps/kept.ma3")[0], "Hill");
  }
}

TEST(MapEditorDialogs, AFailedSaveSaysWhyAndKeepsTheChangeFlagAndTheOldFile) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  // A folder where the map would go.
  fs::create_directories(folder.path() / "maps/hill.ma3");
  const fs::path shot = folder.path() / "fail.png";
  ASSERT_EQ(RunEditor("at 0.5 click 48 80\nat 0.7 click 80 16\nat 0.9 type hill\\n\n"
                      "at 1.0 screenshot " + shot.string() + "\nat 4 key Escape\n"),
            0);
  // Nothing was put inside that directory.
  EXPECT_TRUE(fs::is_empty(folder.path() / "maps/hill.ma3"));
  EXPECT_EQ(editorState.changed, 1);
  // The message names the path with a backslash, and row 5 gives the system's reason.
  EXPECT_EQ(TextAtCell(Picture(shot), 4, 3, 37), "Not saved: cannot write maps\\hill.ma3");
  EXPECT_EQ(TextAtCell(Picture(shot), 5, 3, 14), "Is a directory");
  // Only heiwa.ma3 and the hill.ma3 directory remain, so no temporary file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path() / "maps"), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace adventure::editor
