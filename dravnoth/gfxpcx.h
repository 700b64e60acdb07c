// PCX files: the writer (FreeImage reads PCX but cannot write it), and the
// check of a file before FreeImage's reader is given it.
#pragma once

#include <FreeImage.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravnoth::gfx {

// A 24-bit bitmap as the bytes of a version-5 PCX file: three 8-bit planes
// (red, green, blue) per scanline, run-length coded. Empty when the bitmap
// is not 24-bit or too large for the format.
std::vector<std::uint8_t> EncodePcx(FIBITMAP* dib24);

// Whether FreeImage's reader can take the file for a picture of width x
// height: bytes per line hold a row of each plane, the data holds every scan
// line, run-length coded in runs that end within their scan line (a run may
// go on from one plane into the next), and a picture of 256 colours (8 bits,
// one plane) ends with the palette's marker (0x0C) and its 768 bytes, after
// the scan lines. FreeImage's reader reads past its line buffer when bytes
// per line are fewer, loses its place at a run across scan lines and reads
// memory it never filled when the data ends early. It reads the palette
// from 769 bytes before the end: in a shorter file from just after the
// header, filling what the file does not hold from memory it never wrote;
// without the marker it makes a grey palette, and a palette lying in the
// scan lines is read both as pixels and as colours.
bool PcxWhole(const std::uint8_t* data, std::size_t size, std::uint64_t width, std::uint64_t height);

}  // namespace dravnoth::gfx
