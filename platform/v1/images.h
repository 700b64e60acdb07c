// Face 1's image table: what each ImageHandle names. For the rest of the
// platform (window icon, presenter, tests); programs use graphics.h.
//
// Handles of created and loaded images count down from -2 and are never
// reused; 0 names the screen. After ScreenMode(handle) both 0 and that
// handle name the screen image. Each image keeps its own text state,
// palette (8-bit) and transparent index.
#pragma once

#include "platform/core/image.h"
#include "platform/core/palette.h"
#include "platform/core/textstate.h"
#include "platform/core/types.h"

namespace plat::v1::detail {

struct ImageRecord {
  core::ImageBuffer* buffer = nullptr;
  core::TextState text;
  core::Palette palette{};
  int transparent = -1;  // 8-bit: index skipped by PutImage, -1 none
};

// The record of a live handle (0 = the screen), or null.
ImageRecord* Find(ImageHandle handle);
// As Find, but a dead handle is runtime error 258 first.
ImageRecord* Require(ImageHandle handle);
// Whether the handle names the screen image.
bool IsScreen(ImageHandle handle);
// The palette an 8-bit image is shown or matched through: the screen's for
// the screen, the image's own otherwise.
core::Palette& PaletteOf(ImageHandle handle, ImageRecord& record);

// The text state an image starts with: `font`, white on opaque black (15 on
// 0 on 8-bit images).
core::TextState TextFor(int bytesPerPixel, int font);
// The screen's font; the 8x8 font when there is no screen.
int ScreenFont();

// A new handle for a buffer the table then owns.
ImageHandle Add(core::ImageBuffer* buffer, const ImageRecord& state);

}  // namespace plat::v1::detail
