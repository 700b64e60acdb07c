/*
 * Checks the three vector types against hand-worked cases: integer floor division set beside C++
 * truncation, integer arithmetic and text, 16.16 fixed-point products and rotation where
 * truncation toward zero shows in the last digit, and the double helpers down to the range ends of
 * WrapAngle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "voxel/volume/vec3d.h"
#include "voxel/volume/vec3i.h"

namespace voxel {
namespace {

TEST(Vec3i, FloorDivFloorsWhereTruncationWouldNot) {
  struct Case { int32_t c, d, floor, trunc; };
  // Each row holds the floored and the truncated quotient. They part only when the remainder is
  // non-zero and the signs differ: -7 / 2 truncates to -3 but floors to -4. The last rows reach
  // the ends of the int32 range.
  for (Case k : {Case{7, 2, 3, 3}, {-7, 2, -4, -3}, {6, 2, 3, 3}, {7, -2, -4, -3}, {-7, -2, 3, 3}, {-1, 2, -1, 0},
                 {-2, 2, -1, -1}, {-3, 2, -2, -1}, {5, -3, -2, -1}, {-5, -3, 1, 1}, {0, -3, 0, 0},
                 {INT32_MIN, 2, INT32_MIN / 2, INT32_MIN / 2}, {INT32_MAX, -2, -(INT32_MAX / 2) - 1, -(INT32_MAX / 2)},
                 {-1, INT32_MAX, -1, 0}}) {
    EXPECT_EQ(FloorDiv(k.c, k.d), k.floor) << k.c << " / " << k.d;
    // Pinning the built-in operator too shows, row by row, where flooring departs from it.
    EXPECT_EQ(k.c / k.d, k.trunc);
  }
  // The vector form floors each component on its own: -7 / 2 gives -4 while 7 / 2 gives 3.
  EXPECT_EQ(FloorDiv(Vec3i(7, -7, 6), 2), Vec3i(3, -4, 3));
  EXPECT_EQ(FloorDiv(Vec3i(-1, -2, -3), 2), Vec3i(-1, -1, -2));
  Vec3i v(5, -5, 0);
  // 5 / -3 is -1.67 and floors to -2; -5 / -3 is 1.67 and floors to 1.
  v.FloorDivAssign(-3);
  EXPECT_EQ(v, Vec3i(-2, 1, 0));
}

TEST(Vec3i, ArithmeticAndText) {
  EXPECT_EQ(Cross(Vec3i(1, 0, 0), Vec3i(0, 1, 0)), Vec3i(0, 0, 1));
  EXPECT_EQ(Cross(Vec3i(0, 1, 0), Vec3i(1, 0, 0)), Vec3i(0, 0, -1));
  EXPECT_EQ(Dot(Vec3i(1, 2, 3), Vec3i(4, -5, 6)), 12);
  // (2, 4, 6) + (-1, -1, -1) - (0, 0, 5) = (1, 3, 0).
  EXPECT_EQ(Vec3i(1, 2, 3) * 2 + -Vec3i(1, 1, 1) - Vec3i(0, 0, 5), Vec3i(1, 3, 0));
  EXPECT_EQ(3 * Vec3i(1, -2, 0), Vec3i(3, -6, 0));
  EXPECT_DOUBLE_EQ(Length(Vec3i(3, 4, 0)), 5.0);
  EXPECT_TRUE(Vec3i(1, 2, 3) == Vec3i(1, 2, 3));
  EXPECT_TRUE(Vec3i(1, 2, 3) != Vec3i(1, 2, 4));
  EXPECT_EQ(ToText(Vec3i(0, 0, 0)), "(0, 0, 0)");
  EXPECT_EQ(ToText(Vec3i(-12, 5, 300)), "(-12, 5, 300)");
  EXPECT_EQ(ToText(Vec3i(3, -1, 0)), "(3, -1, 0)");
}

// 65536 stands for one, so -1 times 1 is -1 / 65536 of a unit, which truncates to 0.
TEST(Vec3L, FixedPointTruncatesTowardZero) {
  EXPECT_EQ(Vec3L(-1, 0, 0) * 1, Vec3L(0, 0, 0));
  EXPECT_EQ(Vec3L(-65536, 0, 0) * 32768, Vec3L(-32768, 0, 0));
  EXPECT_EQ(Vec3L(-3, 3, 0) * 32768, Vec3L(-1, 1, 0));  // an arithmetic shift would give -2
  // Fixed-point division scales up by 65536 first: -65536 * 65536 / 196608 is -21845.33 and
  // truncates to -21845, and the z part, 1 / 3 of a raw unit, truncates to 0.
  EXPECT_EQ(Vec3L(-65536, 65536, 1) / (3 * 65536), Vec3L(-21845, 21845, 0));
  // The whole vector is divided, the quotient truncated and the result returned in fixed point: -7
  // / 2 gives -3, stored as -3 * 65536.
  EXPECT_EQ(WholeDiv(Vec3L(-7, 7, 2), 2), Vec3L(-3 * 65536, 3 * 65536, 65536));
  // 2 * 65536 * 65536 rescaled by 65536 is 131072, which is 2.0.
  EXPECT_EQ(Dot(Vec3L(65536, 65536, 0), Vec3L(65536, 65536, 0)), 131072);
  EXPECT_EQ(Cross(Vec3L(65536, 0, 0), Vec3L(0, 65536, 0)), Vec3L(0, 0, 65536));
  // Converting from Vec3i copies the raw integers without scaling them.
  EXPECT_EQ(Vec3L(Vec3i(1, -1, 0)), Vec3L(1, -1, 0));
}

TEST(Vec3L, RotateFixedAboutAxis) {
  const Vec3L zAxis(0, 0, 65536);
  Vec3L p(65536, 0, 0);
  // Cosine 0 and sine 65536 make a quarter turn about +z, which takes the x unit to -y.
  RotateFixedAboutAxis(p, Vec3L(), zAxis, 0, 65536);
  EXPECT_EQ(p, Vec3L(0, -65536, 0));

  // Identity angle, and a point on the centre, stay put.
  Vec3L q(123456, -98765, 4321);
  RotateFixedAboutAxis(q, Vec3L(7, 8, 9), Vec3L(0, 65536, 0), 65536, 0);
  EXPECT_EQ(q, Vec3L(123456, -98765, 4321));
  Vec3L c(300000, 200000, 100000);
  RotateFixedAboutAxis(c, c, zAxis, 46341, 46341);
  EXPECT_EQ(c, Vec3L(300000, 200000, 100000));

  // A half turn about the x axis through the centre of voxel (1, 1, 1).
  const Vec3L centre(98304, 98304, 98304);
  Vec3L r(98304 + 65536, 98304 + 65536, 98304);
  // Cosine -1 makes a half turn. Relative to the centre, (1, 1, 0) becomes (1, -1, 0), and the x
  // part on the axis stays put.
  RotateFixedAboutAxis(r, centre, Vec3L(65536, 0, 0), -65536, 0);
  EXPECT_EQ(r, Vec3L(98304 + 65536, 98304 - 65536, 98304));

  // A 45-degree step with rounded cosine and sine: the truncation shows in the last digit.
  Vec3L s(65536, 0, 0);
  RotateFixedAboutAxis(s, Vec3L(), zAxis, 46341, 46341);
  EXPECT_EQ(s, Vec3L(46341, -46341, 0));
  // -3 * 46341 / 65536 truncates to -2 (floor would give -3).
  Vec3L t(-65536, -3, 0);
  RotateFixedAboutAxis(t, Vec3L(), zAxis, 46341, 46341);
  // Each product with -3 adds -2, so x becomes -46341 - 2 and y becomes 46341 - 2.
  EXPECT_EQ(t, Vec3L(-46343, 46339, 0));
}

TEST(Vec3d, CrossOrderLengthAndText) {
  EXPECT_EQ(Cross(Vec3d(1, 0, 0), Vec3d(0, 1, 0)), Vec3d(0, 0, 1));
  EXPECT_EQ(Cross(Vec3d(0, 0, -1), Vec3d(0, 1, 0)), Vec3d(1, 0, 0));
  EXPECT_DOUBLE_EQ(Length(Vec3d(3, 4, 0)), 5.0);
  EXPECT_DOUBLE_EQ(Dot(Vec3d(1, 2, 3), Vec3d(4, 5, 6)), 32.0);
  EXPECT_EQ(Floor(Vec3d(-0.5, 1.5, -2)), Vec3d(-1, 1, -2));
  EXPECT_EQ(2.0 * Vec3d(1, 2, 3) - Vec3d(1, 1, 1) / 2.0, Vec3d(1.5, 3.5, 5.5));
  Vec3d v(1, -1, 0);
  // IEEE division by zero gives infinity for a non-zero part and NaN for 0 / 0.
  v /= 0.0;
  EXPECT_TRUE(std::isinf(v.x) && std::isinf(v.y) && std::isnan(v.z));
  EXPECT_EQ(ToText(Vec3d(1, -0.5, 0.1)), "(1, -0.5, 0.1)");
  // %.16g switches to an exponent for 1e20 and drops trailing zeros.
  EXPECT_EQ(ToText(Vec3d(1e20, 3.14159265358979, 0)), "(1e+20, 3.14159265358979, 0)");
}

TEST(Vec3d, FloorModAndWrapAngle) {
  EXPECT_DOUBLE_EQ(FloorMod(-1, kTwoPi), kTwoPi - 1);
  EXPECT_DOUBLE_EQ(FloorMod(7, 3), 1);
  // 7 - (-3) * floor(-2.33) = 7 - 9 = -2.
  EXPECT_DOUBLE_EQ(FloorMod(7, -3), -2);
  EXPECT_DOUBLE_EQ(FloorMod(-7, 3), 2);

  struct Case { double in, out; };
  for (Case c : {Case{0, 0}, {kTwoPi, 0}, {1.5 * kPi, -0.5 * kPi}, {-0.5 * kPi, -0.5 * kPi}, {0.5 * kPi, 0.5 * kPi},
                 {5 * kPi + 0.25, -kPi + 0.25}, {-3 * kPi - 0.25, kPi - 0.25}}) {
    const double w = WrapAngle(c.in);
    // The tolerance allows for WrapAngle returning a single-precision value.
    EXPECT_NEAR(w, c.out, 1e-5) << c.in;
    EXPECT_GE(w, -kPi) << c.in;
    EXPECT_LT(w, kPi) << c.in;
  }
  // Only the sign is used by the camera: it must not flip near the ends.
  EXPECT_GT(WrapAngle(kPi - 0.01), 0);
  // Just past pi, the angle wraps to about -pi + 0.01.
  EXPECT_LT(WrapAngle(kPi + 0.01), 0);
  EXPECT_LT(WrapAngle(-0.01), 0);
}

}  // namespace
}  // namespace voxel
