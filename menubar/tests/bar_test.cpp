// The chess program's bar built, drawn and driven on a headless 640x480
// 32-bit screen in the 8x16 font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "menubar/menubar.h"
#include "menubar/records.h"
#include "menubar/screen.h"
#include "menubar/state.h"
#include "platform/core/draw.h"
#include "platform/core/pump.h"
#include "platform/harness/session.h"
#include "platform/v1.h"
#include "platform/v1/images.h"

namespace menubar {
namespace {

using plat::ColorValue;
using plat::v1::Rgb32;

constexpr ColorValue kGrey = Rgb32(212, 208, 200);
constexpr ColorValue kWhite = Rgb32(255, 255, 255);
constexpr ColorValue kBlack = Rgb32(0, 0, 0);
constexpr ColorValue kDarkGrey = Rgb32(106, 104, 100);
constexpr ColorValue kDarkestGrey = Rgb32(53, 52, 50);
constexpr ColorValue kNavy = Rgb32(10, 36, 106);

ColorValue Pixel(plat::ImageHandle h, int x, int y) {
  return plat::core::GetPixel(plat::core::SurfaceOf(plat::v1::detail::Find(h)->buffer), x, y);
}

// A rectangle of the screen, for before-and-after comparisons.
std::vector<ColorValue> Area(int x1, int y1, int x2, int y2) {
  std::vector<ColorValue> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(Pixel(0, x, y));
  return out;
}

int Count(int x1, int y1, int x2, int y2, ColorValue colour) {
  int n = 0;
  for (ColorValue c : Area(x1, y1, x2, y2)) n += c == colour;
  return n;
}

class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenuState();
    screen = plat::v1::ImageCreate(640, 480, 32);
    plat::v1::ScreenMode(screen);
    DrawBackground();
    plat::v1::DataLoad(
        "\"&File\", \"&New Game...#CTRL+O\", \"-E&xit#CTRL+Q\", \"*\", \"&Board\", \"&Flip...\", \"*\", \"!\", 7, 8");
    destBefore = plat::v1::GetDest();
    MenuSetup();
  }

  // A background with detail everywhere, so that a wrong restore shows.
  static void DrawBackground() {
    plat::v1::ClearScreen(Rgb32(30, 90, 40));
    for (int x = 0; x < 640; x += 7) plat::v1::DrawLine(x, 0, 639 - x, 479, Rgb32(x % 256, 200, 255 - x % 256));
  }

  // Polls as the chess program does until the script is done and `seconds`
  // have passed; returns the ids chosen.
  std::vector<int> Drive(const char* script, double seconds) {
    EXPECT_EQ(session.AddScript(script), "");
    std::vector<int> ids;
    session.Run([&] {
      while (!session.Input().Done() || session.Seconds() < seconds) {
        if (int id = MenuPoll(-1)) ids.push_back(id);
        plat::core::Poll();
      }
    });
    return ids;
  }

  plat::harness::Session session;
  plat::ImageHandle screen = 0;
  plat::ImageHandle destBefore = 0;
};

TEST_F(Bar, SetupLaysOutAndKeepsTheDestination) {
  EXPECT_EQ(plat::v1::GetDest(), destBefore);
  EXPECT_EQ(plat::v1::GetFont(), plat::v1::kFont8x16);
  EXPECT_EQ(menuSettings.barHeight, 24);
  EXPECT_EQ(menuSettings.textTop, 3);
  EXPECT_EQ(menuSettings.titlesWidth, 112);
  EXPECT_EQ(menuItems.At(2, 0).x, 52);
  struct Size {
    std::int32_t image;
    int w, h;
  } sizes[] = {{menuItems.At(1, 0).normalImage, 52, 24},    {menuItems.At(1, 0).panelImage, 170, 52},
               {menuItems.At(1, 0).panelSaveImage, 175, 57}, {menuItems.At(2, 0).panelImage, 80, 28},
               {menuItems.At(1, 2).disabledImage, 166, 24},  {menuSettings.barImage, 640, 24},
               {menuSettings.saveImage, 640, 24}};
  for (const Size& s : sizes) {
    EXPECT_EQ(plat::v1::ImageWidth(s.image), s.w);
    EXPECT_EQ(plat::v1::ImageHeight(s.image), s.h);
  }
  EXPECT_EQ(menuSettings.barHoverImage, 0);  // set-up's work pictures are gone
  // The program's own data follows the definition.
  EXPECT_EQ(plat::v1::DataReadNumber(), 7);
  EXPECT_EQ(MenuIsShown(), 0);
}

