/*
 * Tests the drawing calls on the target volume. Lines are compared with a reference built straight
 * from their rounding rule, including clipping, reversal and int32-extreme end points. Filled
 * triangles are checked on worked cases and under every vertex order. Box copies go through every
 * axis map and mirror set against a reference walk. Axis-map rotation, box outlines and lattices
 * are also covered. Drawn cells come either from the fake GL's texel uploads, which keep their
 * order, or from StoreTest's Written cell sets. Upload counters check how often each call uploads.
 */
#include <algorithm>
#include <random>
#include <vector>

#include "store_fixture.h"
#include "voxel/volume/drawing.h"

namespace voxel {
namespace {

using testing::Cells;
using testing::Fake;
using testing::StoreTest;

class Lines : public StoreTest {};

// Every point of the unclipped line, straight from its definition.
std::vector<Vec3i> LinePoints(Vec3i a, Vec3i b) {
  // Uses the same rule as the drawing code: n steps along the longest axis, each coordinate
  // rounded half up. The negative branch floors by negating the numerator and rounding the
  // quotient up.
  const int64_t n = std::max({std::abs(int64_t{a.x} - b.x), std::abs(int64_t{a.y} - b.y), std::abs(int64_t{a.z} - b.z)});
  if (n == 0) return {b};
  auto at = [&](int64_t av, int64_t bv, int64_t k) {
    const int64_t num = av * (2 * n - 2 * k) + bv * 2 * k + n, den = 2 * n;
    return int32_t(num >= 0 ? num / den : -((-num + den - 1) / den));
  };
  std::vector<Vec3i> out;
  for (int64_t k = 0; k <= n; ++k) out.push_back({at(a.x, b.x, k), at(a.y, b.y, k), at(a.z, b.z, k)});
  return out;
}

// The cells a line writes, in order, seen through the texel uploads of an
// unlocked volume with a texture.
std::vector<Vec3i> Drawn(Vec3i a, Vec3i b) {
  // Counts are reset so that texelOrder holds only this line's uploads.
  Fake().ResetCounts();
  DrawLine3D(a, b);
  return Fake().texelOrder;
}

TEST_F(Lines, WorkedLines) {
  ResizeMainVolume(8, 8, 8, 0);
  SetDrawColor(0xFFFFFFFFu);
  using P = std::vector<Vec3i>;
  // x from -4 to 11: the first drawn step is 4 and the last is 11, covering x = 0 to 7.
  EXPECT_EQ(Drawn({-4, 0, 0}, {11, 0, 0}), (P{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}}));
  // Here n = 13. Clipping x alone starts at step 3, cell (0, -1, 0). Clipping y moves the start to
  // step 5, cell (2, 0, 0). The far side of x ends the line at step 10, cell (7, 2, 0).
  EXPECT_EQ(Drawn({-3, -3, 0}, {10, 4, 0}), (P{{2, 0, 0}, {3, 0, 0}, {4, 1, 0}, {5, 1, 0}, {6, 2, 0}, {7, 2, 0}}));
  // At x = 2 the exact y is 0.5, which rounds up in both directions, so the reversed line gives
  // the same cells in reverse order.
  EXPECT_EQ(Drawn({0, 0, 0}, {4, 1, 0}), (P{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}}));
  EXPECT_EQ(Drawn({4, 1, 0}, {0, 0, 0}), (P{{4, 1, 0}, {3, 1, 0}, {2, 1, 0}, {1, 0, 0}, {0, 0, 0}}));
  EXPECT_EQ(Drawn({3, 3, 3}, {3, 3, 3}), (P{{3, 3, 3}}));
  // x is negative at both ends, so nothing is drawn, but the pen still moves.
  EXPECT_EQ(Drawn({-5, 2, 2}, {-1, 9, 9}), P{});
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(-5, 2, 2));
  EXPECT_EQ(CurrentContext().pen, Vec3i(-1, 9, 9));
  // A single point outside the volume draws nothing.
  EXPECT_EQ(Drawn({9, 9, 9}, {9, 9, 9}), P{});
  EXPECT_EQ(CurrentContext().pen, Vec3i(9, 9, 9));

  ResizeMainVolume(4, 4, 4, 0);
  // The same diagonal on a 4-cell cube stops after four cells.
  EXPECT_EQ(Drawn({0, 0, 0}, {7, 7, 7}), (P{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
}

TEST_F(Lines, ClippedLinesEqualTheUnclippedLineFilteredToTheVolume) {
  // Odd sizes on every axis, with end points well beyond each side, so most lines are clipped on
  // several axes.
  ResizeMainVolume(7, 5, 9, 0);
  SetDrawColor(0xFFFFFFFFu);
  const Volume& v = volumes[0];
  std::mt19937 rng(7);
  auto coord = [&](int range) { return int32_t(rng() % (2 * range + 1)) - range + 3; };
  for (int i = 0; i < 3000; ++i) {
    const Vec3i a(coord(14), coord(12), coord(16)), b(coord(14), coord(12), coord(16));
    std::vector<Vec3i> want;
    for (const Vec3i& p : LinePoints(a, b))
      if (v.Inside(p)) want.push_back(p);
    // The drawn order must equal the reference's order, not just its cells. The reversed line must
    // give the same cells backwards.
    ASSERT_EQ(Drawn(a, b), want) << ToText(a) << " - " << ToText(b);
    std::vector<Vec3i> back = Drawn(b, a);
    std::reverse(back.begin(), back.end());
    ASSERT_EQ(back, want) << "reversed " << ToText(a) << " - " << ToText(b);
  }
}

TEST_F(Lines, FarEndPointsClipWithoutOverflow) {
  ResizeMainVolume(8, 8, 8, 0);
  SetDrawColor(0xFFFFFFFFu);
  // End points far past 2^20 take the 128-bit path. Only the eight cells of row y = z = 3 inside
  // the volume are drawn.
  const std::vector<Vec3i> row = Drawn({INT32_MIN, 3, 3}, {INT32_MAX, 3, 3});
  ASSERT_EQ(row.size(), 8u);
  EXPECT_EQ(row.front(), Vec3i(0, 3, 3));
  EXPECT_EQ(row.back(), Vec3i(7, 3, 3));
  // A steep far line through the volume: the cells match the exact line.
  const Vec3i a(-2000000000, -2000000001, 4), b(2000000002, 2000000003, 4);
  std::vector<Vec3i> want;
  for (int32_t x = 0; x < 8; ++x) want.push_back({x, x, 4});
  EXPECT_EQ(Drawn(a, b), want);
  // x is INT32_MIN at both ends, so the line misses on the first axis.
  EXPECT_EQ(Drawn({INT32_MIN, INT32_MIN, INT32_MIN}, {INT32_MIN, INT32_MAX, INT32_MAX}), std::vector<Vec3i>{});
}

TEST_F(Lines, LockedOrRamOnlyTargetsUploadOnceOrNever) {
  ResizeMainVolume(8, 8, 8, 0);
  SetDrawColor(0xFFFFFFFFu);
  Fake().ResetCounts();
  // While locked, the lines write RAM only. Unlocking uploads the whole texture once, with the 16
  // cells of both lines.
  LockTarget();
  DrawLine3D({0, 0, 0}, {7, 0, 0});
  DrawLine3D({0, 1, 0}, {7, 1, 0});
  EXPECT_EQ(Fake().texelUploads + Fake().fullUploads, 0);
  UnlockTarget();
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(Written(0).size(), 16u);

  // The scratch volume takes no uploads at all, yet its 8 diagonal cells land in RAM.
  Scratch(8, 8, 8);
  Fake().ResetCounts();
  DrawLine3D({0, 0, 0}, {7, 7, 0});
  EXPECT_EQ(Fake().texelUploads + Fake().fullUploads, 0);
  EXPECT_EQ(Written(1).size(), 8u);
}

class Triangles : public StoreTest {};

Cells Triangle(int32_t volume, Vec3i a, Vec3i b, Vec3i c) {
  // Clears the whole volume under a lock, so earlier cases leave nothing behind, then returns the
  // triangle's cells.
  LockVolume(volume);
  std::fill_n(volumes[volume].voxels.Data(), volumes[volume].VoxelCount(), 0u);
  UnlockVolume(volume);
  FillTriangle3D(a, b, c);
  return StoreTest::Written(volume);
}

TEST_F(Triangles, WorkedTriangles) {
  const int32_t v = Scratch(8, 8, 8);
  Cells flat;
  // The right triangle x + y ≤ 7 on z = 2: 36 cells.
  for (int32_t x = 0; x < 8; ++x)
    for (int32_t y = 0; x + y <= 7; ++y) flat.insert({x, y, 2});
  EXPECT_EQ(Triangle(v, {0, 0, 2}, {7, 0, 2}, {0, 7, 2}), flat);
  // The pen ends at the third vertex and previousPen at the second.
  EXPECT_EQ(CurrentContext().pen, Vec3i(0, 7, 2));
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(7, 0, 2));

  // Collinear vertices fill just their line, and three equal vertices fill one cell.
  EXPECT_EQ(Triangle(v, {0, 0, 0}, {2, 2, 2}, {4, 4, 4}), (Cells{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}));
  EXPECT_EQ(Triangle(v, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}), (Cells{{3, 3, 3}}));

  Cells slope;
  // Every cell with x + y ≤ 6, at height x + y: 28 cells on the sloped plane.
  for (int32_t x = 0; x <= 6; ++x)
    for (int32_t y = 0; x + y <= 6; ++y) slope.insert({x, y, x + y});
  EXPECT_EQ(Triangle(v, {0, 0, 0}, {6, 0, 6}, {0, 6, 6}), slope);

  EXPECT_EQ(Triangle(v, {2, 0, 4}, {5, 3, 4}, {6, 3, 2}),
            (Cells{{2, 0, 4}, {3, 1, 4}, {4, 2, 3}, {4, 2, 4}, {5, 2, 3}, {5, 3, 3}, {5, 3, 4}, {6, 3, 2}, {6, 3, 3}}));
  EXPECT_EQ(Triangle(v, {7, 3, 0}, {4, 2, 2}, {3, 4, 3}),
            (Cells{{3, 4, 3}, {4, 2, 2}, {4, 3, 2}, {4, 3, 3}, {4, 4, 2}, {5, 2, 1}, {5, 3, 1}, {5, 4, 2}, {6, 3, 1}, {7, 3, 0}}));

  // Two vertices lie beyond the volume in x; 38 cells are drawn, all in the plane z = 1.
  const Cells clipped = Triangle(v, {-4, 1, 1}, {11, 1, 1}, {1, 6, 1});
  EXPECT_EQ(clipped.size(), 38u);
  for (const Vec3i& p : clipped) EXPECT_EQ(p.z, 1);
}

