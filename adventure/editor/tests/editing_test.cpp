// Painting, selecting and scrolling with the mouse, the change flag, and
// what the frame shows.
#include <gtest/gtest.h>

#include <string>

#include "adventure/editor/editor_state.h"
#include "adventure/editor/tests/editor_run.h"

namespace adventure::editor {
namespace {

using namespace testing;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFAA0000u, kGreen = 0xFF00AA00u;
constexpr std::uint32_t kLightGreen = 0xFF55FF55u, kLightRed = 0xFFFF5555u, kYellow = 0xFFFFFF55u;

TEST(MapEditorEditing, PaintBrickAndUnbrickFollowTheChangeFlagRules) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const std::string shot = (folder.path() / "brick.png").string();
  ASSERT_EQ(RunEditor("at 0.5 click 590 304\n"      // palette row 7: tile 7
                      "at 0.7 click 48 80\n"        // paint view cell (0, 0)
                      "at 0.9 click 140 16\n"       // the Brick tool
                      "at 1.1 click 48 80\n"
                      "at 1.2 screenshot " + shot + "\n"
                      "at 1.3 click 80 16\n"        // Save
                      "at 1.5 type painted\\n\n"
                      "at 1.7 click 48 80 right\n"  // walkable again, an edit to save
                      "at 2.0 move 80 112\n"        // both buttons: nothing
                      "at 2.0 down left\nat 2.0 down right\nat 2.2 up left\nat 2.2 up right\n"
                      "at 2.4 key Escape\n"),
            0);
  EXPECT_EQ(folder.Lines("maps/painted.ma3").at(49), " 207");
  EXPECT_EQ(editorMap.cells.Get(0, 0), 107);
  EXPECT_EQ(editorMap.cells.Get(1, 1), 100);
  EXPECT_EQ(editorState.changed, 1);
  EXPECT_EQ(editorState.selectedTile, 7);

  const Frame brick = Picture(shot);
  EXPECT_EQ(brick.At(32, 64), kWhite) << "a solid cell is outlined";
  EXPECT_EQ(brick.At(63, 95), kWhite);
  EXPECT_NE(brick.At(95, 127), kWhite) << "a walkable one is not";
}

TEST(MapEditorEditing, InstantTapsOnThePaletteAndEscapeAreNotLost) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  // Press and release at the same moment, between two of the editor's polls.
  ASSERT_EQ(RunEditor("at 0.5 click 590 304 left 0\n"  // palette row 7: tile 7
                      "at 0.7 key Escape 0\n"),
            0);
  EXPECT_EQ(editorState.selectedTile, 7);
}

TEST(MapEditorEditing, ViewScrollsInsideTheMapAndThePaletteFrom0To24) {
  struct Case {
    int columns, rows, maxCol, maxRow;
  };
  for (const Case c : {Case{20, 15, 4, 3}, Case{10, 10, 0, 0}, Case{101, 40, 85, 28}}) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    EditorFolder folder;
    MapFile map = PlainMap();
    map.columns = c.columns;
    map.rows = c.rows;
    folder.Map("heiwa", map);
    // Up, left and palette up first (nothing below 0), then the other way,
    // each held for more passes than there are cells to scroll.
    std::string script;
    double t = 0.5;
    // One step, a pause of 0.3 s, then a step every 0.06 s: 24 palette steps
    // take 1.7 s, 85 columns 5.4 s.
    const double forward = c.maxCol > 30 ? 6 : 2;
    const char* const kArrows[] = {"288 56", "16 256", "590 40", "288 460", "560 256", "590 460"};
    for (int i = 0; i < 6; ++i) {
      const char* at = kArrows[i];
      const double hold = i < 3 ? 0.1 : forward;
      script += "at " + std::to_string(t) + " move " + at + "\nat " + std::to_string(t) + " down left\n";
      script += "at " + std::to_string(t + hold) + " up left\n";
      t += hold + 0.1;
    }
    ASSERT_EQ(RunEditor(script + "at " + std::to_string(t) + " key Escape\n"), 0);
    EXPECT_EQ(editorState.scrollCol, c.maxCol);
    EXPECT_EQ(editorState.scrollRow, c.maxRow);
    EXPECT_EQ(editorState.paletteScroll, 24);
    EXPECT_EQ(TextAtCell(LastShown(), 4, 1, 17),
              "XS: " + std::string(c.maxCol < 10 ? "  " : " ") + std::to_string(c.maxCol) + "   YS: " +
                  std::string(c.maxRow < 10 ? "  " : " ") + std::to_string(c.maxRow));
  }
}

