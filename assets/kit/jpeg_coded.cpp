// JPEG codings FreeImage does not write, through libjpeg itself.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs size_t and FILE declared first

#include <jpeglib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "kit/image_files.h"

namespace assets {

void WriteJpeg(const std::filesystem::path& path, const Picture& pic, JpegCoding coding) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &bytes, &size);
  c.image_width = static_cast<JDIMENSION>(pic.Width());
  c.image_height = static_cast<JDIMENSION>(pic.Height());
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  c.arith_code = coding.arithmetic ? TRUE : FALSE;
  if (coding.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(pic.Width()) * 3);
  for (int y = 0; y < pic.Height(); ++y) {
    for (int x = 0; x < pic.Width(); ++x) {
      const Rgba p = pic.At(x, y);
      JSAMPLE* out = &row[static_cast<std::size_t>(x) * 3];
      out[0] = static_cast<JSAMPLE>(p.r * p.a / 255);
      out[1] = static_cast<JSAMPLE>(p.g * p.a / 255);
      out[2] = static_cast<JSAMPLE>(p.b * p.a / 255);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(bytes, &std::free);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assets