TEST_F(Triangles, EveryVertexOrderGivesTheSameCells) {
  const int32_t v = Scratch(9, 7, 8);
  std::mt19937 rng(3);
  // Coordinates run from -4 to 11 on a 9 × 7 × 8 volume, so many triangles are partly outside.
  auto coord = [&]() { return int32_t(rng() % 16) - 4; };
  for (int i = 0; i < 300; ++i) {
    Vec3i p[3];
    for (Vec3i& q : p) q = {coord(), coord(), coord()};
    const Cells first = Triangle(v, p[0], p[1], p[2]);
    int order[3] = {0, 1, 2};
    // Starting from 0, 1, 2, next_permutation visits the five other orders.
    while (std::next_permutation(order, order + 3)) {
      ASSERT_EQ(Triangle(v, p[order[0]], p[order[1]], p[order[2]]), first)
          << ToText(p[0]) << ToText(p[1]) << ToText(p[2]) << " order " << order[0] << order[1] << order[2];
    }
    // Its edges are all there: the fill never leaves a vertex out.
    for (const Vec3i& q : p)
      if (volumes[v].Inside(q)) {
        EXPECT_TRUE(first.count(q));
      }
  }
}

TEST_F(Triangles, OneLockPerCallAndFarVerticesAreSafe) {
  ResizeMainVolume(8, 8, 8, 0);
  SetDrawColor(0xFFFFFFFFu);
  Fake().ResetCounts();
  // Filling locks the volume once: one full upload, no texel uploads, and the lock count back to
  // 0.
  FillTriangle3D({0, 0, 0}, {7, 0, 0}, {0, 7, 7});
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(Fake().texelUploads, 0);
  EXPECT_EQ(volumes[0].lockCount, 0);

  const int32_t v = Scratch(8, 8, 8);
  // Vertices at the int32 extremes draw nothing, and neither does a small triangle a million cells
  // away.
  EXPECT_TRUE(Triangle(v, {INT32_MIN, 0, 0}, {INT32_MAX, 0, 0}, {0, INT32_MAX, 5}).empty());
  EXPECT_TRUE(Triangle(v, {-1000000, -1000000, 0}, {-1000000, -999990, 0}, {-999990, -1000000, 3}).empty());
  // The pen still moves to the last vertex.
  EXPECT_EQ(CurrentContext().pen, Vec3i(-999990, -1000000, 3));
  // Far outside but within reach: only the inside part, as for a near one.
  const Cells big = Triangle(v, {-30000, 2, 2}, {30000, 2, 2}, {0, 30000, 2});
  // Rows y = 2 to 7 at z = 2 cover the full 8-cell width: 48 cells.
  EXPECT_EQ(big.size(), 8u * 6u);  // rows y = 2 .. 7 fill the whole width
}

