/*
 * Draws the menu pictures made at set-up onto the current drawing destination, and puts back what
 * they covered. Each title's record is item 0 of its row in menuItems and holds the title's x.
 * Item pictures go at that x plus the item's own offset, starting below the bar at PanelTop.
 * MenuOpenPanel saves the area under a panel before drawing on it, and MenuClosePanel puts that
 * copy back, so each open needs a matching close while the title is unchanged.
 */
#include "menubar/screen.h"

#include "menubar/menubar.h"
#include "menubar/records.h"
#include "menubar/state.h"
#include "platform/v1/graphics.h"

namespace menubar {

namespace {

MenuSettings& S() { return menuSettings; }
// Panels start this far from the top: a 24-pixel bar with a drop gap of 0 puts them at row 24.
int PanelTop() { return S().barHeight + S().dropGap; }

// Copies the rectangle at (x, y) of the current destination, as large as
// `into`, into that image; the destination stays as it was.
void SaveArea(plat::ImageHandle into, int x, int y) {
  // The current destination is both the source and, afterwards, the image restored, since callers
  // go on drawing on it.
  plat::ImageHandle dest = plat::v1::GetDest();
  plat::v1::SetDest(into);
  plat::v1::PutImage(dest, 0, 0, x, y, x + plat::v1::ImageWidth(into) - 1, y + plat::v1::ImageHeight(into) - 1);
  plat::v1::SetDest(dest);
}

}  // namespace

void MenuPutTitle(int title, TitleLook look) {
  const MenuItem& t = menuItems.At(title, 0);
  plat::ImageHandle image = look == TitleLook::Normal      ? t.normalImage
                            : look == TitleLook::Highlight ? t.highlightImage
                                                           : t.pressedImage;
  plat::v1::PutImage(image, t.x, 0);
}

void MenuPutItem(int title, int item, bool highlighted) {
  const MenuItem& rec = menuItems.At(title, item);
  // A state of 0 picks the disabled pair of pictures, and any other value picks the enabled pair.
  plat::ImageHandle image = rec.state ? (highlighted ? rec.highlightImage : rec.normalImage)
                                      : (highlighted ? rec.disabledHighlightImage : rec.disabledImage);
  plat::v1::PutImage(image, menuItems.At(title, 0).x + rec.x, PanelTop() + rec.y);
}

void MenuOpenPanel(int title, bool titleFirst) {
  const MenuItem& t = menuItems.At(title, 0);
  int top = PanelTop();
  if (titleFirst) MenuPutTitle(title, TitleLook::Pressed);
  // Saving happens before the shadow and panel are drawn, and over the shadow's extra width and
  // height, so that the later restore brings back the original pixels.
  SaveArea(t.panelSaveImage, t.x, top);
  if (S().shadow) {
    int w = plat::v1::ImageWidth(t.panelSaveImage), h = plat::v1::ImageHeight(t.panelSaveImage);
    // The box runs from the shadow offset to the far corner of the saved area; the panel drawn
    // next covers all but a strip `shadow` pixels wide at the right and bottom.
    plat::v1::DrawLine(t.x + S().shadow, top + S().shadow, t.x + w - 1, top + h - 1, plat::v1::Rgba32(0, 0, 0, 63),
                       plat::v1::LineKind::FilledBox);
  }
  if (!titleFirst) MenuPutTitle(title, TitleLook::Pressed);
  plat::v1::PutImage(t.panelImage, t.x, top);
  for (int i = 1; i <= menuItems.ItemCount(title); ++i)
    if (!Enabled(title, i)) MenuPutItem(title, i, false);
}

void MenuClosePanel(int title) {
  const MenuItem& t = menuItems.At(title, 0);
  plat::v1::PutImage(t.panelSaveImage, t.x, PanelTop());
}

void MenuShow() {
  SaveArea(S().saveImage, 0, 0);
  plat::v1::PutImage(S().barImage, 0, 0);
  // shown is -1 while the bar is on screen and 0 otherwise, and MenuIsShown reports it.
  S().shown = -1;
}

void MenuHide() {
  // The panel is closed first, while currentMenu still names it, because ClearMenuFields zeroes
  // it.
  if (S().open) MenuClosePanel(S().currentMenu);
  ClearMenuFields();
  plat::v1::PutImage(S().saveImage, 0, 0);
  S().shown = 0;
}

}  // namespace menubar
