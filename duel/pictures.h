// The picture cache: every picture file is loaded once, the first time it is
// asked for, and kept for the run. A failed load stays failed (handle -1) and
// is not retried. Pictures loaded without a palette of their own are matched
// to the screen's palette at load time, so they are loaded again (and the old
// image freed) when they are asked for under another palette.
#pragma once

#include <string>

#include "platform/core/types.h"

namespace duel {

// mode 256: the file's own palette and transparent index; 0: matched to the
// screen's palette.
plat::ImageHandle LoadPictureOnce(const std::string& file, int mode);

// Names the palette the screen now shows: "menu" for the default palette of
// the menu screen, the stage's name on the fight screen.
void SetScreenPalette(const std::string& name);

// How many times the file was read from disk in this run (any mode).
int PictureReads(const std::string& file);
// How many picture files were read from disk in this run, all told.
int PictureReads();

}  // namespace duel