TEST_F(Triangles, PenEntryPoints) {
  Scratch(8, 8, 8);
  PutVoxel({0, 0, 1});
  PutVoxel({4, 0, 1});
  // After the two PutVoxel calls the pen is (4, 0, 1) and previousPen is (0, 0, 1). The triangle
  // is filled from those two and p; then p becomes the pen and previousPen stays (0, 0, 1).
  TriangleFromPen({0, 4, 1});  // (pen, previousPen, p)
  EXPECT_EQ(CurrentContext().pen, Vec3i(0, 4, 1));
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(0, 0, 1));
  // A strip step shifts the pen: the old pen becomes previousPen and the new point becomes the
  // pen.
  TriangleStripFromPen({5, 5, 1});
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(0, 4, 1));
  EXPECT_EQ(CurrentContext().pen, Vec3i(5, 5, 1));
  // The two points become previousPen and pen, and the first of them is drawn.
  TriangleFromPenTo({1, 1, 1}, {2, 2, 1});
  EXPECT_EQ(CurrentContext().previousPen, Vec3i(1, 1, 1));
  EXPECT_EQ(CurrentContext().pen, Vec3i(2, 2, 1));
  EXPECT_TRUE(Written(1).count({1, 1, 1}));
}

class BoxCopies : public StoreTest {
 protected:
  // A source volume whose every cell holds a word naming its position.
  int32_t Source(int32_t x, int32_t y, int32_t z) {
    // Each word is the cell's x-fastest linear index plus 1, so 0 never occurs and CellOf can turn
    // any copied word back into its source cell.
    const int32_t s = NewVolume(x, y, z, RamOnly);
    LockTarget();
    uint32_t* w = TargetVoxelData();
    for (int32_t k = 0; k < x * y * z; ++k) w[k] = uint32_t(k + 1);
    UnlockTarget();
    return s;
  }
  // Inverse of Source's numbering: word − 1 is split into x, y and z, with x fastest.
  static Vec3i CellOf(int32_t volume, uint32_t word) {
    const Volume& v = volumes[volume];
    const int32_t k = int32_t(word) - 1;
    return {k % v.sizeX, k / v.sizeX % v.sizeY, k / v.sizeX / v.sizeY};
  }
  static uint32_t At(int32_t volume, Vec3i p) { return volumes[volume].voxels.Data()[volumes[volume].IndexOf(p)]; }
};

