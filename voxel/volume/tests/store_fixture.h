// A fresh store for each test, on the fake GL (or on none).
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "fake_gl.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::testing {

struct CellLess {
  bool operator()(const Vec3i& a, const Vec3i& b) const { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }
};
using Cells = std::set<Vec3i, CellLess>;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVolumeStore();
    Fake() = FakeGl{};
    InitVolumes(FakeLookup, 0);
  }
  void TearDown() override { ResetVolumeStore(); }

 public:
  // Cells of a volume whose word is not 0.
  static Cells Written(int32_t index) {
    Cells cells;
    const Volume& v = volumes[index];
    for (int32_t z = 0; z < v.sizeZ; ++z)
      for (int32_t y = 0; y < v.sizeY; ++y)
        for (int32_t x = 0; x < v.sizeX; ++x)
          if (v.voxels.Data()[v.IndexOf({x, y, z})] != 0) cells.insert({x, y, z});
    return cells;
  }
  // A RAM-only scratch volume as the target, drawing in an opaque colour.
  static int32_t Scratch(int32_t x, int32_t y, int32_t z) {
    const int32_t index = NewVolume(x, y, z, RamOnly);
    SetDrawColor(0xFF102030u);
    return index;
  }
};

}  // namespace voxel::testing

namespace voxel {
inline void PrintTo(const Vec3i& v, std::ostream* os) { *os << ToText(v); }
}  // namespace voxel
