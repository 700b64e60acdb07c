// The font demo as a user meets it: the test page, a key, the title screen,
// a key, the end; run in-process, headless. (The real binary runs through
// both screens in the screenshot tests, Screenshot.fontdemo*.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "fontdemo/demo.h"
#include "fontdemo/font_engine.h"
#include "platform/harness/png.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/session.h"

namespace fontdemo {
namespace {

using plat::core::Frame;

constexpr ColorValue kPageColour = 0xFF00C864u;
constexpr ColorValue kTitleColour = 0xFF006432u;
constexpr ColorValue kWhite = 0xFFFFFFFFu;
constexpr ColorValue kBlack = 0xFF000000u;
constexpr ColorValue kRed = 0xFFF00000u;
constexpr ColorValue kPurple = 0xFF280028u;
constexpr ColorValue kYellow = 0xFFFFFF00u;

// The colours in rows [top, bottom), and the columns where ink of one colour lies.
std::set<ColorValue> Colours(const Frame& f, int top, int bottom) {
  std::set<ColorValue> colours;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < f.width; ++x) colours.insert(f.At(x, y));
  return colours;
}
int LeftmostOf(const Frame& f, ColorValue c, int top, int bottom) {
  for (int x = 0; x < f.width; ++x)
    for (int y = top; y < bottom; ++y)
      if (f.At(x, y) == c) return x;
  return -1;
}
int RightmostOf(const Frame& f, ColorValue c, int top, int bottom) {
  for (int x = f.width - 1; x >= 0; --x)
    for (int y = top; y < bottom; ++y)
      if (f.At(x, y) == c) return x;
  return -1;
}

// One run of the program, keys at 1 and 2 seconds, pictures at 0.5 and 1.5.
struct DemoRun {
  int status = -1;
  double seconds = 0;
  Frame page, title;
};

DemoRun RunDemo(bool pressKeys, double timeLimit = 60, int desktopHeight = 768) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  options.timeLimit = timeLimit;
  options.desktopHeight = desktopHeight;
  const plat::harness::ScratchDir shots;
  const std::string page = (shots / "page.png").string(), title = (shots / "title.png").string();
  options.screenshots = {{0.5, page}, {1.5, title}};
  DemoRun run;
  {
    plat::harness::Session session(options);
    if (pressKeys) session.AddScript("at 1 key Space\nat 2 key Space\n");
    ResetFontEngine();
    run.status = session.Run([] { FontDemoMain(); });
    run.seconds = session.Seconds();
  }
  plat::harness::LoadPng(page, run.page);
  plat::harness::LoadPng(title, run.title);
  return run;
}

class FontDemoProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run = new DemoRun(RunDemo(true)); }
  static void TearDownTestSuite() { delete run; }
  static DemoRun* run;
};
DemoRun* FontDemoProgram::run = nullptr;

TEST_F(FontDemoProgram, EndsWithStatus0AfterTheSecondKey) {
  EXPECT_EQ(run->status, 0);
  EXPECT_NEAR(run->seconds, 2, 0.2);
  // The window is the desktop (1024 x 768 headless) less 32 rows.
  EXPECT_EQ(run->page.width, 1024);
  EXPECT_EQ(run->page.height, 736);
}

TEST_F(FontDemoProgram, TestPageBands) {
  const Frame& f = run->page;
  ASSERT_EQ(f.height, 736);
  using Set = std::set<ColorValue>;
  struct Band {
    int top, bottom;
    Set colours;
  };
  // Scale 0.58 cells are 18 rows high, 0.7 ones 22; the opaque line's
  // background is the page's own colour.
  const Band bands[] = {
      {0, 15, {kPageColour, kWhite}},     {15, 21, {kPageColour}},          {21, 39, {kPageColour, kWhite}},
      {39, 45, {kPageColour}},            {45, 63, {kPageColour, kWhite}},  {63, 77, {kPageColour}},
      {77, 95, {kPageColour, kRed}},      {95, 106, {kPageColour}},         {106, 128, {kPageColour, kPurple}},
      {128, 130, {kPageColour}},          {130, 152, {kPageColour, kPurple}}, {152, 154, {kPageColour}},
      {154, 176, {kPageColour, kPurple}}, {176, 178, {kPageColour}},        {178, 200, {kPageColour, kPurple}},
      {200, 385, {kPageColour}},          {385, 417, {kPageColour, kBlack}}, {417, 430, {kPageColour}},
      {430, 462, {kPageColour, kWhite}},  {462, 736, {kPageColour}},
  };
  for (const Band& b : bands) EXPECT_EQ(Colours(f, b.top, b.bottom), b.colours) << "rows " << b.top << "-" << b.bottom;
  // The first line starts 3 rows above the screen: its top is cut off.
  EXPECT_EQ(Colours(f, 0, 1), (Set{kPageColour, kWhite}));
}

