/*
 * Google Test checks for the DATA item table in both faces, the random number generator, and the
 * date and time texts. The v2 tests load a listing and walk it with reads and restores to labels.
 * The v1 test installs an error asker and reads the runtime error log to see which reads past the
 * end were reported. The clock test swaps in a fixed wall clock and restores the real one at the
 * end, so later tests read real time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/random.h"
#include "platform/v1/data.h"
#include "platform/v2/data.h"

namespace plat::core {
namespace {

// Item count: four quoted texts, "!", four numbers, the 3 under the label, and "a, b", "plain
// text", "" plus the empty item after the trailing comma come to 14. The label line itself adds no
// item.
const char* kListing = R"(
"&File", "&New Game...#CTRL+O", "-E&xit#CTRL+Q", "*"
"!"
 2, 4, -3 ,1.5
items:
  3
"a, b",  plain text  ,"",
)";

TEST(DataTable, ListingItemsLabelsAndRestore) {
  v2::DataLoad(kListing);
  EXPECT_EQ(ProgramData().Size(), 14u);
  EXPECT_EQ(v2::DataReadString(), "&File");
  EXPECT_EQ(v2::DataReadString(), "&New Game...#CTRL+O");
  // Restoring to a label puts the next read on the first item after it, here the 3.
  v2::DataRestore("items");
  EXPECT_EQ(v2::DataReadInt(), 3);
  EXPECT_EQ(v2::DataReadString(), "a, b");
  EXPECT_EQ(v2::DataReadString(), "plain text");
  EXPECT_EQ(v2::DataReadString(), "");
  EXPECT_EQ(v2::DataReadString(), "");  // the trailing comma's empty item
  EXPECT_EQ(v2::DataReadString(), "");  // past the end
  EXPECT_EQ(v2::DataReadInt(), 0);
  v2::DataRestore("nolabel");           // unknown: stays put
  EXPECT_EQ(v2::DataReadInt(), 0);
  v2::DataRestore();
  EXPECT_EQ(v2::DataReadString(), "&File");
  // Skips "&New Game...", "-E&xit#CTRL+Q", "*" and "!" so the next read meets the numbers line.
  for (int i = 0; i < 4; ++i) v2::DataReadString();
  EXPECT_EQ(v2::DataReadInt(), 2);
  EXPECT_EQ(v2::DataReadInt(), 4);
  EXPECT_EQ(v2::DataReadInt(), -3);
  EXPECT_EQ(v2::DataReadInt(), 2);  // 1.5, halves to even
}

TEST(DataTable, FaceOnePastTheEndIsRuntimeError4) {
  // The asker answers every error with true, so reads go on after a reported error instead of
  // stopping.
  SetErrorAsker([](int, std::string_view) { return true; });
  ClearRuntimeErrorLog();
  v1::DataLoad("1, x");
  EXPECT_EQ(v1::DataReadNumber(), 1.0);
  EXPECT_EQ(v1::DataReadString(), "x");
  EXPECT_TRUE(RuntimeErrorLog().empty());
  EXPECT_EQ(v1::DataReadNumber(), 0.0);
  EXPECT_EQ(v1::DataReadString(), "");
  // Each of the two reads past the end adds one entry to the log.
  ASSERT_EQ(RuntimeErrorLog().size(), 2u);
  EXPECT_EQ(RuntimeErrorLog()[0].number, kErrorOutOfData);
  v1::DataRestore();
  EXPECT_EQ(v1::DataReadNumber(), 1.0);
  SetErrorAsker(nullptr);
}

TEST(Random, RangeRepeatabilityAndSeedOverride) {
  ::unsetenv("SUITE_SEED");
  Randomize(12345.25);
  double first = Rnd();
  std::set<double> seen;
  for (int i = 0; i < 10000; ++i) {
    double r = Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    seen.insert(r);
  }
  // More than 9990 distinct values out of 10000 shows the generator is not stuck in a short cycle.
  EXPECT_GT(seen.size(), 9990u);
  Randomize(12345.25);
  EXPECT_EQ(Rnd(), first);
  Randomize(12345.26);
  EXPECT_NE(Rnd(), first);

  ::setenv("SUITE_SEED", "7", 1);
  Randomize(1.0);
  double a = Rnd();
  Randomize(99999.0);  // the override wins over the timer
  EXPECT_EQ(Rnd(), a);
  ::unsetenv("SUITE_SEED");

  SeedRandom(~0ULL);  // the largest output still stays below 1
  for (int i = 0; i < 100; ++i) ASSERT_LT(Rnd(), 1.0);
}

TEST(DateTime, TextsAndWeekdaysFromTheClockSource) {
  SetWallClockSource([] { return LocalDateTime{2024, 3, 9, 7, 5, 3}; });
  EXPECT_EQ(TimeString(), "07:05:03");
  EXPECT_EQ(DateString(), "03-09-2024");
  EXPECT_EQ(WeekdayOf(DateNow()), 7);       // a Saturday
  // Saturday is day 7 counting from Sunday, and day 6 counting from Monday.
  EXPECT_EQ(WeekdayOf(DateNow(), 2), 6);    // Monday-based
  EXPECT_NEAR(DateNow() - DateSerial(2024, 3, 9), (7 * 3600 + 5 * 60 + 3) / 86400.0, 1e-9);
  SetWallClockSource(nullptr);
  EXPECT_EQ(TimeString().size(), 8u);
  EXPECT_EQ(DateString().size(), 10u);

  struct Case {
    int y, m, d, weekday;
  } cases[] = {{1899, 12, 30, 7}, {1899, 12, 31, 1}, {1970, 1, 1, 5}, {2000, 2, 29, 3}, {1800, 1, 1, 4}, {2038, 1, 19, 3}};
  for (const Case& c : cases) EXPECT_EQ(WeekdayOf(DateSerial(c.y, c.m, c.d), 0), c.weekday) << c.y << "-" << c.m << "-" << c.d;
  // Serial 0 is 1899-12-30, so 1900-01-01 is two days later.
  EXPECT_EQ(DateSerial(1900, 1, 1), 2.0);
}

}  // namespace
}  // namespace plat::core
