// A PNG or JPEG as SDL_image's decoders read it: the file rebuilt
// (core::RebuiltFile), its parts read from the file as they are asked for.
#pragma once

#include <SDL_rwops.h>

#include "platform/core/rebuilt_file.h"

namespace plat::v1::detail {

// Over `in` from where it stands now (the start of the file `rebuilt` was
// made from); `in` stays the caller's and `rebuilt` must outlive the stream.
// With `endReadsAsFF`, reads past the end fill what they were asked for with
// 0xFF (and give the count they really read): SDL_image's PNG reader does not
// look at what a read returned, and libpng, given the bytes left in its
// buffer for chunk after chunk, can go on for minutes; 0xFF is no chunk's
// length, so it stops at the next chunk header it reads there. Null with
// SDL's error set when it cannot be made.
SDL_RWops* OpenRebuilt(SDL_RWops* in, const core::RebuiltFile& rebuilt, bool endReadsAsFF);

}  // namespace plat::v1::detail
