// RunMenu driven by scripted keys on the virtual clock.
#include <gtest/gtest.h>

#include "adventure/common/glyphs.h"
#include "adventure/common/menu.h"
#include "platform/harness/session.h"
#include "platform/v2.h"

namespace adventure {
namespace {

namespace v2 = plat::v2;

// Runs RunMenu in a scripted session with entries 1 to 10 on rows 1 to 10, starting at `cursor`;
// returns the cursor it ends on, or -1 if the body never ran.
int RunMenuFrom(int cursor, int lastEntry, const char* keys) {
  plat::harness::Options options;
  options.face = plat::core::Face::kV2;
  plat::harness::Session run(options);
  EXPECT_EQ(run.AddScript(keys), "");
  int chosen = -1;
  EXPECT_EQ(run.Run([&] {
    v2::ScreenMode(18, 8, 2, v2::kScreenNoWindow);
    for (int e = 1; e <= 10; ++e) {
      menuText[e] = "Entry";
      menuRow[e] = e;
      menuCol[e] = 2;
    }
    menuCursor = cursor;
    RunMenu(lastEntry);
    chosen = menuCursor;
  }), 0);
  return chosen;
}

TEST(RunMenu, WrapsAtBothEndsAndEndsOnSpaceOrEnter) {
  EXPECT_EQ(RunMenuFrom(1, 3, "at 0.1 key Up\nat 0.3 key Space\n"), 3);
  EXPECT_EQ(RunMenuFrom(3, 3, "at 0.1 key Down\nat 0.3 key Enter\n"), 1);
  // From 2: Down to 3, Down to 4, the A key changes nothing, Down wraps past 4 to 1, and Space
  // ends on 1.
  EXPECT_EQ(RunMenuFrom(2, 4, "at 0.1 key Down\nat 0.2 key Down\nat 0.3 key A\nat 0.4 key Down\nat 0.5 key Space\n"), 1);
}

}  // namespace
}  // namespace adventure
