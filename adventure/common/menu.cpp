/*
 * Drives the shared vertical menu. Entries are drawn in opaque big text from menuText at menuRow
 * and menuCol. RunMenu moves menuCursor between them until Space or Enter is held, and leaves the
 * choice in menuCursor for the caller.
 */
#include "adventure/common/menu.h"

#include "adventure/common/glyphs.h"
#include "platform/v2.h"

namespace adventure {

namespace v2 = plat::v2;

std::array<ByteString, kMenuEntries> menuText;
std::array<int, kMenuEntries> menuRow{};
std::array<int, kMenuEntries> menuCol{};
int menuCursor = 1;

namespace {

constexpr plat::ScanCode kEnter = 28;
constexpr plat::ScanCode kSpace = 57;
constexpr plat::ScanCode kUp = 72;
constexpr plat::ScanCode kDown = 80;

bool IsEntry(int entry) { return entry >= 0 && entry < kMenuEntries; }

void DrawEntry(int entry, bool highlight) {
  // This guard means a menuCursor outside 0..10 draws nothing instead of indexing past the arrays.
  if (!IsEntry(entry)) return;
  DrawBigTextOpaque(menuRow[entry], menuCol[entry], menuText[entry], highlight);
}

}  // namespace

void RunMenu(int lastEntry) {
  // lastEntry is kept in 1..10, so entry 0 is never offered.
  if (lastEntry < 1) lastEntry = 1;
  if (lastEntry > kMenuEntries - 1) lastEntry = kMenuEntries - 1;
  do {
    v2::SetColor(15);
    // The current entry is redrawn highlighted on every pass. Before the cursor moves, the old
    // entry is redrawn plain.
    DrawEntry(menuCursor, true);
    v2::Sleep();
    if (v2::KeyDown(kUp)) {
      DrawEntry(menuCursor, false);
      // Moving wraps: Up from entry 1 goes to lastEntry, and Down past lastEntry returns to 1.
      if (--menuCursor < 1) menuCursor = lastEntry;
    }
    if (v2::KeyDown(kDown)) {
      DrawEntry(menuCursor, false);
      if (++menuCursor > lastEntry) menuCursor = 1;
    }
  } while (!v2::KeyDown(kSpace) && !v2::KeyDown(kEnter));
}

}  // namespace adventure
