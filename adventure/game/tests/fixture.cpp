/*
 * Shared setup for the game tests, all of it working on one global world. RunHeadless opens a
 * harness session with a time limit, sets the screen and pages, then runs the test body.
 * SmallWorld resets the world to a uniform map with every neighbour, character and warp blanked.
 * PlaceHeroAt turns map coordinates into camera-relative ones. BuildReadableGlyphs writes glyph
 * pictures whose sampled pixels carry a cell-specific colour, and BigTextAt reads those colours
 * back into characters; the glyph builder calls screen functions, so it must run inside a headless
 * run.
 */
#include "fixture.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "adventure/common/glyphs.h"
#include "platform/harness/session.h"
#include "platform/v2.h"

namespace adventure::game::testing {

namespace v2 = plat::v2;

namespace {
// BigTextAt subtracts this same base, so the colours written and the cells decoded only agree
// while both use it.
constexpr int kBigBase = 40;  // the colour of big-sheet cell n is 40 + n
}

// Every helper here and every test reads and writes this one object, so each case must start from
// SmallWorld to avoid inheriting an earlier case's state.
World world;

int RunHeadless(const std::string& script, const std::function<void()>& body) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  // A body that blocks on input that never arrives ends at this limit with kTimeLimitStatus, which
  // the check after the run reports.
  options.timeLimit = 3600;
  plat::harness::Session run(options);
  // A non-empty result fails the expectation, but the run still goes ahead.
  EXPECT_EQ(run.AddScript(script), "");
  const int status = run.Run([&] {
    v2::ScreenMode(18, 8, 2, v2::kScreenNoWindow);
    // BigTextAt reads the work page chosen here, so glyph checks see what was drawn even though it
    // is not the visible page.
    v2::ScreenSet(1, 0);
    body();
  });
  EXPECT_NE(status, plat::harness::kTimeLimitStatus) << "the run waited for input that never came";
  return status;
}

void SmallWorld(int columns, int rows) {
  ResetWorldState(world);
  world.mapColumns = columns;
  world.mapRows = rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) world.mapCells.Set(c, r, 100);
  world.tileNames.fill("grass");
  // Blanking every slot keeps characters, warps and neighbours from one case out of the next.
  for (Neighbour& n : world.neighbours) n = Neighbour{kBlank, 0, 0};
  for (NpcState& npc : world.npcs) npc.name = kBlank;
  for (Warp& w : world.warps) w = Warp{0, 0, kBlank, 0, 0, 0, 0};
}

void PlaceHeroAt(std::int64_t mapX, std::int64_t mapY) {
  // The hero's position is stored relative to the camera's cell, at 32 pixels per cell, and
  // computed in 64 bits before saturating. For example, camera column 2 and map x 100 give heroX
  // 100 - 64 = 36.
  world.heroX = Saturate(mapX - static_cast<std::int64_t>(world.cameraCol) * 32);
  world.heroY = Saturate(mapY - static_cast<std::int64_t>(world.cameraRow) * 32);
}

namespace {
void SetLines(Script& script, const std::vector<std::string>& lines) {
  // Only the first lines.size() entries are overwritten; lines past them keep whatever they held,
  // which some quest cases rely on.
  for (std::size_t i = 0; i < lines.size(); ++i) script.lines[i] = lines[i];
  script.count = static_cast<std::int32_t>(lines.size());
}
}  // namespace

void SetQuestLines(int npc, const std::vector<std::string>& lines) {
  SetLines(world.npcs[static_cast<std::size_t>(npc)].questScript, lines);
}
void SetMoveLines(int npc, const std::vector<std::string>& lines) {
  SetLines(world.npcs[static_cast<std::size_t>(npc)].moveScript, lines);
}

void BuildReadableGlyphs() {
  std::filesystem::create_directories("tiles");
  // Each picture is 16 x 16 values written column by column, one value for every second pixel of a
  // 32 x 32 area. Each value is the colour of the 16-pixel cell that pixel falls in, so the sheet
  // built from them has one colour per cell.
  auto picture = [](const std::string& stem, int px, int py) {
    std::ofstream out("tiles/" + stem + ".pix", std::ios::binary);
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) {
        const int x = px + 2 * c, y = py + 2 * r;
        // Example: the picture at px 32, py 0 with c = 0 and r = 0 gives x = 32, y = 0, so the
        // colour is 40 + 0 + 2 = 42.
        out << kBigBase + (y / 16) * 16 + x / 16 << "\r\n";
      }
  };
  const char* rows[3] = {"texta", "textb", "textc"};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 8; ++i) picture(rows[r] + std::to_string(i + 1), i * 32, r * 32);
  // The glyph sheets are built with the pages set to (1, 1); afterwards the setting chosen by
  // RunHeadless is restored.
  v2::ScreenSet(1, 1);
  BuildGlyphSheets();
  v2::ScreenSet(1, 0);
}

std::string BigTextAt(int row, int col, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    // Samples the centre of each 16-pixel cell along the row and subtracts the base. A colour of
    // 42, for example, decodes to bigCharset[2]; anything outside the charset reads as '?'.
    const int cell = static_cast<int>(v2::ReadPixel(16 * (col + i) + 8, 16 * row + 8)) - kBigBase;
    text += cell >= 0 && cell < static_cast<int>(bigCharset.size()) ? bigCharset[static_cast<std::size_t>(cell)] : '?';
  }
  return text;
}

}  // namespace adventure::game::testing