TEST_F(BoxCopies, StraightCopyIsClippedToTheTarget) {
  const int32_t src = Source(4, 4, 4);
  const int32_t dst = NewVolume(2, 3, 5, TextureAndRam);
  SetSourceVolume(src);
  Fake().ResetCounts();
  // A 4-cell cube copied onto a 2 × 3 × 5 target. Only x < 2 and y < 3 are written, layer z = 4
  // stays 0 because the source has four layers, and the call makes one full upload.
  CopyBox({0, 0, 0}, {0, 0, 0}, {4, 4, 4});
  EXPECT_EQ(Fake().fullUploads, 1);
  for (int32_t z = 0; z < 5; ++z)
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 2; ++x) {
        if (z < 4) {
          EXPECT_EQ(CellOf(src, At(dst, {x, y, z})), Vec3i(x, y, z));
        } else {
          EXPECT_EQ(At(dst, {x, y, z}), 0u);
        }
      }
  // Colour changes forget the source.
  SetDrawColor(0xFFFFFFFFu);
  Fake().ResetCounts();
  // After SetDrawColor the source is gone, so the copy does nothing, not even an upload.
  CopyBox({0, 0, 0}, {0, 0, 0}, {4, 4, 4});
  EXPECT_EQ(Fake().fullUploads, 0);
}