TEST_F(FontDemoProgram, TestPageLines) {
  const Frame& f = run->page;
  ASSERT_EQ(f.height, 736);
  // The second "Dont forget" print continues the first's line, so that line
  // runs on about twice as far as the next ones.
  const int joined = RightmostOf(f, kPurple, 106, 128), single = RightmostOf(f, kPurple, 130, 152);
  EXPECT_GT(joined, single * 3 / 2);
  EXPECT_EQ(RightmostOf(f, kPurple, 154, 176), single);
  EXPECT_EQ(LeftmostOf(f, kPurple, 130, 152), LeftmostOf(f, kPurple, 106, 128));
  // The strip in white from x 0 across the window, and in black from its
  // column 900 on (it ends near 1330).
  EXPECT_LE(LeftmostOf(f, kWhite, 430, 462), 1);
  EXPECT_GT(RightmostOf(f, kWhite, 430, 462), 1000);
  EXPECT_LT(RightmostOf(f, kBlack, 385, 417), 600);
}

TEST_F(FontDemoProgram, TitleScreen) {
  const Frame& f = run->title;
  ASSERT_EQ(f.height, 736);
  // Call n of the 54 has its glyph top at 8n - 19; nothing above the title
  // (call 6) or between the objective's end (call 44) and "press space" (54).
  EXPECT_EQ(Colours(f, 0, 29), (std::set<ColorValue>{kTitleColour}));
  EXPECT_EQ(Colours(f, 8 * 44 - 19 + 18, 8 * 54 - 19), (std::set<ColorValue>{kTitleColour}));
  EXPECT_EQ(Colours(f, 8 * 54 - 19, 736), (std::set<ColorValue>{kTitleColour, kWhite}));
  EXPECT_EQ(Colours(f, 29, 8 * 54 - 19), (std::set<ColorValue>{kTitleColour, kYellow}));
  // Eleven blanks before the title, three before the story lines: 7 pixels each.
  EXPECT_GE(LeftmostOf(f, kYellow, 29, 47), 77);
  EXPECT_LE(LeftmostOf(f, kYellow, 29, 47), 80);
  EXPECT_GE(LeftmostOf(f, kYellow, 141, 350), 21);
  EXPECT_LE(LeftmostOf(f, kYellow, 141, 350), 24);
  // The longest story line stays inside the window.
  EXPECT_LT(RightmostOf(f, kYellow, 29, 413), 1000);
}

TEST(FontDemoTexts, EveryPrintedByteHasAGlyphOrIsABlank) {
  std::string printed = std::string(kCharset) + "Dont forget ShopABCDEFghijkl Shop,ok.?etc...'{}'\xB0$=(ok)+TestZ";
  for (int call = 1; call <= kIntroLines; ++call) printed += IntroLine(call);
  std::set<char> glyphs;
  for (int n = 0; n < kGlyphCount; ++n) glyphs.insert(static_cast<char>(GlyphAt(n)));
  for (char c : printed) EXPECT_TRUE(c == ' ' || glyphs.count(c)) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
}

TEST(FontDemoTexts, StoryLinesHaveTheirLengthsAndIndent) {
  const struct {
    int call;
    size_t length;
  } lines[] = {{20, 78}, {22, 81}, {24, 80}, {26, 78}, {28, 30}, {36, 82}, {38, 85}, {40, 83}, {42, 81}, {44, 63}};
  for (const auto& line : lines) {
    const std::string_view text = IntroLine(line.call);
    EXPECT_EQ(text.size(), line.length) << line.call;
    EXPECT_EQ(text.substr(0, 4).find_first_not_of(' '), 3u) << line.call;
  }
  // Calls 24, 40 and 42 end in a blank.
  for (int call : {24, 40, 42}) EXPECT_EQ(IntroLine(call).back(), ' ') << call;
  EXPECT_EQ(IntroLine(54), "   press space");
  EXPECT_EQ(IntroLine(1), "");
}

TEST(FontDemoRuns, WithoutAKeyTheTestPageStays) {
  const DemoRun run = RunDemo(false, 5);
  EXPECT_EQ(run.status, plat::harness::kTimeLimitStatus);
  EXPECT_EQ(run.title.At(1000, 300), kPageColour);
}

// Two keys typed quickly: the first leaves the test page, the second, typed
// while the title screen makes its short pause before it waits, ends the program.
TEST(FontDemoRuns, TheSecondOfTwoQuickKeysEndsTheProgram) {
  for (const double second : {1.03, 1.06, 1.1, 1.19}) {
    plat::harness::Options options;
    options.face = plat::core::Face::kV2;
    options.timeLimit = 5;
    plat::harness::Session session(options);
    ASSERT_EQ(session.AddScript("at 1 key A\nat " + std::to_string(second) + " key B\n"), "");
    ResetFontEngine();
    EXPECT_EQ(session.Run([] { FontDemoMain(); }), 0) << second;
    EXPECT_NEAR(session.Seconds(), second, 0.01) << second;
  }
}

TEST(FontDemoRuns, AMissingStripIsNotReported) {
  // In a folder without "gfx": both strip copies show only the background.
  const plat::harness::ScratchDir empty(plat::harness::ScratchDir::kEnter);
  const DemoRun run = RunDemo(true);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Colours(run.page, 385, 462), (std::set<ColorValue>{kPageColour}));
}

TEST(FontDemoRuns, AWindowThatCannotOpenEndsTheProgramAtOnce) {
  // A desktop 32 rows high leaves no room for a window: no blind waits.
  const DemoRun run = RunDemo(false, 5, 32);
  EXPECT_EQ(run.status, 1);
  EXPECT_LT(run.seconds, 1);
}

}  // namespace
}  // namespace fontdemo
