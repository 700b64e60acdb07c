// JPEG codings FreeImage does not write, through libjpeg itself.
#include <cstddef>
#include <cstdio>  // jpeglib.h needs size_t and FILE declared first

#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kit/image_files.h"
#include "kit/picture_bytes.h"

namespace assets {
namespace {

// libjpeg's compressor with its defaults, writing into memory, for a
// picture of `width` x `height` in one grey component or three of colour.
class Compressor {
 public:
  // The image fields must be set before jpeg_set_defaults, because the defaults depend on the
  // colour space; jpeg_mem_dest grows bytes_ and size_ as data is written.
  Compressor(JDIMENSION width, JDIMENSION height, bool grey) {
    c.err = jpeg_std_error(&errors_);
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &bytes_, &size_);
    c.image_width = width;
    c.image_height = height;
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
  }
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
  ~Compressor() {
    jpeg_destroy_compress(&c);
    // bytes_ is freed after the compressor is destroyed, since it belongs to the caller and not to
    // libjpeg.
    std::free(bytes_);
  }
  // The file, once compressed.
  std::string Written() {
    // The end-of-image marker is written here, and size_ is only complete after this call.
    jpeg_finish_compress(&c);
    return std::string(reinterpret_cast<const char*>(bytes_), size_);
  }

  // This member is public so that callers can set coding fields between construction and
  // jpeg_start_compress.
  jpeg_compress_struct c{};

 private:
  jpeg_error_mgr errors_{};
  unsigned char* bytes_ = nullptr;
  unsigned long size_ = 0;
};

}  // namespace

