// The editor's screen, drawn whole on page 1 on every pass that may have
// changed it: tool bar, the view onto 16 x 12 map cells with warps and
// characters, the tile palette and character column, and the status texts.
#pragma once

namespace adventure::editor {

inline constexpr int kViewColumns = 16;
inline constexpr int kViewRows = 12;
inline constexpr int kPaletteRows = 12;
inline constexpr int kMaxPaletteScroll = 24;

// (mouseX, mouseY): the pointer at the previous pass, for the position line.
void DrawEditorFrame(int mouseX, int mouseY);

}  // namespace adventure::editor