TEST_F(BoxCopies, WorkedCopies) {
  int32_t src = Source(3, 2, 1);
  int32_t dst = NewVolume(2, 3, 1, RamOnly);
  SetSourceVolume(src);
  ResetAxisMap();
  // A quarter turn about z: source (x, y) of the 3 × 2 box lands at target (1 − y, x) of the 2 × 3
  // one.
  RotateAxisMap(3, 1);
  CopyBox({0, 0, 0}, {0, 0, 0}, {3, 2, 1});
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(CellOf(src, At(dst, {1 - y, x, 0})), Vec3i(x, y, 0));

  ResetAxisMap();
  src = Source(4, 1, 1);
  dst = NewVolume(4, 1, 1, RamOnly);
  SetSourceVolume(src);
  // A negative extent counts back from the corners: -2 at x = 3 covers cells 2 and 3, and cell 1
  // stays 0.
  CopyBox({3, 0, 0}, {3, 0, 0}, {-2, 1, 1});
  EXPECT_EQ(At(dst, {1, 0, 0}), 0u);
  EXPECT_EQ(CellOf(src, At(dst, {2, 0, 0})), Vec3i(2, 0, 0));
  EXPECT_EQ(CellOf(src, At(dst, {3, 0, 0})), Vec3i(3, 0, 0));

  dst = NewVolume(5, 1, 1, RamOnly);
  SetSourceVolume(src);
  // Mirroring axis 1 (x) reverses the source run: targets 1, 2 and 3 receive sources 2, 1 and 0,
  // and the cells on either side stay 0.
  ToggleAxisMirror(1);
  CopyBox({1, 0, 0}, {0, 0, 0}, {3, 1, 1});
  EXPECT_EQ(CellOf(src, At(dst, {1, 0, 0})), Vec3i(2, 0, 0));
  EXPECT_EQ(CellOf(src, At(dst, {2, 0, 0})), Vec3i(1, 0, 0));
  EXPECT_EQ(CellOf(src, At(dst, {3, 0, 0})), Vec3i(0, 0, 0));
  EXPECT_EQ(At(dst, {0, 0, 0}) + At(dst, {4, 0, 0}), 0u);
}

TEST_F(BoxCopies, NegativeCornersKeepTheCellCorrespondence) {
  const int32_t src = Source(4, 1, 1);
  const int32_t dst = NewVolume(4, 1, 1, RamOnly);
  SetSourceVolume(src);
  ResetAxisMap();
  // Source x = -1 .. 1 onto target x = 0 .. 2: source 0 and 1 land on target 1 and 2.
  CopyBox({0, 0, 0}, {-1, 0, 0}, {3, 1, 1});
  EXPECT_EQ(At(dst, {0, 0, 0}), 0u);
  EXPECT_EQ(CellOf(src, At(dst, {1, 0, 0})), Vec3i(0, 0, 0));
  EXPECT_EQ(CellOf(src, At(dst, {2, 0, 0})), Vec3i(1, 0, 0));
}

