// The font demo's alphabet: a blackletter hand written with a broad nib.
#pragma once

#include <vector>

#include "fontdemo_nib.h"

namespace assets::fontdemo {

// How one glyph is written in a 32-pixel-high cell (x grows to the right
// from about 0; the baseline is near row 25). No strokes for a byte the
// alphabet does not have.
Writing GlyphWriting(unsigned char code);

}  // namespace assets::fontdemo
