/*
 * Tests GrowArray, an array sized by its upper bound, covering construction, index wrapping, Redim
 * against RedimPreserve, deep copies and elements with their own defaults. Words builds an array
 * from a list and Contents flattens one back into a vector, so each case compares whole contents.
 */
#include "voxel/volume/grow_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace voxel {
namespace {

std::vector<uint32_t> Contents(const GrowArray<uint32_t>& a) {
  return std::vector<uint32_t>(a.Data(), a.Data() + a.Length());
}

GrowArray<uint32_t> Words(std::initializer_list<uint32_t> values) {
  // The bound is the last valid index, so n values need bound n - 1, and an empty list gives -1.
  GrowArray<uint32_t> a(static_cast<int32_t>(values.size()) - 1);
  int32_t i = 0;
  for (uint32_t v : values) a.Set(i++, v);
  return a;
}

TEST(GrowArray, ConstructWithBound) {
  GrowArray<uint32_t> empty(-1);
  EXPECT_EQ(empty.UBound(), -1);
  EXPECT_EQ(empty.Data(), nullptr);
  GrowArray<uint32_t> negative(-5);
  EXPECT_EQ(negative.UBound(), -5);
  EXPECT_EQ(negative.Data(), nullptr);
  GrowArray<uint8_t> bytes(3);
  EXPECT_EQ(bytes.UBound(), 3);
  // A bound of 3 holds four elements, indices 0 to 3, and each starts at zero.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes.Get(i), 0);
}

TEST(GrowArray, WrappingIndexTruncatesTowardZeroThenTakesAbsoluteValue) {
  GrowArray<uint32_t> a = Words({10, 11, 12, 13, 14});
  struct Case { int32_t index; uint32_t expected; };
  // Length 5: 7 % 5 = 2 gives 12; -7 % 5 = -2, absolute 2, gives 12; INT32_MIN % 5 = -3 gives 13;
  // INT32_MAX % 5 = 2 gives 12.
  for (Case c : {Case{0, 10}, {4, 14}, {5, 10}, {7, 12}, {-1, 11}, {-5, 10}, {-7, 12}, {12, 12},
                 {INT32_MIN, 13}, {INT32_MAX, 12}}) {
    EXPECT_EQ(a.Get(c.index), c.expected) << c.index;
    EXPECT_EQ(a.At(c.index), c.expected) << c.index;
  }
  a.Set(12, 99);
  // -1 wraps to index 1 and 12 wraps to index 2.
  a.Set(-1, 77);
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{10, 77, 99, 13, 14}));
}

TEST(GrowArray, RedimDropsContentsWhileRedimPreserveKeepsThePrefix) {
  GrowArray<uint32_t> a(99);
  for (int32_t i = 0; i <= 99; ++i) a.Set(i, i + 1);
  // Redim zeroes every element, even those below the new bound.
  a.Redim(3);
  EXPECT_EQ(Contents(a), (std::vector<uint32_t>{0, 0, 0, 0}));

  GrowArray<uint32_t> b = Words({1, 2, 3});
  b.RedimPreserve(9);
  EXPECT_EQ(Contents(b), (std::vector<uint32_t>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
  b.RedimPreserve(1);
  EXPECT_EQ(Contents(b), (std::vector<uint32_t>{1, 2}));
  // Shrinking to -1 frees the storage, so the array matches a freshly built empty one.
  b.RedimPreserve(-1);
  EXPECT_EQ(b.UBound(), -1);
  EXPECT_EQ(b.Data(), nullptr);

  GrowArray<uint32_t> c(-5);
  // A negative bound counts as empty, so growing from -5 to 1 gives two zeros.
  c.RedimPreserve(1);
  EXPECT_EQ(Contents(c), (std::vector<uint32_t>{0, 0}));
}

TEST(GrowArray, CopiesAreDeepAndSelfAssignmentIsHarmless) {
  GrowArray<uint32_t> a = Words({1, 2, 3});
  GrowArray<uint32_t> copy(a);
  copy.Set(0, 9);
  EXPECT_EQ(a.Get(0), 1u);

  GrowArray<uint32_t> target = Words({5});
  target = a;
  EXPECT_EQ(Contents(target), (std::vector<uint32_t>{1, 2, 3}));
  const GrowArray<uint32_t>& same = target;
  // Self-assignment goes through a const reference and must leave the contents intact.
  target = same;
  EXPECT_EQ(Contents(target), (std::vector<uint32_t>{1, 2, 3}));

  GrowArray<uint32_t> empty;
  target = empty;
  EXPECT_EQ(target.UBound(), -1);
  GrowArray<uint32_t> fromEmpty(empty);
  EXPECT_EQ(fromEmpty.UBound(), -1);
  EXPECT_EQ(fromEmpty.Data(), nullptr);

  // Erasing an array that is already empty keeps its bound at -1.
  target.Erase();
  EXPECT_EQ(target.UBound(), -1);
}

struct Record {
  int value = 42;
  std::vector<int> list{1, 2};
};

TEST(GrowArray, RecordsAreDefaultConstructedAndCopiedWhole) {
  GrowArray<Record> a(1);
  a.At(0).value = 7;
  a.At(1).list.push_back(3);
  // Growing keeps both edited records whole, including the pushed list element. The new record
  // gets the member defaults 42 and {1, 2}.
  a.RedimPreserve(2);
  EXPECT_EQ(a.Get(0).value, 7);
  EXPECT_EQ(a.Get(1).list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.Get(2).value, 42);
  EXPECT_EQ(a.Get(2).list, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace voxel