TEST_F(BoxCopies, EveryAxisMapAndFlipMatchesTheCellMapping) {
  const Vec3i srcSize(4, 3, 5), dstSize(5, 6, 4);
  const int32_t src = Source(srcSize.x, srcSize.y, srcSize.z);
  const int32_t dst = NewVolume(dstSize, RamOnly);
  std::mt19937 rng(11);
  auto get = [](const Vec3i& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; };
  int maps[3] = {0, 1, 2};
  do {
    for (int flips = 0; flips < 8; ++flips) {
      for (int trial = 0; trial < 6; ++trial) {
        // Corners from -3 to 5 and extents from -5 to 5 on volumes of different sizes, for all 6
        // axis maps and 8 mirror sets.
        const Vec3i P(int32_t(rng() % 9) - 3, int32_t(rng() % 9) - 3, int32_t(rng() % 9) - 3);
        const Vec3i Q(int32_t(rng() % 9) - 3, int32_t(rng() % 9) - 3, int32_t(rng() % 9) - 3);
        const Vec3i E(int32_t(rng() % 11) - 5, int32_t(rng() % 11) - 5, int32_t(rng() % 11) - 5);
        SetTargetVolume(dst);
        ClearTargetVolume();
        SetSourceVolume(src);
        for (int j = 0; j < 3; ++j) CurrentContext().axisMap[j] = uint8_t(maps[j]);
        CurrentContext().flipFlags = uint8_t(flips);
        CopyBox(P, Q, E);

        // The reference: walk the uncut box and keep pairs inside both volumes.
        int32_t p0[3] = {P.x, P.y, P.z}, q0[3] = {Q.x, Q.y, Q.z}, e[3] = {E.x, E.y, E.z};
        int inv[3];
        // inv gives the target axis that reads each source axis.
        for (int j = 0; j < 3; ++j) inv[maps[j]] = j;
        // Extents are per source axis. A negative one moves both the source start and the start of
        // the target axis mapped to it back by |e| − 1, and is then made positive.
        for (int k = 0; k < 3; ++k)
          if (e[k] < 0) {
            q0[k] += e[k] + 1;
            p0[inv[k]] += e[k] + 1;
            e[k] = -e[k];
          }
        std::vector<uint32_t> want(size_t(dstSize.x) * dstSize.y * dstSize.z, 0);
        int32_t i[3];
        for (i[2] = 0; i[2] < e[maps[2]]; ++i[2])
          for (i[1] = 0; i[1] < e[maps[1]]; ++i[1])
            for (i[0] = 0; i[0] < e[maps[0]]; ++i[0]) {
              int32_t t[3], s[3];
              bool inside = true;
              for (int j = 0; j < 3; ++j) {
                const int m = maps[j];
                t[j] = p0[j] + i[j];
                // Target axis j reads source axis maps[j]; flip bit j walks that source axis from
                // its far end.
                s[m] = (flips >> j & 1) ? q0[m] + e[m] - 1 - i[j] : q0[m] + i[j];
                inside = inside && t[j] >= 0 && t[j] < get(dstSize, j) && s[m] >= 0 && s[m] < get(srcSize, m);
              }
              // Only pairs inside both volumes are copied. The expected word is the source index +
              // 1, stored at the x-fastest target index.
              if (inside) want[(size_t(dstSize.y) * t[2] + t[1]) * dstSize.x + t[0]] = (uint32_t(srcSize.y) * s[2] + s[1]) * srcSize.x + s[0] + 1;
            }
        const std::vector<uint32_t> got(volumes[dst].voxels.Data(), volumes[dst].voxels.Data() + want.size());
        ASSERT_EQ(got, want) << "map " << maps[0] << maps[1] << maps[2] << " flips " << flips << " P " << ToText(P)
                             << " Q " << ToText(Q) << " E " << ToText(E);
      }
    }
  } while (std::next_permutation(maps, maps + 3));
}

