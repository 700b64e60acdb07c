// The drop-down menu bar: built once from the menu definition at the head
// of the program's data table, drawn into the top strip of the program's
// 32-bit screen and driven by polling. A poll returns 0 or the chosen item's
// id, title number * 100 + item number.
#pragma once

#include <cstdint>
#include <string_view>

namespace menubar {

// The three operations a program needs.
// Builds the bar and every picture it will show; call once, with the screen
// image as the drawing destination and before anything else is read from
// the data table.
void MenuSetup();
// Saves the screen strip under the bar and draws the bar there; call after
// each redraw of the background.
void MenuShow();
// Handles the queued mouse events, or the keys when the pointer is still
// and keyboardEnabled is non-zero; returns the chosen item's id or 0.
std::int16_t MenuPoll(std::int16_t keyboardEnabled);

// A press of the left button that the last MenuPoll took from the mouse
// queue outside the bar and its open drop-down (a press that closed the
// drop-down included): a program that takes clicks of its own gets it here,
// since the poll emptied the queue. True once per press, with its position.
bool MenuUnusedPress(std::int16_t& x, std::int16_t& y);

// Takes the bar and any open drop-down off the screen again.
void MenuHide();

// Settings, meant for before MenuSetup; each group keeps what is set.
void MenuLoadFont(std::string_view file, std::int16_t size);
void MenuSetBarColors(std::int32_t title, std::int32_t titleHover, std::int32_t titlePressed, std::int32_t bar,
                      std::int32_t barHover, std::int32_t barPressed);
void MenuSetItemColors(std::int32_t text, std::int32_t highlightText, std::int32_t disabledText,
                       std::int32_t disabledHighlightText, std::int32_t panel, std::int32_t highlight,
                       std::int32_t disabled, std::int32_t disabledHighlight);
void MenuSetStyle(std::int16_t bar, std::int16_t panel, std::int16_t title, std::int16_t item);
void MenuSetBarHeight(std::int16_t height);
void MenuSetMargin(std::int16_t margin);
void MenuSetIndent(std::int16_t indent);
void MenuSetTextShift(std::int16_t shift);
void MenuSetUnderline(std::int16_t offset);
void MenuSetDropGap(std::int16_t gap);
void MenuSetShadow(std::int16_t shadow);

// Queries and item state.
std::int16_t MenuIsActive();
std::int16_t MenuIsShown();
std::int16_t MenuBarHeight();
std::int16_t MenuCurrentId();
// Enables (non-zero) or disables (0) an item; shows the next time the item
// is drawn. Ids naming no item are ignored.
void MenuSetItemState(std::int16_t id, std::int16_t state);

}  // namespace menubar