TEST(MapEditorEditing, AClickOnAnArrowScrollsOneCell) {
  EditorFolder folder;
  MapFile map = PlainMap();
  map.columns = map.rows = 60;
  folder.Map("heiwa", map);
  // Clicks held 0.05 s and 0.25 s (a slow one), then a held arrow.
  ASSERT_EQ(RunEditor("at 0.5 click 560 256\nat 1 move 288 460\nat 1 down left\nat 1.25 up left\n"
                      "at 1.5 move 590 460\nat 1.5 down left\nat 1.9 up left\nat 2.5 key Escape\n"),
            0);
  EXPECT_EQ(editorState.scrollCol, 1);
  EXPECT_EQ(editorState.scrollRow, 1);
  EXPECT_EQ(editorState.paletteScroll, 3) << "held 0.4 s: a step, the pause, then a step every 0.06 s";
}

TEST(MapEditorEditing, PaletteIdsPastTheTileSlotsAreSelectedButOpenNoChooser) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  ASSERT_EQ(RunEditor("at 0.5 move 590 460\nat 0.5 down left\nat 2.5 up left\n"  // palette to 24
                      "at 2.7 click 590 400 right\n"                             // row 10: id 34
                      "at 2.9 click 48 80\n"
                      "at 3.1 key Escape\n"),
            0);
  EXPECT_EQ(editorState.selectedTile, 34);
  EXPECT_EQ(editorMap.cells.Get(0, 0), 134);
  EXPECT_EQ(editorMap.tileNames[2], "blank");
}

TEST(MapEditorEditing, FrameShowsCharactersWarpsSelectionsAndPosition) {
  EditorFolder folder;
  folder.SolidPix("grass", 2);
  folder.SolidPix("guardspr", 4);
  folder.Npc("guard", "guardspr");
  MapFile map = PlainMap();
  map.name = "Hill";
  map.tileNames[0] = "grass";
  map.characters[0] = {"guard", 64, 96};
  map.characters[1] = {"guard", 480, 0};  // the view's last column
  map.characters[2] = {"guard", -32, 0};  // a cell left of the view
  map.warps[2] = {32, 32, "blank", 0, 0, 0, 0};
  map.cells.Set(6, 6, -7);  // no tile of the sheet: drawn from its clamped corner
  folder.Map("heiwa", map);
  // Warp A selected; the close box ends the run.
  ASSERT_EQ(RunEditor("at 0.5 click 347 40\nat 0.7 move 100 200\nat 0.9 click 630 5\n"), 0);
  const Frame& f = LastShown();

  EXPECT_EQ(f.At(100, 190), kRed) << "character 0 at map (64, 96)";
  EXPECT_EQ(TextAtCell(f, 11, 15, 2), " 0");
  EXPECT_EQ(f.At(96, 191), kLightGreen);
  EXPECT_EQ(f.At(520, 90), kRed) << "character 1 in the last column";
  EXPECT_EQ(f.At(512, 80), kLightGreen);
  EXPECT_NE(f.At(10, 80), kRed) << "character 2 lies outside the view";

  EXPECT_EQ(TextAtCell(f, 7, 9, 2), " 2") << "warp 2 at map (32, 32)";
  EXPECT_EQ(f.At(95, 127), kYellow);

  EXPECT_EQ(f.At(590, 80), kGreen) << "palette row 0 shows tile 0";
  EXPECT_EQ(f.At(576, 64), kWhite) << "and it is the selected one";
  EXPECT_EQ(TextAtCell(f, 1, 34, 16), "Hill - heiwa.ma3");
  EXPECT_EQ(TextAtCell(f, 3, 44, 1, kLightRed), "A");
  EXPECT_EQ(TextAtCell(f, 4, 1, 17), "XS:   0   YS:   0");
  // The pointer of the pass before: (100, 200).
  EXPECT_EQ(TextAtCell(f, 29, 1, 41), "X:   64 Tile  2 ( 2) Y:  128 Tile  4 ( 4)");
}

TEST(MapEditorEditing, EscapeEndsAtOnceWithoutAskingAndAnIdleEditorDrawsNothingNew) {
  EditorFolder folder;
  folder.Map("heiwa", PlainMap());
  const std::string before = folder.Read("maps/heiwa.ma3");
  ASSERT_EQ(RunEditor("at 0.5 click 48 80\nat 30 key Escape\n"), 0);
  EXPECT_EQ(editorState.changed, 1);
  EXPECT_EQ(folder.Read("maps/heiwa.ma3"), before);
  // Thirty seconds of passes, but only the frames the click changed.
  EXPECT_LT(LastFrameCount(), 40u);
}

}  // namespace
}  // namespace adventure::editor