TEST_F(BoxCopies, RotateAxisMap) {
  auto state = []() {
    const DrawContext& c = CurrentContext();
    // The three axis-map entries as digits, followed by flipFlags; for example 1021 is map 1, 0, 2
    // with flip bit 0 set.
    return c.axisMap[0] * 1000 + c.axisMap[1] * 100 + c.axisMap[2] * 10 + c.flipFlags;
  };
  struct Case { std::vector<std::pair<int, int>> turns; int want; };
  // A quarter turn about z swaps entries 0 and 1 and mirrors the new entry 0 (1021); turning the
  // other way mirrors entry 1 instead (1022). Four quarter turns, or axis 0, leave the identity
  // 120. Two quarter turns about z set flip bits 0 and 1 (123).
  for (const Case& c : {Case{{{1, 1}}, 212}, Case{{{2, 1}}, 2104}, Case{{{3, 1}}, 1021}, Case{{{3, -1}}, 1022},
                        Case{{{3, 4}}, 120}, Case{{{0, 3}}, 120}, Case{{{3, 1}, {1, 1}}, 1203},
                        Case{{{3, 1}, {3, 1}}, 123}, Case{{{1, 2}, {1, 2}}, 120}}) {
    ResetAxisMap();
    for (auto [axis, q] : c.turns) RotateAxisMap(axis, q);
    EXPECT_EQ(state(), c.want);
  }
  ResetAxisMap();
  ToggleAxisMirror(3);
  // Axis 4 is out of range, so only axis 3's bit, value 4, is set.
  ToggleAxisMirror(4);
  EXPECT_EQ(CurrentContext().flipFlags, 4);
  RotateAxisMap(3, 2);  // the mirror bit travels with its entry
  EXPECT_EQ(state(), 120 + 4 + 3);
}

class BoxDrawing : public StoreTest {};

TEST_F(BoxDrawing, OutlinesAndLattices) {
  const int32_t v = Scratch(40, 10, 10);
  // The corners are given in reverse order. The outline is the edges of the 4-cell cube: 8 corners
  // plus 2 inner cells on each of 12 edges, 32 cells, each on at least two faces.
  DrawBoxOutline({3, 3, 3}, {0, 0, 0});
  Cells outline = Written(v);
  EXPECT_EQ(outline.size(), 32u);
  for (const Vec3i& p : outline) {
    const int onEdge = (p.x == 0 || p.x == 3) + (p.y == 0 || p.y == 3) + (p.z == 0 || p.z == 3);
    EXPECT_GE(onEdge, 2);
  }
  ClearTargetVolume();
  DrawBoxOutline({1, 1, 1}, {2, 2, 2});
  // A 2-cell cube is all edge: 8 cells.
  EXPECT_EQ(Written(v).size(), 8u);

  ClearTargetVolume();
  // Step 1 over a 4-cell cube reaches every cell, 64 in all. With colour 0 the same call writes
  // zeros and leaves no cell set.
  DrawBoxLattice({34, 2, 0}, {37, 5, 3}, 1);
  EXPECT_EQ(Written(v).size(), 64u);
  SetDrawColor(0);
  DrawBoxLattice({34, 2, 0}, {37, 5, 3}, 1);
  EXPECT_TRUE(Written(v).empty());

  SetDrawColor(0xFFFFFFFFu);
  // A plane one cell thick: lines at y = 0, 4, 8 and at z = 0, 4, 8 form a grid.
  DrawBoxLattice({0, 0, 0}, {0, 8, 8}, 4);
  Cells grid;
  for (int32_t a = 0; a <= 8; ++a)
    for (int32_t line : {0, 4, 8}) {
      grid.insert({0, line, a});
      grid.insert({0, a, line});
    }
  EXPECT_EQ(Written(v), grid);
  ClearTargetVolume();
  // A single-cell box with a step larger than the box draws that one cell.
  DrawBoxLattice({5, 5, 5}, {5, 5, 5}, 3);
  EXPECT_EQ(Written(v), (Cells{{5, 5, 5}}));
  ClearTargetVolume();
  // a beyond b for a positive step: the groups looping over x draw nothing,
  // the one line along x still runs from a to b.
  DrawBoxLattice({4, 0, 0}, {0, 0, 0}, 1);
  EXPECT_EQ(Written(v), (Cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
  ClearTargetVolume();
  // A negative step gives the same single line.
  DrawBoxLattice({4, 0, 0}, {0, 0, 0}, -2);
  EXPECT_EQ(Written(v), (Cells{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST_F(BoxDrawing, OneUploadPerCall) {
  ResizeMainVolume(8, 8, 8, 0);
  SetDrawColor(0xFFFFFFFFu);
  Fake().ResetCounts();
  // The whole lattice call costs one full upload and no texel uploads.
  DrawBoxLattice({0, 0, 0}, {7, 7, 7}, 2);
  EXPECT_EQ(Fake().fullUploads, 1);
  EXPECT_EQ(Fake().texelUploads, 0);
}

}  // namespace
}  // namespace voxel
