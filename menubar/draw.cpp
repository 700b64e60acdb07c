/*
 * Paints the menu bar's pictures and the menus' pictures from the shared menuSettings and the
 * menuItems records. MenuDrawBackground fills the three bar images: normal, hover and pressed.
 * MenuDrawTitle writes a title's caption into all three and copies its columns into the title's
 * own pictures. MenuDrawFrame fills a menu's panel. MenuDrawItem draws an item's four pictures and
 * pastes the normal one into the panel. Each step draws over what an earlier one left, so the
 * background comes before the titles, and a panel's frame before its items.
 */
#include "menubar/draw.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "menubar/records.h"
#include "platform/v1/graphics.h"
#include "platform/v1/text.h"

namespace menubar {

namespace {

using plat::ColorValue;
using plat::v1::DrawLine;
using plat::v1::LineKind;

MenuSettings& S() { return menuSettings; }
ColorValue C(std::int32_t colour) { return static_cast<ColorValue>(colour); }

// Each channel is doubled and capped at 255, so red 100 becomes 200 and red 200 becomes 255. Dark
// halves a channel (100 to 50) and Darkest quarters it (100 to 25), dropping fractions.
ColorValue Light(std::int32_t c) {
  using namespace plat::v1;
  return Rgb32(std::min(2 * ColorRed(C(c)), 255), std::min(2 * ColorGreen(C(c)), 255),
               std::min(2 * ColorBlue(C(c)), 255));
}
ColorValue Dark(std::int32_t c) {
  using namespace plat::v1;
  return Rgb32(ColorRed(C(c)) / 2, ColorGreen(C(c)) / 2, ColorBlue(C(c)) / 2);
}
ColorValue Darkest(std::int32_t c) {
  using namespace plat::v1;
  return Rgb32(ColorRed(C(c)) / 4, ColorGreen(C(c)) / 4, ColorBlue(C(c)) / 4);
}

struct Pt {
  int x, y;
};

void Polyline(Pt a, Pt b, Pt c, ColorValue colour) {
  DrawLine(a.x, a.y, b.x, b.y, colour);
  DrawLine(b.x, b.y, c.x, c.y, colour);
}

void FillWith(std::int32_t colour) {
  plat::v1::ClearScreen(C(colour));
}

// The three edge patterns; raised draws the first polyline light and the
// second dark, sunken the other way round.
enum class Edge { Bar, Title, Item };

// The first polyline runs up the left side and along the top, the second along the bottom and up
// the right. Title keeps one row clear at the top and bottom of the cell. Item's right side
// reaches the top row, while Bar's stops one row below it.
void DrawEdge(Edge kind, int x1, int y1, int x2, int y2, std::int32_t colour, bool raised) {
  ColorValue first = raised ? Light(colour) : Dark(colour);
  ColorValue second = raised ? Dark(colour) : Light(colour);
  switch (kind) {
    case Edge::Bar:
      Polyline({x1, y2 - 1}, {x1, y1}, {x2 - 1, y1}, first);
      Polyline({x1, y2}, {x2, y2}, {x2, y1 + 1}, second);
      break;
    case Edge::Title:
      Polyline({x1, y2 - 2}, {x1, y1 + 1}, {x2 - 1, y1 + 1}, first);
      Polyline({x1, y2 - 1}, {x2, y2 - 1}, {x2, y1 + 1}, second);
      break;
    case Edge::Item:
      Polyline({x1, y2 - 1}, {x1, y1}, {x2 - 1, y1}, first);
      Polyline({x1, y2}, {x2, y2}, {x2, y1}, second);
      break;
  }
}

// A caption with its hot-key underline, and for items the shortcut text at
// the right, in a bar-high cell whose left edge is x0 and right edge x2,
// shifted by `shift` pixels right and down.
void DrawTexts(const MenuItem& rec, const std::string& caption, int x0, int x2, std::int32_t colour, int shift) {
  const MenuSettings& s = S();
  plat::v1::SetColor(C(colour));
  // The same shift moves the caption, the underline and the shortcut, so a shifted look moves as
  // one piece.
  int top = s.textTop + s.textShift + shift;
  plat::v1::DrawText(x0 + s.margin + shift, top, caption);
  if (rec.hotkeyCode != 0) {
    // The underline lies underlineOffset rows below the font's height and spans hotkeyWidth
    // pixels, starting hotkeyX pixels into the caption.
    int y = top + plat::v1::FontHeight() + s.underlineOffset;
    int x = x0 + s.margin + rec.hotkeyX + shift;
    DrawLine(x, y, x + rec.hotkeyWidth, y, C(colour));
  }
  if (rec.shortcutCode != 0) {
    std::string shortcut = rec.shortcutText.Trimmed();
    plat::v1::DrawText(x2 - plat::v1::TextWidth(shortcut) - s.margin + shift, top, shortcut);
  }
}

int Width(plat::ImageHandle image) { return plat::v1::ImageWidth(image); }
int Height(plat::ImageHandle image) { return plat::v1::ImageHeight(image); }

}  // namespace

void MenuDrawBackground() {
  const MenuSettings& s = S();
  struct Band {
    std::int32_t image, colour;
    bool band;
  } bands[] = {{s.barImage, s.barColor, false},
               {s.barHoverImage, s.barHoverColor, true},
               {s.barPressedImage, s.barPressedColor, true}};
  for (const Band& b : bands) {
    plat::v1::SetDest(b.image);
    int w = Width(b.image), h = Height(b.image);
    // All three images start as the plain bar colour. Hover and pressed then add a full-width band
    // in their own colour over rows 2 to h - 3.
    FillWith(s.barColor);
    if (b.band) DrawLine(0, 2, w - 1, h - 3, C(b.colour), LineKind::FilledBox);
    if (s.barRaised) DrawEdge(Edge::Bar, 0, 0, w - 1, h - 1, b.colour, true);
  }
}

void MenuDrawTitle(int m) {
  const MenuSettings& s = S();
  const MenuItem& t = menuItems.At(m, 0);
  int x1 = t.x, x2 = t.x + t.width - 1, y2 = s.barHeight - 1;
  std::string caption = t.text.Trimmed();
  // The absolute value of titleRaised is how far the pressed caption moves, and any non-zero value
  // turns the title edges on.
  int pressedShift = std::abs(s.titleRaised);
  struct Look {
    std::int32_t bar, colour, picture;
    int shift;
    bool raised;
  } looks[] = {{s.barImage, s.titleColor, t.normalImage, 0, true},
               {s.barHoverImage, s.titleHoverColor, t.highlightImage, 0, true},
               {s.barPressedImage, s.titlePressedColor, t.pressedImage, pressedShift, false}};
  for (const Look& look : looks) {
    plat::v1::SetDest(look.bar);
    DrawTexts(t, caption, x1, x2, look.colour, look.shift);
    // The normal bar gets no title edge; the hover edge is raised and the pressed edge sunken.
    if (look.bar != s.barImage && s.titleRaised)
      DrawEdge(Edge::Title, x1, 0, x2, y2, look.bar == s.barHoverImage ? s.barHoverColor : s.barPressedColor,
               look.raised);
    // The caption also stays in the shared bar image. The copy takes whatever that image holds in
    // the title's columns, so the bar's background must already be drawn.
    plat::v1::SetDest(look.picture);
    plat::v1::PutImage(look.bar, 0, 0, x1, 0, x2, y2);
  }
}

void MenuDrawFrame(int m) {
  const MenuSettings& s = S();
  std::int32_t panel = menuItems.At(m, 0).panelImage;
  plat::v1::SetDest(panel);
  int x1 = 0, y1 = 0, x2 = Width(panel) - 1, y2 = Height(panel) - 1;
  FillWith(s.panelColor);
  if (s.panelRaised) {
    // Raised panels get a light line one pixel in at the top and left, the darkest line on the
    // outer bottom and right, and a dark line just inside that.
    Polyline({x1 + 1, y2 - 2}, {x1 + 1, y1 + 1}, {x2 - 2, y1 + 1}, Light(s.panelColor));
    Polyline({x1, y2}, {x2, y2}, {x2, y1}, Darkest(s.panelColor));
    Polyline({x1 + 1, y2 - 1}, {x2 - 1, y2 - 1}, {x2 - 1, y1 + 1}, Dark(s.panelColor));
  } else {
    DrawLine(x1, y1, x2, y2, Dark(s.panelColor), LineKind::Box);
    DrawLine(x1 + 1, y1 + 1, x2 - 1, y2 - 1, Dark(s.panelColor), LineKind::Box);
  }
}

void MenuDrawItem(int m, int i) {
  const MenuSettings& s = S();
  MenuItem& item = menuItems.At(m, i);
  const MenuItem& title = menuItems.At(m, 0);
  // Index 0 is the title, so item 1 has no item above it and draws no separator.
  const MenuItem* above = i >= 2 ? &menuItems.At(m, i - 1) : nullptr;
  std::string caption = item.caption.Trimmed();
  int x2 = item.width - 1, y2 = s.barHeight - 1;
  int h = std::abs(s.itemRaised), d = std::abs(s.panelRaised);
  ColorValue topLine = s.panelRaised ? Light(s.panelColor) : Dark(s.panelColor);

  // The separator is two rows: the bottom row of the item above, in that
  // item's picture of the same kind, and the top row of this one.
  auto edgeOrSeparator = [&](std::int32_t colour, bool raised, std::int32_t MenuItem::*picture) {
    if (s.itemRaised) {
      DrawEdge(Edge::Item, 0, 0, x2, y2, colour, raised);
    } else if (item.separator && above) {
      DrawLine(1, 0, x2 - 1, 0, topLine);
      plat::v1::SetDest(above->*picture);
      DrawLine(1, y2, x2 - 1, y2, Dark(s.panelColor));
      // The panel still holds the copy of the item above pasted before this line existed, so that
      // picture is pasted again.
      if (picture == &MenuItem::normalImage) {
        plat::v1::SetDest(title.panelImage);
        plat::v1::PutImage(above->normalImage, above->x, above->y);
      }
    }
  };
  // Each picture starts as the panel colour, the last three with a box inset.
  auto start = [&](std::int32_t image) {
    plat::v1::SetDest(image);
    FillWith(s.panelColor);
  };
  auto box = [&](std::int32_t image, std::int32_t colour) {
    start(image);
    DrawLine(1, 1, x2 - 1, y2 - 1, C(colour), LineKind::FilledBox);
  };

  start(item.normalImage);
  DrawTexts(item, caption, 0, x2, s.itemTextColor, 0);
  edgeOrSeparator(s.panelColor, true, &MenuItem::normalImage);
  plat::v1::SetDest(title.panelImage);
  plat::v1::PutImage(item.normalImage, item.x, item.y);

  box(item.highlightImage, s.highlightColor);
  DrawTexts(item, caption, 0, x2, s.itemHighlightTextColor, h);
  edgeOrSeparator(s.highlightColor, false, &MenuItem::highlightImage);

  box(item.disabledImage, s.disabledColor);
  // On raised panels, a light copy two pixels down and right lies under the disabled text.
  if (s.panelRaised) DrawTexts(item, caption, 0, x2, static_cast<std::int32_t>(Light(s.disabledColor)), 2);
  DrawTexts(item, caption, 0, x2, s.disabledTextColor, d);
  edgeOrSeparator(s.disabledColor, false, &MenuItem::disabledImage);

  box(item.disabledHighlightImage, s.disabledHighlightColor);
  DrawTexts(item, caption, 0, x2, s.disabledHighlightTextColor, d);
  edgeOrSeparator(s.disabledHighlightColor, false, &MenuItem::disabledHighlightImage);
}

}  // namespace menubar
