// String and area helpers.
#include "helpers/host.h"

using host::Str;
using host::StrArray;

namespace {

// One split call and what it must give: flags bit 1 trims each piece of spaces and bit 2 lowers
// it, and count is both the return value and the output array's upper bound.
struct SplitCase {
  const char* text;
  const char* sep;
  std::uint8_t flags;
  std::int32_t count;
  std::vector<std::string> pieces;
};

TEST(DravnothStrings, SplitKeepsInnerAndLeadingEmptyPieces) {
  // A trailing separator adds no empty piece, because splitting stops once the text is used up, so
  // "a,b," gives two pieces and "," gives one empty piece; a separator longer than the text leaves
  // the text whole.
  const SplitCase cases[] = {
      {"a,,b", ",", 0, 3, {"a", "", "b"}},
      {",a", ",", 0, 2, {"", "a"}},
      {"a,b,", ",", 0, 2, {"a", "b"}},
      {",", ",", 0, 1, {""}},
      {" A ; B ", ";", 3, 2, {"a", "b"}},
      {"ab", "abc", 0, 1, {"ab"}},
      {"x\r\n\r\ny\r\n", "\r\n", 0, 3, {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    Str text(c.text), sep(c.sep);
    StrArray out;
    EXPECT_EQ(STRSplit(*text, *sep, *out, c.flags), c.count) << c.text;
    EXPECT_EQ(out.items(), c.pieces) << c.text;
    // After a non-empty split the array is numbered from 1, whatever bounds it had before.
    EXPECT_EQ(out.lbound(), 1);
    EXPECT_EQ(out.ubound(), c.count);
  }
}

TEST(DravnothStrings, SplitOfNothingLeavesOneEmptyElementZero) {
  Str empty, sep(","), text("abc");
  StrArray out({"old", "stuff"});
  // An empty text returns 0 and replaces the two old items with one empty element numbered 0 to 0.
  EXPECT_EQ(STRSplit(*empty, *sep, *out, 0), 0);
  EXPECT_EQ(out.items(), std::vector<std::string>{""});
  EXPECT_EQ(out.lbound(), 0);
  EXPECT_EQ(out.ubound(), 0);
  Str none;
  // An empty separator takes the same path as an empty text.
  EXPECT_EQ(STRSplit(*text, *none, *out, 0), 0);
  EXPECT_EQ(out.items(), std::vector<std::string>{""});
}

TEST(DravnothStrings, Clean) {
  struct Case {
    const char* src;
    std::uint8_t flags;
    const char* want;
  };
  // Flag 16 turns backslashes into slashes and drops only one leading slash, so "//x" keeps one;
  // tabs pass the first blank test, which looks only at spaces, so "\t\t" with 16 becomes "/";
  // with 12, the "//" cut of flag 8 wins over the ";" cut of flag 4.
  const Case cases[] = {
      {"  data\\pics ", 16, "data/pics/"},
      {"/x/", 16, "x/"},
      {"//x", 16, "/x/"},
      {"\t\t", 16, "/"},
      {"\t\t", 0, ""},
      {"   ", 16, ""},
      {"   ", 8, ""},
      {"   ", 0, ""},
      {"bind x 1 // note", 8, "bind x 1"},
      {"a;b // c", 12, "a;b"},
      {"// all", 8, ""},
      {"a;b", 4, "a"},
      {"a\tb\x00\x00", 0, "a b"},
  };
  for (const auto& c : cases) {
    // dst starts non-empty so each case shows it is overwritten, also when the result is empty.
    Str src(c.src), dst("previous");
    STRClean(*src, *dst, c.flags);
    EXPECT_EQ(dst.text(), c.want) << '"' << c.src << "\" flags " << int(c.flags);
  }
}

TEST(DravnothStrings, SubstituteIgnoresCaseAndDoesNotOverlap) {
  struct Case {
    const char* src;
    const char* find;
    const char* repl;
    const char* want;
  };
  // Matching is case-blind on both sides and resumes after each match, so "aaa" with "aa" gives
  // "ba"; an empty or longer search text leaves the source as it is.
  const Case cases[] = {
      {"Hello hello", "HELLO", "x", "x x"},
      {"aaa", "aa", "b", "ba"},
      {"ab", "abc", "z", "ab"},
      {"keyname command", " ", "> <", "keyname> <command"},
      {"abc", "", "z", "abc"},
      {"xAy", "a", "Q", "xQy"},
  };
  for (const auto& c : cases) {
    Str src(c.src), dst, find(c.find), repl(c.repl);
    STRSub(*src, *dst, *find, *repl);
    EXPECT_EQ(dst.text(), c.want) << c.src;
  }
}

TEST(DravnothAreas, LineSidesOnAScreenWithYDown) {
  struct Case {
    POINT_T a, b, p;
    std::uint8_t want;
  };
  // Expected results as the cases state them: 1 for a point on the line or on its right-hand side
  // with y growing down, a single point a == b being read as a rightward line; the last case puts
  // coordinates at the int32 limits.
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, 5}, 1},
      {{0, 0}, {10, 0}, {5, -1}, 0},
      {{0, 0}, {10, 0}, {20, 0}, 1},
      {{3, 3}, {3, 3}, {3, 9}, 1},
      {{3, 3}, {3, 3}, {4, 0}, 0},
      {{0, 10}, {0, 0}, {1, 5}, 1},   // upward: right-hand side is x >= a.x
      {{0, 10}, {0, 0}, {-1, 5}, 0},
      {{10, 0}, {0, 0}, {5, -3}, 1},  // leftward: y <= a.y
      {{0, 0}, {10, 10}, {5, 5}, 1},  // diagonal, on the line
      {{0, 0}, {10, 10}, {6, 5}, 0},
      {{0, 0}, {10, 10}, {4, 5}, 1},
      {{0, 0}, {2, 10}, {1, 5}, 1},   // dx < dy: x-coordinate form
      {{0, 0}, {2, 10}, {2, 5}, 0},
      {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX - 1}, {0, 0}, 1},
  };
  for (auto c : cases) {
    EXPECT_EQ(AREALine(c.a, c.b, c.p), c.want) << c.p.x << "," << c.p.y;
  }
}

TEST(DravnothAreas, ConvexPolygonClockwiseOnScreen) {
  POINT_T square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  POINT_T reversed[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  // Wraps a C array of n points as a one-dimension descriptor whose elements are numbered 0 to
  // n-1; first and origin point at the array itself.
  auto array = [](POINT_T* v, int n) {
    ArrayDescriptor a{};
    a.first = v;
    a.origin = v;
    a.elementBytes = sizeof(POINT_T);
    a.totalBytes = static_cast<std::uint32_t>(n * sizeof(POINT_T));
    a.dimensions = 1;
    a.dim[0] = ArrayDimension{n, 0, n - 1};
    return a;
  };
  ArrayDescriptor cw = array(square, 4), ccw = array(reversed, 4), none = array(square, 0);
  POINT_T in{5, 5}, corner{10, 10}, out{11, 5};
  // The square runs clockwise on a y-down screen; a corner counts as inside, the reversed winding
  // gives 0 even for the centre, and a descriptor of no points gives 0.
  EXPECT_EQ(AREAIn(cw, in), 1);
  EXPECT_EQ(AREAIn(cw, corner), 1);
  EXPECT_EQ(AREAIn(cw, out), 0);
  EXPECT_EQ(AREAIn(ccw, in), 0);
  EXPECT_EQ(AREAIn(none, in), 0);
}

}  // namespace
