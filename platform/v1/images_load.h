// Face 1's picture files (LoadImage), in two steps that the fuzz target
// drives on bytes in memory: decoding, with the size the header states
// checked against the picture limit before anything is decoded, and the
// decoded picture made an image for the screen in use.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/core/rebuilt_file.h"
#include "platform/core/types.h"
#include "platform/v1/image_header.h"

namespace plat::v1::detail {

// What the checks found: what the header says and, for a PNG or JPEG, the
// file as its decoder is to read it (core/picture_rebuild.h).
struct CheckedPicture {
  PictureHeader header;
  core::RebuiltFile rebuilt;
};

// What DecodePicture checks before decoding: false, and why, for a file
// that is none of the formats, is damaged, states a size past the picture
// limit (for a JPEG in several scans, with the coefficients its decoder
// holds beside it) or one its bytes could not hold. `in` is left where it
// stood.
bool CheckPicture(SDL_RWops* in, CheckedPicture& checked, std::string& why);

// The GIF, PNG or JPEG picture read from `in` (from where it stands): null,
// and why in `why`, when CheckPicture refuses it or it cannot be decoded.
// `header` gets what the header said.
SDL_Surface* DecodePicture(SDL_RWops* in, PictureHeader& header, std::string& why);

// The decoded picture as an image for LoadImage's `mode` on the current
// screen: -1, and why, when it cannot be one. The picture is converted a few
// rows at a time, a palette picture's pixels looked up from what SDL makes
// of each index; with `spend` the memory of its rows is given back as they
// are done, and it may be freed but not read again.
ImageHandle ImageFromPicture(SDL_Surface* picture, int mode, std::string& why, bool spend = false);

}  // namespace plat::v1::detail
