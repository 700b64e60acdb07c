// MenuSetup: the defaults, the layout from the definition, and every
// picture the bar will ever show, drawn once.
#include <algorithm>

#include "menubar/draw.h"
#include "menubar/layout.h"
#include "menubar/menubar.h"
#include "menubar/records.h"
#include "menubar/settings.h"
#include "platform/v1/files.h"
#include "platform/v1/graphics.h"
#include "platform/v1/text.h"

namespace menubar {

namespace {

MenuSettings& S() { return menuSettings; }

// The font the screen page draws text in now.
std::int32_t ScreenFont() {
  plat::ImageHandle dest = plat::v1::GetDest();
  plat::v1::SetDest(0);
  int font = plat::v1::GetFont();
  plat::v1::SetDest(dest);
  return font;
}

// A new, fully transparent 32-bit picture that draws text in the menu font
// over what is already there. A caption that measures nothing still gets a
// picture one pixel wide.
std::int32_t NewPicture(int width, int height, bool forText = true) {
  plat::ImageHandle image = plat::v1::ImageCreate(std::max(width, 1), std::max(height, 1), 32);
  if (forText) {
    plat::v1::SetDest(image);
    plat::v1::SetFont(S().font);
    plat::v1::SetPrintMode(2);
  }
  return image;
}

void CreatePictures(int screenWidth) {
  MenuSettings& s = S();
  int h = s.barHeight;
  for (int m = 1; m <= menuItems.Titles(); ++m) {
    MenuItem& t = menuItems.At(m, 0);
    int count = menuItems.ItemCount(m);
    int inner = count ? menuItems.At(m, 1).width : 0;
    t.normalImage = NewPicture(t.width, h);
    t.highlightImage = NewPicture(t.width, h);
    t.pressedImage = NewPicture(t.width, h);
    t.panelImage = NewPicture(inner + 4, h * count + 4);
    t.panelSaveImage = NewPicture(s.shadow + inner + 4, h * count + 4 + s.shadow);
    for (int i = 1; i <= count; ++i) {
      MenuItem& item = menuItems.At(m, i);
      item.normalImage = NewPicture(inner, h);
      item.highlightImage = NewPicture(inner, h);
      item.disabledImage = NewPicture(inner, h);
      item.disabledHighlightImage = NewPicture(inner, h);
    }
  }
  s.barImage = NewPicture(screenWidth, h);
  s.barHoverImage = NewPicture(screenWidth, h);
  s.barPressedImage = NewPicture(screenWidth, h);
  s.saveImage = NewPicture(screenWidth, h, false);
}

}  // namespace

void MenuLoadFont(std::string_view file, std::int16_t size) {
  size = std::max<std::int16_t>(size, 1);
  std::int32_t font = -1;
  if (plat::v1::FileExists(file)) font = plat::v1::LoadFont(std::string(file), size);
  // A file that is missing or not a usable font leaves the screen's font.
  S().font = font > 0 ? font : ScreenFont();
  S().given = static_cast<std::int16_t>(S().given | kGivenFont);
}

void MenuSetup() {
  plat::ImageHandle dest = plat::v1::GetDest();
  int destFont = plat::v1::GetFont();
  ApplyDefaults(ScreenFont(), [](std::int32_t font) {
    plat::v1::SetFont(font);
    return plat::v1::FontHeight();
  });
  int screenWidth = plat::v1::ImageWidth(dest);
  plat::v1::SetFont(S().font);
  LayoutMenus([](std::string_view text) { return plat::v1::TextWidth(std::string(text)); },
              plat::v1::FontHeight());
  CreatePictures(screenWidth);

  MenuDrawBackground();
  for (int m = 1; m <= menuItems.Titles(); ++m) {
    MenuDrawTitle(m);
    MenuDrawFrame(m);
    for (int i = 1; i <= menuItems.ItemCount(m); ++i) MenuDrawItem(m, i);
  }

  plat::v1::ImageDestroy(S().barHoverImage);
  plat::v1::ImageDestroy(S().barPressedImage);
  S().barHoverImage = S().barPressedImage = 0;
  plat::v1::SetDest(dest);
  plat::v1::SetFont(destFont);
}

}  // namespace menubar
