// Drawing the bar's pictures once, at set-up, into the images of the item
// table and the settings record.
#pragma once

namespace menubar {

// The bar, its hover and its pressed band (barImage, barHoverImage,
// barPressedImage).
void MenuDrawBackground();
// Title m into the three bar pictures, copied into its own three pictures.
void MenuDrawTitle(int title);
// Title m's panel: filled and framed.
void MenuDrawFrame(int title);
// Item i's four pictures; its normal picture goes into the panel.
void MenuDrawItem(int title, int item);

}  // namespace menubar
