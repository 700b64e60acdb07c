// Face 2 presentation: the visible page is shown on its own.
#pragma once

namespace plat::v2 {

// Holds the display back while a frame is drawn; nested calls are counted
// and the outermost ScreenUnlock shows the result.
void ScreenLock();
void ScreenUnlock();

}  // namespace plat::v2
