#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "voxel/volume/draw_context.h"
#include "voxel/volume/drawing.h"
#include "voxel/volume/volume_store.h"

namespace voxel {
namespace {

using V3 = std::array<int64_t, 3>;

int64_t FloorDivide(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

struct Span {
  int64_t lowT = INT32_MIN, highT = INT32_MAX, lowD = 0, highD = 0;
};

// One triangle fill: the vertices (reordered per pass), the plane and the target.
struct Fill {
  V3 a, b, c, n;
  int D = 0;
  int S = 0, T = 0;
  bool below = false;
  Volume* v = nullptr;
  int64_t size[3] = {};
  uint32_t color = 0;
  std::vector<Span> spans;

  void Write(const V3& p) const {
    for (int i = 0; i < 3; ++i)
      if (p[i] < 0 || p[i] >= size[i]) return;
    v->voxels.Data()[(size[1] * p[2] + p[1]) * size[0] + p[0]] = color;
  }

  // D of the plane cell at row coordinate s and column coordinate t, halves up;
  // measured from vertex a so that the products stay small.
  int64_t Height(int64_t s, int64_t t) const {
    return a[D] + FloorDivide(2 * (n[S] * (a[S] - s) + n[T] * (a[T] - t)) + n[D], 2 * n[D]);
  }

  V3 Cell(int64_t s, int64_t t, int64_t h) const {
    V3 p{};
    p[S] = s;
    p[T] = t;
    p[D] = h;
    return p;
  }

  // The points of the 3D line from p to q, each shaping the span table and
  // written where it lies inside the volume.
  void Walk(const V3& p, const V3& q, bool lower) {
    int64_t N = 0;
    for (int i = 0; i < 3; ++i) N = std::max(N, std::abs(p[i] - q[i]));
    for (int64_t k = 0; k <= N; ++k) {
      V3 P = q;
      if (k < N)
        for (int i = 0; i < 3; ++i) P[i] = FloorDivide(p[i] * (2 * N - 2 * k) + q[i] * 2 * k + N, 2 * N);
      Span& row = spans[P[S] - c[S]];
      if (lower && P[T] > row.lowT) {
        row.lowT = P[T];
        row.lowD = P[D];
      } else if (!lower && P[T] < row.highT) {
        row.highT = P[T];
        row.highD = P[D];
      }
      Write(P);
    }
  }

  void FillRows(int64_t H) {
    const int64_t rowFrom = std::max<int64_t>(1, -c[S]), rowTo = std::min(H - 1, size[S] - 1 - c[S]);
    for (int64_t r = rowFrom; r <= rowTo; ++r) {
      const int64_t s = c[S] + r;
      const Span& row = spans[r];
      const int64_t L = row.lowT, U = row.highT;
      if (L + 1 < U) {
        const int64_t from = std::max<int64_t>(L + 1, 0), to = std::min<int64_t>(U - 1, size[T] - 1);
        for (int64_t t = from; t <= to; ++t) Write(Cell(s, t, Height(s, t)));
        if (std::abs(Height(s, U - 1) - row.highD) > 1) Write(Cell(s, U, Height(s, U)));
        if (std::abs(Height(s, L + 1) - row.lowD) > 1) Write(Cell(s, L, Height(s, L)));
      } else if (std::abs(row.lowD - row.highD) > 1) {
        Write(Cell(s, L + 1, FloorDivide(row.lowD + row.highD, 2)));
      }
    }
  }

  void Pass(int pass) {
    S = pass == 1 ? (D + 1) % 3 : (D + 2) % 3;
    T = pass == 1 ? (D + 2) % 3 : (D + 1) % 3;
    if (b[S] > a[S]) std::swap(a, b);
    if (c[S] > a[S]) std::swap(a, c);
    if (c[S] > b[S]) std::swap(b, c);
    const int64_t hB = std::abs(a[S] - b[S]), H = std::abs(a[S] - c[S]);
    if (H > 0) below = b[T] < FloorDivide(2 * (H - hB) * a[T] + 2 * hB * c[T] + H, 2 * H);
    spans.assign(static_cast<size_t>(H) + 1, Span{});
    Walk(a, c, !below);
    Walk(b, a, below);
    Walk(b, c, below);
    if (n[D] != 0) FillRows(H);
  }
};

V3 Wide(const Vec3i& p) { return {p.x, p.y, p.z}; }

}  // namespace

void FillTriangle3D(Vec3i a, Vec3i b, Vec3i c) {
  DrawContext& context = CurrentContext();
  context.previousPen = b;
  context.pen = c;
  const int32_t index = context.targetVolume;

  Fill f;
  f.a = Wide(a);
  f.b = Wide(b);
  f.c = Wide(c);
  f.color = context.color;
  LockVolume(index);
  f.v = &volumes[index];
  f.size[0] = f.v->sizeX;
  f.size[1] = f.v->sizeY;
  f.size[2] = f.v->sizeZ;

  // Every cell lies within the vertices' box widened by 2 (plane cells next to
  // a boundary overshoot by less than that), so a box missing the volume
  // draws nothing; an overlong one is refused rather than walked.
  bool draw = f.v->HasRam();
  for (int i = 0; i < 3; ++i) {
    const int64_t lo = std::min({f.a[i], f.b[i], f.c[i]}), hi = std::max({f.a[i], f.b[i], f.c[i]});
    if (hi + 2 < 0 || lo - 2 >= f.size[i] || hi - lo > kMaxTriangleExtent) draw = false;
  }
  if (draw) {
    const V3 e{f.a[0] - f.b[0], f.a[1] - f.b[1], f.a[2] - f.b[2]};
    const V3 g{f.a[0] - f.c[0], f.a[1] - f.c[1], f.a[2] - f.c[2]};
    f.n = {e[1] * g[2] - e[2] * g[1], e[2] * g[0] - e[0] * g[2], e[0] * g[1] - e[1] * g[0]};
    if (std::abs(f.n[1]) > std::abs(f.n[f.D])) f.D = 1;
    if (std::abs(f.n[2]) > std::abs(f.n[f.D])) f.D = 2;
    f.Pass(1);
    f.Pass(2);
  }
  UnlockVolume(index);
}

void TriangleFromPen(Vec3i p) {
  const DrawContext& c = CurrentContext();
  FillTriangle3D(c.pen, c.previousPen, p);
}

void TriangleFromPenTo(Vec3i p, Vec3i q) { FillTriangle3D(CurrentContext().pen, p, q); }

void TriangleStripFromPen(Vec3i p) {
  const DrawContext& c = CurrentContext();
  FillTriangle3D(c.previousPen, c.pen, p);
}

}  // namespace voxel
