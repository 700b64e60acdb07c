/*
 * Tests the aligned allocator and the picture layouts of targets 1 to 3. Target 2 puts a five-word
 * header (7, 4, width, height, pitch) in 32 bytes before top-down rows. Target 3 keeps width and
 * height just before the returned pointer and stores rows bottom-up. Target 1 opens with two
 * 16-bit halves. Pictures too large for their bytes to be counted safely are refused.
 */
#include "voxel/png/png_target.h"

#include <gtest/gtest.h>

#include <cstring>

namespace voxel {
namespace {

// memcpy avoids an unaligned load, and a negative offset reaches words stored before the picture
// pointer.
int32_t WordAt(const void* p, int64_t offset) {
  int32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + offset, 4);
  return v;
}

TEST(PngTarget, AlignedAllocIsZeroedAndAligned) {
  EXPECT_EQ(AlignedAlloc(0), nullptr);
  EXPECT_EQ(AlignedAlloc(-4), nullptr);
  for (int64_t size : {1, 15, 16, 17, 1000}) {
    auto* p = static_cast<uint8_t*>(AlignedAlloc(size));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    // Every requested byte must come back zero, not just the first.
    for (int64_t i = 0; i < size; ++i) ASSERT_EQ(p[i], 0);
    // The 20 bytes before the result are ours to use.
    std::memset(p - 20, 0x5A, 16);
    AlignedFree(p);
  }
  AlignedFree(nullptr);
}

TEST(PngTarget, TheThreeLayouts) {
  const PngTarget& t2 = *PngTargetByNumber(2);
  void* p = nullptr;
  int32_t bits = 0;
  ASSERT_EQ(t2.CreatePicture(&p, 5, 3, &bits, 2, 8), 0);
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(WordAt(p, 0), 7);
  EXPECT_EQ(WordAt(p, 4), 4);
  EXPECT_EQ(WordAt(p, 8), 5);
  EXPECT_EQ(WordAt(p, 12), 3);
  // Pitch 32: five 4-byte pixels, 20 bytes, padded to 32.
  EXPECT_EQ(WordAt(p, 16), 32);
  uint8_t* row = nullptr;
  ASSERT_EQ(t2.PictureRowPointer(p, &row, 2), 0);
  // Row 2 starts after the 32-byte header and two 32-byte pitches, at byte 96.
  EXPECT_EQ(row, static_cast<uint8_t*>(p) + 32 + 2 * 32);
  EXPECT_EQ(t2.PictureRowPointer(p, &row, 3), -1);
  EXPECT_EQ(t2.PictureRowPointer(p, &row, -1), -1);
  // An existing picture stays.
  void* same = p;
  // A non-null picture is kept as is, even when other sizes are asked for.
  EXPECT_EQ(t2.CreatePicture(&p, 9, 9, &bits, 6, 8), 0);
  EXPECT_EQ(p, same);
  t2.DestroyPicture(p);

  p = nullptr;
  bits = 0;
  EXPECT_EQ(t2.CreatePicture(&p, 5, 3, &bits, 0, 8), 0);
  int32_t format = -1;
  EXPECT_EQ(t2.PictureRowFormat(p, &format), 0);
  EXPECT_EQ(format, RowFormat8);
  t2.DestroyPicture(p);
  p = nullptr;
  bits = 0;
  // A fifth argument of 1 fails with -1 and leaves the pointer null.
  EXPECT_EQ(t2.CreatePicture(&p, 5, 3, &bits, 1, 8), -1);
  EXPECT_EQ(p, nullptr);
  bits = 24;
  ASSERT_EQ(t2.CreatePicture(&p, 5, 3, &bits, 2, 8), 0);
  EXPECT_EQ(t2.PictureRowFormat(p, &format), -1);
  t2.DestroyPicture(p);

  const PngTarget& t3 = *PngTargetByNumber(3);
  p = nullptr;
  ASSERT_EQ(t3.CreatePicture(&p, 4, 2, &bits, 0, 1), 0);
  // Width lies 8 bytes before the pointer and height 12 bytes before.
  EXPECT_EQ(WordAt(p, -8), 4);
  EXPECT_EQ(WordAt(p, -12), 2);
  ASSERT_EQ(t3.PictureRowPointer(p, &row, 0), 0);
  // With two rows of 16 bytes, row 0 is at +16 and row 1 at the pointer.
  EXPECT_EQ(row, static_cast<uint8_t*>(p) + 16);  // the top row lies last
  ASSERT_EQ(t3.PictureRowPointer(p, &row, 1), 0);
  EXPECT_EQ(row, static_cast<uint8_t*>(p));
  t3.DestroyPicture(p);

  const PngTarget& t1 = *PngTargetByNumber(1);
  p = nullptr;
  bits = 32;
  ASSERT_EQ(t1.CreatePicture(&p, 6, 3, &bits, 6, 8), 0);
  uint16_t halves[2];
  std::memcpy(halves, p, 4);
  // 6 * 8 + 4 = 52. Rows then follow at 4 + r * 24, unpadded.
  EXPECT_EQ(halves[0], 6 * 8 + 4);
  EXPECT_EQ(halves[1], 3);
  int32_t w = 0, h = 0;
  t1.PictureWidth(p, &w);
  t1.PictureHeight(p, &h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 3);
  ASSERT_EQ(t1.PictureRowPointer(p, &row, 2), 0);
  EXPECT_EQ(row, static_cast<uint8_t*>(p) + 4 + 2 * 24);
  t1.DestroyPicture(p);

  EXPECT_EQ(PngTargetByNumber(0), nullptr);
  EXPECT_EQ(PngTargetByNumber(4), nullptr);
}

TEST(PngTarget, PicturesBeyondTheSizeLimitAreRefusedWithoutOverflow) {
  struct Case {
    int32_t target, width, height;
  } cases[] = {
      {2, INT32_MAX, INT32_MAX}, {3, INT32_MAX, INT32_MAX}, {2, 1 << 20, 1 << 12}, {3, 1 << 16, 1 << 13},
  };
  // INT32_MAX squared times 4 would overflow even 64 bits, yet each case must fail cleanly with a
  // null pointer.
  for (const Case& c : cases) {
    const PngTarget& t = *PngTargetByNumber(c.target);
    void* p = nullptr;
    int32_t bits = 32;
    EXPECT_EQ(t.CreatePicture(&p, c.width, c.height, &bits, 6, 8), -1) << c.target << ": " << c.width << "x" << c.height;
    EXPECT_EQ(p, nullptr);
  }
}

}  // namespace
}  // namespace voxel