std::string JpegBytes(const Picture& pic, const JpegCoding& coding) {
  Compressor compressor(static_cast<JDIMENSION>(pic.Width()), static_cast<JDIMENSION>(pic.Height()), coding.grey);
  jpeg_compress_struct& c = compressor.c;
  const int components = c.input_components;
  c.arith_code = coding.arithmetic ? TRUE : FALSE;
  // For colour, the defaults sample brightness at 2x2 (4:2:0); a vertical factor of 1 gives 4:2:2,
  // and both factors at 1 give 4:4:4.
  if ((coding.sampled422 || coding.sampled444) && !coding.grey) c.comp_info[0].v_samp_factor = 1;
  if (coding.sampled444 && !coding.grey) c.comp_info[0].h_samp_factor = 1;
  // An explicit scan list set below replaces this script.
  if (coding.progressive) jpeg_simple_progression(&c);
  std::vector<jpeg_scan_info> script;
  for (const JpegScan& s : coding.scans) {
    jpeg_scan_info scan{};
    scan.comps_in_scan = static_cast<int>(s.components.size());
    std::copy(s.components.begin(), s.components.end(), scan.component_index);
    scan.Ss = s.ss;
    scan.Se = s.se;
    scan.Ah = s.ah;
    scan.Al = s.al;
    script.push_back(scan);
  }
  // The script vector lives until the function returns, which is past compression, so scan_info
  // stays valid.
  if (!script.empty()) {
    c.scan_info = script.data();
    c.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&c, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(pic.Width()) * static_cast<std::size_t>(components));
  for (int y = 0; y < pic.Height(); ++y) {
    for (int x = 0; x < pic.Width(); ++x) {
      const Rgba p = pic.At(x, y);
      JSAMPLE* out = &row[static_cast<std::size_t>(x) * static_cast<std::size_t>(components)];
      if (coding.grey) {
        // Grey is the channel average scaled by alpha, that is, composed over black: (200,100,0)
        // at alpha 128 gives 100 * 128 / 255 = 50.
        out[0] = static_cast<JSAMPLE>((p.r + p.g + p.b) / 3 * p.a / 255);
        continue;
      }
      out[0] = static_cast<JSAMPLE>(p.r * p.a / 255);
      out[1] = static_cast<JSAMPLE>(p.g * p.a / 255);
      out[2] = static_cast<JSAMPLE>(p.b * p.a / 255);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  const std::string written = compressor.Written();
  std::vector<unsigned char> coded(written.begin(), written.end());
  if (coding.lastScanRepeats > 0) {
    // The last scan runs from the file's last SOS marker (coded data holds
    // no other FF DA) to the end-of-image marker.
    const unsigned char sos[] = {0xFF, 0xDA};
    const auto last = std::find_end(coded.begin(), coded.end(), std::begin(sos), std::end(sos));
    // The copied scan runs from its marker up to, but not including, the two-byte end-of-image
    // marker.
    const std::vector<unsigned char> scan(last, coded.end() - 2);
    std::vector<unsigned char> repeats;
    for (int i = 0; i < coding.lastScanRepeats; ++i) repeats.insert(repeats.end(), scan.begin(), scan.end());
    // The copies go just before the end-of-image marker: SOS A EOI with 2 repeats becomes SOS A
    // SOS A SOS A EOI.
    coded.insert(coded.end() - 2, repeats.begin(), repeats.end());
  }
  return std::string(coded.begin(), coded.end());
}

void WriteJpeg(const std::filesystem::path& path, const Picture& pic, JpegCoding coding) {
  const std::string coded = JpegBytes(pic, coding);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(coded.data(), static_cast<std::streamsize>(coded.size()));
  // The stream's failbit records a failed open or write, and flush reports it.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

namespace {

// AC bands, coded at `al` bits less and then refined a bit at a time, of one component.
void Bands(std::vector<JpegScan>& out, int component, std::initializer_list<std::pair<int, int>> bands, int al) {
  // For al 2, each band is coded at Ah 0 Al 2, then each again at Ah 2 Al 1, and finally 1-63 at
  // Ah 1 Al 0.
  for (const auto& [ss, se] : bands) out.push_back({{component}, ss, se, 0, al});
  for (int bit = al; bit > 1; --bit)
    for (const auto& [ss, se] : bands) out.push_back({{component}, ss, se, bit, bit - 1});
  if (al > 0) out.push_back({{component}, 1, 63, 1, 0});
}

}  // namespace

std::string FullBlocksCodedData(std::size_t bytes) {
  // A grey picture with blocks enough for `bytes` (each takes about 8),
  // written from its coefficients in a DC scan and a first AC scan.
  const JDIMENSION across = 8;
  // The picture is eight blocks across, and there are enough rows for about `bytes` at 8 bytes a
  // block, plus 2: for 1000 bytes that is 17 rows, or 136 blocks.
  const JDIMENSION down = static_cast<JDIMENSION>(bytes / 8 / across + 2);
  Compressor compressor(across * 8, down * 8, true);
  jpeg_compress_struct& c = compressor.c;
  c.arith_code = TRUE;
  // Both scans code component 0 with no point transform; scan 0 is DC only, since Ss and Se are
  // left at 0.
  jpeg_scan_info scans[2] = {};
  for (jpeg_scan_info& s : scans) s.comps_in_scan = 1;
  scans[1].Ss = 1;
  scans[1].Se = 63;
  c.scan_info = scans;
  c.num_scans = 2;
  // The virtual array must be realized before any access to it.
  jvirt_barray_ptr blocks = (*c.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, TRUE,
                                                          across, down, 1);
  (*c.mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(&c));
  for (JDIMENSION row = 0; row < down; ++row) {
    JBLOCKARRAY line = (*c.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&c), blocks, row, 1, TRUE);
    for (JDIMENSION b = 0; b < across; ++b) {
      // Every block has DC 0 and all 63 AC coefficients at 1, written as coefficients with no DCT.
      line[0][b][0] = 0;
      std::fill(line[0][b] + 1, line[0][b] + 64, JCOEF{1});
    }
  }
  jpeg_write_coefficients(&c, &blocks);
  // The AC scan's data follow the file's last scan header, 10 bytes from its marker.
  const std::string file = compressor.Written();
  // The ten bytes are the marker (2), the length (2) and one component's scan header (6).
  const std::size_t data = file.rfind("\xFF\xDA") + 2 + 8;
  if (file.size() - 2 - data < bytes) throw std::runtime_error("full blocks coded in fewer bytes than asked");
  std::string coded = file.substr(data, bytes);
  while (!coded.empty() && static_cast<unsigned char>(coded.back()) == 0xFF) coded.pop_back();  // no marker cut in two
  return coded;
}

std::vector<JpegScan> LongGreyProgression() {
  std::vector<JpegScan> scans = {{{0}, 0, 0, 0, 0}};
  // The count is 1 DC scan, 9 bands, 9 refinements and 1 final scan, which makes 20.
  Bands(scans, 0, {{1, 1}, {2, 2}, {3, 5}, {6, 9}, {10, 14}, {15, 20}, {21, 27}, {28, 40}, {41, 63}}, 2);
  return scans;
}

std::vector<JpegScan> LongColourProgression() {
  // DC of all three components is coded first at Al 1 and refined at Ah 1 Al 0 by the last scan;
  // brightness adds 21 scans and each colour adds 8, making 39.
  std::vector<JpegScan> scans = {{{0, 1, 2}, 0, 0, 0, 1}};
  Bands(scans, 0, {{1, 1}, {2, 2}, {3, 4}, {5, 6}, {7, 9}, {10, 14}, {15, 20}, {21, 27}, {28, 40}, {41, 63}}, 2);
  for (const int colour : {1, 2}) Bands(scans, colour, {{1, 2}, {3, 5}, {6, 9}, {10, 14}, {15, 27}, {28, 40}, {41, 63}}, 1);
  scans.push_back({{0, 1, 2}, 0, 0, 1, 0});
  return scans;
}

std::vector<JpegScan> SuccessiveApproximation(int components, int al) {
  // Scan 0 is a DC scan (Ss, Se, Ah and Al all 0) naming every component; each component then gets
  // bands over 1-63.
  std::vector<JpegScan> scans(1);
  for (int c = 0; c < components; ++c) scans[0].components.push_back(c);
  for (int c = 0; c < components; ++c) Bands(scans, c, {{1, 63}}, al);
  return scans;
}

}  // namespace assets
