// The guide grid: three lattice planes, one across each axis in one voxel
// layer, that act as a floor for picking in empty space; three arrows that
// move them and three corners that change the proposed document size, which
// Enter applies.
#pragma once

#include <cstdint>

#include "voxel/volume/vec3i.h"
#include "voxel/volume/volume_instance.h"

namespace voxel::editor {

struct GuideGrid {
  Vec3i planeLayer{-1, -1, -1};  // each plane's layer, kept within -3 .. gridSize + 2
  Vec3i gridSize;                // the proposed document size
  int32_t arrowVolume = 0, cornerVolume = 0;
  int32_t planeVolumeX = 0, planeVolumeY = 0, planeVolumeZ = 0;
  // 0 to 2: arrows moving the planes across z, y, x; 3 to 5: corners in
  // those planes changing the two other sides of the size.
  VolumeInstance handles[6];
  int32_t hoverPart = -1;
  int32_t hoverUnconfirmed = -1;
  int32_t anchorAxis = 0;               // 1 x, 2 y, 3 z: the face an arrow was grabbed by
  double anchor[3] = {0, 0, 0};         // where the pointer grabbed the handle
};

// Plane colours: the lattice every second voxel, every tenth, the outline.
inline constexpr uint32_t kPlaneFine = 0xFF202020u;
inline constexpr uint32_t kPlaneCoarse = 0xFF404040u;
inline constexpr uint32_t kPlaneOutline = 0xFFC4C4C4u;

void InitGuideGrid(GuideGrid& grid);
void GuideGridRebuild(GuideGrid& grid);
void GuideGridDraw(GuideGrid& grid, int32_t width, int32_t height);
// 1 when a plane cell nearer than bestDistance replaced the two cells.
int32_t GuideGridPick(GuideGrid& grid, Vec3i& hitCell, Vec3i& frontCell, int32_t mouseX, int32_t mouseY,
                      double& bestDistance);
// -1 when a handle lies under the pointer (then in hoverPart, with the drag anchor).
int32_t GuideGridHitTest(GuideGrid& grid, int32_t mouseX, int32_t mouseY, double bestDistance);
void GuideGridDrag(GuideGrid& grid, int32_t mouseX, int32_t mouseY);
void GuideGridKeepHover(GuideGrid& grid);
void GuideGridClick(GuideGrid& grid);

}  // namespace voxel::editor
