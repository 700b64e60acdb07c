// The screen procedures the mouse and keyboard handlers use: each puts one
// of the pictures drawn at set-up onto the current drawing destination.
#pragma once

namespace menubar {

enum class TitleLook { Normal, Highlight, Pressed };

// Puts the title's picture at its place in the bar.
void MenuPutTitle(int title, TitleLook look);
// Puts the item's normal or highlighted picture (the disabled ones when its
// state is 0) at its place in the open panel.
void MenuPutItem(int title, int item, bool highlighted);
// Saves what lies under the panel and its shadow, draws the shadow, the
// pressed title, the panel and the disabled items. The keyboard puts the
// pressed title before saving (titleFirst), the mouse after.
void MenuOpenPanel(int title, bool titleFirst = false);
// Puts back what lay under the panel and its shadow.
void MenuClosePanel(int title);

}  // namespace menubar
