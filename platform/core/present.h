// What the window shows, decided without any window code.
//
// Face 1: automatic until the first Display; from then on only presented
// frames are seen (EndProgramAfterKey turns automatic showing back on).
// Face 2: the visible page is shown on its own, held back between the
// outermost ScreenLock and its ScreenUnlock. The window backend uploads
// ShownFrame() whenever its version moves; the harness reads it back.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace plat::core {

// A picture as the window shows it: 0xFFRRGGBB, rows top first, no padding.
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }
};

// Where pictures come from: a capture of the visible page through its
// palette, and a counter that moves whenever that picture may have changed.
// By default the screen model's visible page; tests may put in their own.
void SetScreenSource(std::function<void(Frame&)> capture, std::function<std::uint64_t()> changes);

// Face 1 Display: the screen as it is now is what is seen, until the next one.
void PresentNow();
// Back to automatic showing (face 1 after EndProgramAfterKey; face 2 always).
void SetAutomaticPresentation();

// Face 2 ScreenLock / ScreenUnlock, counted; the picture shown when the
// outermost lock began stays until the outermost unlock.
void HoldPresentation();
void ReleasePresentation();
int PresentationHolds();

// A frame the program finished (Display, ScreenCopy, outermost unlock):
// scripted input can wait for a frame number.
void CountFrame();
std::uint64_t FramesPresented();
// Called at every such frame, after it became what the window shows (the
// harness checks that no half-drawn frame is ever presented).
void SetFrameHook(std::function<void()> hook);

// The picture the window shows now, and a number that moves whenever it may
// have changed (so unchanged pictures are not uploaded again).
const Frame& ShownFrame();
std::uint64_t ShownVersion();
// The rows of ShownFrame() that may differ from the picture it was when
// this was last called, as spans [first, last) from the top, apart from
// each other; none when nothing changed. For the one window, so that it
// takes only those.
using RowSpan = std::pair<int, int>;
std::vector<RowSpan> TakeChangedRows();

void ResetPresentation();

}  // namespace plat::core
