// Keyed 8-bit puts for the blit benchmark: a scene is a destination and the
// puts drawn on it, by our blit or by the row loop it had before the
// 16-pixel loops (kept here so that old and new run side by side).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/blit.h"

namespace blitbench {

struct FreeImage {
  void operator()(plat::core::ImageBuffer* p) const { plat::core::DestroyImage(p); }
};
using Image = std::unique_ptr<plat::core::ImageBuffer, FreeImage>;

// A rectangle of a picture put with its top-left corner at (x, y), wholly
// inside the destination; `key` is the index left out (-1: none).
struct Put {
  const plat::core::ImageBuffer* picture;
  plat::core::Rect from;
  int x, y;
  int key;
};

struct Scene {
  Image destination;
  std::vector<Image> pictures;
  std::vector<Put> puts;

  long long Pixels() const;
};

// The puts as the programs make them: SkipIndex with the key (SkipMask, the
// key 0, takes the same path).
void DrawOurs(const Scene& scene);
// The same puts through the old row loop.
void DrawOld(const Scene& scene);

// One whole picture put at (0, 0) on a destination of its size filled with 9.
Scene OnePicture(Image picture, int key);

// The programs' own pictures as their asset generator makes them, read by
// the programs' own code from their data folders under `runDir`:
// the adventure's town view (each cell's ground, then its tile, as the game
// draws them at the start), every character and hero walk cell, every glyph
// of the small and big text sheets; and every duel sprite, tree and stage
// back, each put once on the 320x200 fight screen.
struct AdventureScenes {
  Scene tiles, figures, text;
};
AdventureScenes Adventure(const std::string& runDir);
Scene Duel(const std::string& runDir);

}  // namespace blitbench
