/*
 * Encodes a frame of ARGB words as an 8-bit RGBA PNG held in memory, then writes the whole buffer
 * with SaveFile. libpng is given the Write and Flush callbacks, so it never opens the file itself.
 * An empty frame, a libpng error or a failed save all give false.
 */
#include "platform/launch/png.h"

#include <png.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/save.h"

namespace plat::launch {
namespace {

// Appends each block libpng produces to the vector that png_set_write_fn was given.
void Write(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void Flush(png_structp) {}

}  // namespace

// libpng itself rather than SDL_image, which with its decoders would load a
// dozen more libraries into every program for the screenshots alone.
bool SavePng(const core::Frame& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<unsigned char> file;
  std::vector<unsigned char> row(static_cast<size_t>(frame.width) * 4);
  // libpng jumps back here on any error after this point; its structures are freed and false is
  // returned.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, Write, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* pixel = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    for (int x = 0; x < frame.width; ++x) {  // ARGB words to R, G, B, A bytes
      // A word 0x80FF0000 becomes the bytes FF, 00, 00, 80: red, green and blue, then alpha from
      // the top byte.
      row[4 * x] = static_cast<unsigned char>(pixel[x] >> 16);
      row[4 * x + 1] = static_cast<unsigned char>(pixel[x] >> 8);
      row[4 * x + 2] = static_cast<unsigned char>(pixel[x]);
      row[4 * x + 3] = static_cast<unsigned char>(pixel[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return static_cast<bool>(
      core::SaveFile(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size())));
}

}  // namespace plat::launch
