// The small vertical menu: entry texts and places shared by the helpers'
// RunMenu and by the game's choice commands and inventory screen.
#pragma once

#include <array>

#include "platform/core/types.h"

namespace adventure {

using plat::ByteString;

inline constexpr int kMenuEntries = 11;  // entries 0..10; menus offer 1..10

extern std::array<ByteString, kMenuEntries> menuText;
extern std::array<int, kMenuEntries> menuRow;  // 16-pixel text cells
extern std::array<int, kMenuEntries> menuCol;
// The selected entry; 1 after BuildGlyphSheets.
extern int menuCursor;

// Lets the player move the highlight over entries 1..lastEntry (at most 10)
// with Up and Down until Space or Enter is held; the choice stays in menuCursor.
void RunMenu(int lastEntry);

}  // namespace adventure