TEST_F(Bar, ShowDrawsTheBarAndHidePutsBackTheStrip) {
  std::vector<ColorValue> before = Area(0, 0, 639, 23);
  ColorValue below = Pixel(0, 300, 24);
  MenuShow();
  EXPECT_EQ(MenuIsShown(), -1);
  EXPECT_EQ(Pixel(0, 300, 10), kGrey);
  EXPECT_EQ(Pixel(0, 300, 24), below);
  // "File" in black from x 10, its F underlined at row 19 from x 10 to 16.
  EXPECT_GT(Count(10, 4, 41, 19, kBlack), 20);
  EXPECT_EQ(Pixel(0, 13, 19), kBlack);
  EXPECT_EQ(Pixel(0, 17, 19), kGrey);
  MenuHide();
  EXPECT_EQ(Area(0, 0, 639, 23), before);
  EXPECT_EQ(MenuIsShown(), 0);
}

TEST_F(Bar, TitleLooksAndPanelFrame) {
  MenuShow();
  MenuPutTitle(1, TitleLook::Highlight);
  EXPECT_EQ(Pixel(0, 0, 10), kWhite);      // raised: light left edge
  EXPECT_EQ(Pixel(0, 51, 10), kDarkGrey);  // dark right edge
  EXPECT_EQ(Pixel(0, 10, 0), kGrey);       // the top row stays bar-coloured
  std::vector<ColorValue> under = Area(0, 24, 179, 85);
  MenuOpenPanel(1);
  EXPECT_EQ(Pixel(0, 0, 10), kDarkGrey);  // pressed: sunken edge
  EXPECT_EQ(Pixel(0, 51, 10), kWhite);
  EXPECT_EQ(Pixel(0, 0, 40), kGrey);         // outermost left line keeps the fill
  EXPECT_EQ(Pixel(0, 1, 40), kWhite);        // light inner line
  EXPECT_EQ(Pixel(0, 60, 75), kDarkestGrey);  // bottom edge
  EXPECT_EQ(Pixel(0, 60, 74), kDarkGrey);
  EXPECT_EQ(Pixel(0, 60, 49), kDarkGrey);  // separator: bottom row of New Game...
  EXPECT_EQ(Pixel(0, 60, 50), kWhite);     // ... over the top row of Exit
  EXPECT_EQ(Pixel(0, 60, 30), kGrey);
  // The shadow darkens a 5-pixel strip right of and below the panel.
  ColorValue bg = under[static_cast<size_t>(40 - 24) * 180 + 172];
  ColorValue shaded = Pixel(0, 172, 40);
  EXPECT_LT(plat::v1::ColorGreen(shaded), plat::v1::ColorGreen(bg));
  EXPECT_EQ(Pixel(0, 176, 40), under[static_cast<size_t>(40 - 24) * 180 + 176]);

  MenuPutItem(1, 1, true);
  EXPECT_EQ(Pixel(0, 3, 27), kNavy);
  EXPECT_GT(Count(12, 27, 160, 48, kWhite), 20);  // white text on navy
  MenuClosePanel(1);
  EXPECT_EQ(Area(0, 24, 179, 85), under);
}

TEST_F(Bar, DisabledItemsShowEmbossedText) {
  MenuSetItemState(102, 0);
  MenuShow();
  MenuOpenPanel(1);
  // Grey text at +1 over a white copy at +2, on the grey panel.
  EXPECT_GT(Count(2, 50, 167, 73, Rgb32(128, 128, 128)), 10);
  EXPECT_GT(Count(2, 50, 167, 73, kWhite), 10);
  EXPECT_EQ(Count(2, 26, 167, 48, Rgb32(128, 128, 128)), 0);
}

TEST_F(Bar, ChessMenuChosenByMouseHotKeysAndShortcuts) {
  MenuShow();
  std::vector<ColorValue> before = Area(0, 0, 639, 100);
  std::vector<int> ids = Drive(R"(
    at 0.1 move 10 10
    at 0.2 click 10 10
    at 0.3 move 10 30
    at 0.4 click 10 30
    at 0.6 move 300 300
    at 0.7 key Alt+F
    at 0.8 key X
    at 0.9 key Alt+B
    at 1.0 key F
    at 1.1 key Ctrl+O
    at 1.2 key Ctrl+Q
    at 1.3 key Alt
    at 1.4 key Right
    at 1.5 key Down
    at 1.6 key Enter
  )",
                               1.8);
  EXPECT_EQ(ids, (std::vector<int>{101, 102, 201, 101, 102, 201}));
  EXPECT_EQ(Area(0, 0, 639, 100), before);  // every panel closed cleanly
}

}  // namespace
}  // namespace menubar
