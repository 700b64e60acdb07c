// TGA and PCX files that FreeImage's readers mis-read when handed them whole:
// each made its reader crash, write or read past a buffer, or fill a picture
// from memory it never wrote. Each is damaged, for the tests, the picture
// fuzz target's seeds and the peak tool alike.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpers/forged.h"

namespace gfxtest {

namespace tga {

// The 18-byte header of a picture with no identifier and no colour map.
inline std::string Header(std::uint8_t type, std::uint16_t w, std::uint16_t h, std::uint8_t depth,
                          std::uint8_t descriptor = 0) {
  using forged::Le;
  std::string s{'\0', '\0', static_cast<char>(type)};
  s += forged::Zeros(9);
  Le(s, w, 2), Le(s, h, 2);
  return s + std::string{static_cast<char>(depth), static_cast<char>(descriptor)};
}

// A TGA 2.0 footer pointing at an extension area (0: none).
inline std::string Footer(std::uint32_t extension) {
  std::string s;
  forged::Le(s, extension, 4), forged::Le(s, 0, 4);
  return s + std::string("TRUEVISION-XFILE.\0", 18);
}

// A 495-byte extension area: its postage stamp at `stamp`, its scan-line
// table at `scanLines` (0: none).
inline std::string Extension(std::uint32_t stamp, std::uint32_t scanLines = 0) {
  std::string s;
  forged::Le(s, 495, 2);
  s += forged::Zeros(480);
  forged::Le(s, 0, 4), forged::Le(s, stamp, 4), forged::Le(s, scanLines, 4);
  return s + std::string(1, '\x03');  // alpha in use
}

}  // namespace tga

namespace pcx {

// A version-5 header of w x h, run-length coded (or not), `planes` planes of
// `bits` bits, `bytesPerLine` bytes a plane line.
inline std::string Header(std::uint16_t w, std::uint16_t h, std::uint8_t bits, std::uint8_t planes,
                          std::uint16_t bytesPerLine, bool runLength = true) {
  using forged::Le;
  std::string s{'\x0A', '\x05', static_cast<char>(runLength ? 1 : 0), static_cast<char>(bits)};
  Le(s, 0, 4), Le(s, w - 1u, 2), Le(s, h - 1u, 2), Le(s, 72, 2), Le(s, 72, 2);
  s += forged::Zeros(48 + 1);  // the 16-colour palette, a reserved byte
  s.push_back(static_cast<char>(planes));
  Le(s, bytesPerLine, 2), Le(s, 1, 2);
  return s + forged::Zeros(58);
}

// `count` runs of `length` bytes of `value`.
inline std::string Runs(int count, int length, std::uint8_t value) {
  std::string s;
  for (int i = 0; i < count; ++i) s += {static_cast<char>(0xC0 | length), static_cast<char>(value)};
  return s;
}

}  // namespace pcx

inline std::vector<ForgedFile> MisreadPictures() {
  std::vector<ForgedFile> out;
  // 5x24 at 24 bits, run-length coded, whose packets make 20 of its 120
  // pixels: FreeImage's run decoder wrote past its buffer ("malloc(): corrupted
  // top size").
  const std::uint8_t cut[] = {0x00, 0x00, 0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00,
                              0x18, 0x00, 0x18, 0x20, 0x8e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                              0x93, 0x00, 0x00, 0x00, 0x54, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
  out.push_back({"runs_cut_short.tga", std::string(reinterpret_cast<const char*>(cut), sizeof cut)});
  // A 2x2 picture whose one packet makes 5 pixels.
  out.push_back({"packet_past_the_end.tga", tga::Header(10, 2, 2, 24) + "\x84\x10\x20\x30"});

  // 1x1 at 32 bits, the extension area after its pixel pointing at a stamp
  // after it: FreeImage read the stamp with its header, however little of it
  // the file holds. A 255x255 stamp of which the file holds one pixel (549
  // bytes): it crashed.
  const std::string pixel = tga::Header(2, 1, 1, 32, 8) + "\x10\x20\x30\x40";
  const std::uint32_t stampAt = static_cast<std::uint32_t>(pixel.size() + 495);
  out.push_back({"stamp_past_the_file.tga", pixel + tga::Extension(stampAt) + "\xFF\xFF" + forged::Zeros(4) +
                                                tga::Footer(static_cast<std::uint32_t>(pixel.size()))});
  // A 4x4 stamp, 64 bytes of which 40 come before the footer (585 bytes): it
  // read past its buffer.
  out.push_back({"stamp_into_the_footer.tga", pixel + tga::Extension(stampAt) + "\x04\x04" + forged::Zeros(40) +
                                                  tga::Footer(static_cast<std::uint32_t>(pixel.size()))});
  // A scan-line table (4 bytes a row) that runs into the footer.
  out.push_back({"scan_lines_into_the_footer.tga", pixel + tga::Extension(0, stampAt) + "\0\0" +
                                                       tga::Footer(static_cast<std::uint32_t>(pixel.size()))});

  // 13x9 at 24 bits (three planes of 8) whose bytes per line are 0: FreeImage
  // read past its line buffer.
  out.push_back({"pcx_no_bytes_per_line.pcx", pcx::Header(13, 9, 8, 3, 0) + pcx::Runs(27, 13, 0x22)});
  // Runs of 63 across the scan lines of 14 bytes: FreeImage lost its place
  // and read the palette after the pixels as pixels.
  out.push_back({"pcx_run_across_lines.pcx",
                 pcx::Header(13, 9, 8, 1, 14) + pcx::Runs(2, 63, 7) + "\x0C" + std::string(768, '\x55')});
  // Runs that end after 3 of its 27 plane lines: FreeImage filled the rest
  // from memory it never wrote.
  out.push_back({"pcx_runs_cut_short.pcx", pcx::Header(13, 9, 8, 3, 14) + pcx::Runs(3, 14, 5)});
  // A 256-colour picture (8 bits, one plane) ends with the byte 0x0C and its
  // palette, 768 bytes, which FreeImage reads from 769 bytes before the end.
  // A 4x4 picture of 144 bytes, no palette, its pixels 0x0C: the seek fails,
  // FreeImage takes the first pixel for the marker and fills the palette from
  // memory it never wrote.
  out.push_back({"pcx_shorter_than_its_palette.pcx", pcx::Header(4, 4, 8, 1, 4) + std::string(16, '\x0C')});
  // The marker and palette right after the header: FreeImage reads the
  // palette's bytes as pixels too.
  std::string palette(768, '\0');
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<char>(i * 7);
  out.push_back({"pcx_palette_in_its_scan_lines.pcx", pcx::Header(4, 4, 8, 1, 4) + "\x0C" + palette});
  // Pixels, then 769 bytes that are not a palette: FreeImage makes up grey
  // colours (and, in a file shorter than a palette whose first pixel byte is
  // 0x0C, fills them from memory it never wrote).
  out.push_back({"pcx_no_palette_marker.pcx", pcx::Header(4, 4, 8, 1, 4) + pcx::Runs(4, 4, 0x21) + "\x00" + palette});
  return out;
}

}  // namespace gfxtest
