// Reading back, in tests, the text a program printed in a built-in font.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/present.h"

namespace plat::harness {

// `cells` characters of the built-in font `cellHeight` pixels high (8 or 16)
// drawn in `colour` with their top-left corner at (x, y): the character whose
// glyph pixels are exactly the pixels of that colour in the cell, or '?'.
std::string TextAt(const core::Frame& frame, int x, int y, int cells, std::uint32_t colour = 0xFFFFFFFFu,
                   int cellHeight = 8);

}  // namespace plat::harness
