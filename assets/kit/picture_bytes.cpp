/*
 * Builds PNG and JPEG bytes by hand for decoder tests. PngChunk and JpegSegment frame a payload
 * with its length, plus a CRC for PNG. Small builders splice extra chunks or segments into files
 * from PngBytes and JpegBytes. ArithmeticJpeg writes whole arithmetic-coded JPEGs from a list of
 * scans whose coded data is supplied ready-made. The named lists pair a file name with each
 * variant, and every call returns fresh bytes.
 */
#include "kit/picture_bytes.h"

#include <zlib.h>

#include <stdexcept>

#include "kit/image_files.h"

namespace assets {
namespace {

// Big-endian, high byte first, as PNG and JPEG store lengths; only the low `bytes` bytes of v are
// written.
void Be(std::string& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(v >> (8 * i)));
}

void Le(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::string Deflated(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  // compressBound leaves enough room, and size comes back as the bytes actually written, hence the
  // resize.
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 9) != Z_OK)
    throw std::runtime_error("cannot deflate");
  out.resize(size);
  return out;
}

}  // namespace

std::string PngChunk(const std::string& type, const std::string& data) {
  std::string c;
  Be(c, static_cast<uint32_t>(data.size()), 4);
  c += type + data;
  // The CRC skips the four length bytes and covers the type and the data.
  Be(c, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), static_cast<uInt>(c.size() - 4))), 4);
  return c;
}

std::string PngOpening(uint32_t width, uint32_t height, int depth, int colourType) {
  std::string header;
  Be(header, width, 4);
  Be(header, height, 4);
  // Compression, filter and interlace methods are all 0; with width and height, the data is 13
  // bytes.
  header += {static_cast<char>(depth), static_cast<char>(colourType), 0, 0, 0};
  return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header);
}

std::string PngImageData(const std::string& rows) { return PngChunk("IDAT", Deflated(rows)); }

std::string PngEnd() { return PngChunk("IEND", ""); }

std::string PngCompressedText(const std::string& keyword, std::size_t bytes) {
  // The keyword is followed by its null separator and a compression method of 0; `bytes` spaces
  // deflate to far fewer bytes.
  return PngChunk("zTXt", keyword + std::string(2, '\0') + Deflated(std::string(bytes, ' ')));
}

std::string ManyColoursPng(int side) {
  // Colour type 2 at depth 8 takes three bytes per pixel.
  const auto width = static_cast<std::size_t>(side) * 3;
  std::string rows;
  uint32_t seed = 12345;
  rows.push_back('\0');  // no filter
  // Filter None, with the top byte of each step of a fixed linear congruential generator, so every
  // call gives the same file.
  for (std::size_t i = 0; i < width; ++i) rows.push_back(static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24));
  for (int y = 1; y < side; ++y) {
    rows.push_back('\2');  // Up: each byte the one above it plus 1
    // Filter Up adds the byte above modulo 256, so a first-row byte of 200 reads 255 in row 55 and
    // 0 in row 56.
    rows.append(width, '\1');
  }
  return PngOpening(static_cast<uint32_t>(side), static_cast<uint32_t>(side), 8, 2) + PngImageData(rows) + PngEnd();
}

std::string PngWithCompressedText(int chunks, std::size_t bytes) {
  std::string png = PngOpening(16, 16, 8, 2);
  // Built once and appended `chunks` times, so every copy is identical, and all of them sit
  // between IHDR and IDAT.
  const std::string text = chunks > 0 ? PngCompressedText("Comment", bytes) : "";
  for (int i = 0; i < chunks; ++i) png += text;
  std::string rows;
  // Each row is a filter byte of 0, then 48 bytes of grey y × 16.
  for (int y = 0; y < 16; ++y) rows += std::string(1, '\0') + std::string(16 * 3, static_cast<char>(y * 16));
  return png + PngImageData(rows) + PngEnd();
}

std::string WithChunksFirst(const std::string& png, const std::string& chunks) {
  // The 8-byte signature plus IHDR's 4 + 4 + 13 + 4 = 25 bytes; `png` must begin this way, and the
  // chunks go right after IHDR.
  constexpr std::size_t kHeaderEnd = 8 + 25;
  return png.substr(0, kHeaderEnd) + chunks + png.substr(kHeaderEnd);
}

std::string PngMetadata() {
  std::string time;
  // Two big-endian bytes for the year, then one byte for each remaining field.
  Be(time, 2026, 2);
  time += {1, 5, 12, 0, 0};
  // The explicit lengths keep the embedded null bytes, which would otherwise cut each literal
  // short at its first null.
  return PngChunk("tEXt", std::string("Title\0A picture", 15)) + PngCompressedText("Comment", 5000) +
         PngChunk("iTXt", std::string("Description\0\0\0fr\0Descriptif\0Un dessin", 37)) + PngChunk("tIME", time) +
         PngChunk("eXIf", std::string("MM\0*\0\0\0\x08\0\0", 10)) + PngChunk("prVt", "private");
}

std::string JpegSegment(int marker, const std::string& data) {
  std::string s = {'\xFF', static_cast<char>(marker)};
  // The length counts its own two bytes but not the marker, so 10 data bytes give a length of 12.
  Be(s, static_cast<uint32_t>(data.size() + 2), 2);
  return s + data;
}

std::string WithSegmentFirst(const std::string& jpeg, const std::string& segment) {
  // Inserts the segment right after the two-byte start-of-image marker, ahead of every existing
  // segment.
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

std::string JfxxThumbnail(const std::string& thumbnail) {
  return JpegSegment(0xE0, std::string("JFXX\0\x10", 6) + thumbnail);
}

std::string WithExifThumbnail(const std::string& jpeg, const std::string& thumbnail) {
  std::string tiff = "II*";
  tiff.push_back('\0');
  // The first directory starts right after the 8-byte header.
  Le(tiff, 8, 4);
  // The first directory: the orientation, then where the second one is.
  Le(tiff, 1, 2), Le(tiff, 0x0112, 2), Le(tiff, 3, 2), Le(tiff, 1, 4), Le(tiff, 1, 4), Le(tiff, 26, 4);
  // The second: where the thumbnail is and its length.
  Le(tiff, 2, 2), Le(tiff, 0x0201, 2), Le(tiff, 4, 2), Le(tiff, 1, 4), Le(tiff, 26 + 30, 4);
  Le(tiff, 0x0202, 2), Le(tiff, 4, 2), Le(tiff, 1, 4), Le(tiff, static_cast<uint32_t>(thumbnail.size()), 4);
  // Offsets count from the first byte of the TIFF block. The header (8) plus the first directory's
  // count (2), one 12-byte entry and a 4-byte next offset make 26, where the second directory
  // starts. Its 2 + 2 × 12 + 4 = 30 bytes place the thumbnail at 56, straight after this block.
  Le(tiff, 0, 4);
  return WithSegmentFirst(jpeg, JpegSegment(0xE1, std::string("Exif\0\0", 6) + tiff + thumbnail));
}

std::string WithMetadata(const std::string& jpeg, const std::string& thumbnail) {
  // The first segment after the start-of-image marker is taken to start at byte 2, with its length
  // in bytes 4 and 5; a length of 16 ends it at 20.
  const std::size_t jfifEnd = 4 + (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[4])) << 8 |
                                   static_cast<unsigned char>(jpeg[5]));
  // Keeps the first 12 payload bytes of that segment and sets a thumbnail of 2 × 2 pixels, which
  // needs the 2 × 2 × 3 = 12 bytes added below.
  std::string jfif = jpeg.substr(6, 12) + std::string{2, 2};
  for (int i = 0; i < 12; ++i) jfif.push_back(static_cast<char>(i * 20));
  const std::string xmp = std::string("http://ns.adobe.com/xap/1.0/\0", 29) +
                          "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF/></x:xmpmeta>";
  const std::string icc = std::string("ICC_PROFILE\0\1\1", 14) + std::string(128, '\x11');
  // The two adjacent literals join into one, and the 31 counts their embedded nulls.
  const std::string photoshop = std::string("Photoshop 3.0\0" "8BIM\x04\x04\0\0\0\0\0\x05\x1C\x02\x05\0\0", 31);
  const std::string rest = JpegSegment(0xE0, jfif) + JpegSegment(0xE1, xmp) + JpegSegment(0xE2, icc) +
                           JpegSegment(0xED, photoshop) + JpegSegment(0xFE, "made by a test") + JfxxThumbnail(thumbnail) +
                           jpeg.substr(jfifEnd);
  // The Exif segment then goes in front of all of these, straight after the start-of-image marker.
  return WithExifThumbnail(jpeg.substr(0, 2) + rest, thumbnail);
}

std::vector<NamedBytes> PicturesWithMetadata(const Picture& picture) {
  const std::string jpeg = JpegBytes(picture, {});
  const std::string thumbnail = JpegBytes(Picture(8, 8, Rgb(9, 9, 9)), {});
  const std::string png = PngBytes(picture);
  const std::size_t jfifEnd = 4 + (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[4])) << 8 |
                                   static_cast<unsigned char>(jpeg[5]));
  // Takes the place of the first segment in adobe_rgb.jpg, using the segment end found above.
  const std::string adobe = JpegSegment(0xEE, std::string("Adobe\0\x64\0\0\0\0\0", 12));
  const std::string gamma = PngChunk("gAMA", std::string("\0\x01\x86\xA0", 4)) + PngChunk("cHRM", std::string(32, '\x01'));
  return {
      {"metadata.jpg", WithMetadata(jpeg, thumbnail)},
      {"progressive_metadata.jpg", WithMetadata(JpegBytes(picture, {.progressive = true}), thumbnail)},
      {"grey_metadata.jpg", WithMetadata(JpegBytes(picture, {.grey = true}), thumbnail)},
      {"adobe_rgb.jpg", jpeg.substr(0, 2) + adobe + JpegSegment(0xFE, "x") + jpeg.substr(jfifEnd)},
      {"metadata.png", WithChunksFirst(png, PngMetadata())},
      {"palette_metadata.png", WithChunksFirst(PngBytes(Quantize(picture, 16, 0)), PngMetadata())},
      {"gamma_metadata.png", WithChunksFirst(png, gamma + PngMetadata())},
  };
}

std::string ArithmeticJpeg(int side, int components, int restartEvery, const std::vector<ScanBytes>& scans,
                           bool sequential) {
  // Precision 8, height and width both `side`, then for each component an id counted from 1, 1×1
  // sampling and quantisation table 0.
  std::string frame = {8};
  Be(frame, static_cast<uint32_t>(side), 2);
  Be(frame, static_cast<uint32_t>(side), 2);
  frame.push_back(static_cast<char>(components));
  for (int c = 1; c <= components; ++c) frame += {static_cast<char>(c), '\x11', '\0'};
  // One quantisation table, id 0, with all 64 entries set to 1.
  std::string jpeg = std::string("\xFF\xD8", 2) + JpegSegment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
  if (restartEvery > 0) {
    std::string interval;
    Be(interval, static_cast<uint32_t>(restartEvery), 2);
    jpeg += JpegSegment(0xDD, interval);
  }
  // SOF9 for sequential, SOF10 for progressive; both are arithmetic-coded.
  jpeg += JpegSegment(sequential ? 0xC9 : 0xCA, frame);
  for (const ScanBytes& s : scans) {
    // A negative interval writes nothing, so the last interval stays in force; 0 is written, and
    // it turns restarts off.
    if (s.restartEvery >= 0) {
      std::string interval;
      Be(interval, static_cast<uint32_t>(s.restartEvery), 2);
      jpeg += JpegSegment(0xDD, interval);
    }
    std::string header = {static_cast<char>(s.components.size())};
    // Components are indexed from 0 here but identified from 1 in the file; each gets table
    // selectors of 0.
    for (const int c : s.components) header += {static_cast<char>(c + 1), '\0'};
    // Spectral selection start and end, then the successive-approximation high and low bits packed
    // into one byte.
    header += {static_cast<char>(s.ss), static_cast<char>(s.se), static_cast<char>(s.ah << 4 | s.al)};
    jpeg += JpegSegment(0xDA, header) + s.data;
  }
  return jpeg + std::string("\xFF\xD9", 2);
}

std::string BackwardSelectionJpeg(int side, int components, bool past63) {
  std::vector<int> all;
  for (int c = 0; c < components; ++c) all.push_back(c);
  const std::string zeros(16, '\0');
  // The second scan, on component 0 alone, selects either 2 to 1, which ends before it starts, or
  // 1 to 64, past the last index, 63.
  return ArithmeticJpeg(side, components, 0,
                        {{all, 0, 0, 0, 0, zeros}, {{0}, past63 ? 1 : 2, past63 ? 64 : 1, 0, 0, zeros}});
}

std::string RefinedOverAndOverJpeg(int side, std::size_t dcZeros, int refinements, int paddedRefinements,
                                   std::size_t zeros) {
  // A DC scan of all four components with `dcZeros` zero bytes, then a first AC scan per component
  // at point transform 1.
  std::vector<ScanBytes> scans = {{{0, 1, 2, 3}, 0, 0, 0, 0, std::string(dcZeros, '\0')}};
  for (int c = 0; c < 4; ++c) scans.push_back({{c}, 1, 63, 0, 1});
  for (int i = 0; i < refinements + paddedRefinements; ++i)
    scans.push_back({{i % 4}, 1, 63, 1, 0, std::string(i < refinements ? 0 : zeros, '\0')});
  // A restart interval of 1, written before the frame, so it holds for every scan.
  return ArithmeticJpeg(side, 4, 1, scans);
}

std::vector<NamedBytes> RepeatedPassesJpegs(bool small) {
  // 2896x2896 holds 2047 times the blocks of 64x64.
  const int side = small ? 64 : 2896;
  const std::string suffix = small ? "_small.jpg" : ".jpg";
  const std::string full = FullBlocksCodedData(small ? 400 : 2000);
  // A DC scan, first AC scans filling every block, then refinements.
  const auto filled = [&](int refinements) {
    std::vector<ScanBytes> scans = {{{0, 1, 2, 3}, 0, 0, 0, 0}};
    for (int c = 0; c < 4; ++c) scans.push_back({{c}, 1, 63, 0, 1, full});
    for (int i = 0; i < refinements; ++i) scans.push_back({{i % 4}, 1, 63, 1, 0});
    return ArithmeticJpeg(side, 4, 0, scans);
  };
  return {
      {"passes_16_empty" + suffix, RefinedOverAndOverJpeg(side, 0, 56)},
      {"passes_29_after_zeros" + suffix, RefinedOverAndOverJpeg(side, small ? 54 : 110000, 109)},
      {"passes_32_padded" + suffix, RefinedOverAndOverJpeg(side, 0, 56, 63, small ? 1 : 2048)},
      {"full_blocks_16_passes" + suffix, filled(56)},
      {"full_blocks_refined_twice" + suffix, filled(8)},
  };
}

std::vector<NamedBytes> LargeCoefficientJpegs(bool small) {
  const int side = small ? 64 : 2896;
  const std::string suffix = small ? "_small.jpg" : ".jpg";
  const std::string first = TrainedCodedData(TrainedScan::kAcFirst);
  const ScanBytes dc = {{0, 1, 2, 3}, 0, 0, 0, 0, TrainedCodedData(TrainedScan::kDcFirstFour)};
  // A DC scan, `n` first AC scans round the components at point transform
  // `al`, and the last over 1-`lastSe` only.
  const auto firstScans = [&](int n, int al = 0, int lastSe = 63) {
    std::vector<ScanBytes> scans = {dc};
    // All first scans but the last cover indices 1 to 63; the last ends at `lastSe`, with its own
    // coded data.
    for (int i = 0; i + 1 < n; ++i) scans.push_back({{i % 4}, 1, 63, 0, al, first});
    scans.push_back({{(n - 1) % 4}, 1, lastSe, 0, al, TrainedCodedData(TrainedScan::kAcFirst, 32768, lastSe)});
    return scans;
  };
  // 13 copies of the DC scan, plus the one that opens firstScans(5), make 14 DC scans.
  std::vector<ScanBytes> dcPasses(13, dc);
  for (const ScanBytes& s : firstScans(5)) dcPasses.push_back(s);
  // First scans at point transform 7 leave 32,768 << 7 zero; the first
  // refinements turn every coefficient nonzero, six more refine each. The
  // passes left restart at every block, which the decoder then looks for in
  // vain.
  std::vector<ScanBytes> progression = firstScans(4, 7);
  // Bits 7 down to 1 over four components make 28 refinement scans; only the four at bit 7 carry
  // data.
  for (int bit = 7; bit > 0; --bit)
    for (int c = 0; c < 4; ++c)
      progression.push_back({{c}, 1, 63, bit, bit - 1, bit == 7 ? TrainedCodedData(TrainedScan::kAcTurning) : ""});
  // Single-coefficient scans with no data; only the first writes an interval of 1, and the rest
  // write none, so that interval stays in force.
  for (int i = 0; i < 28; ++i) progression.push_back({{i % 4}, 1, 1, 1, 0, "", i == 0 ? 1 : -1});
  return {
      {"one_sequential_scan" + suffix,
       ArithmeticJpeg(side, 4, 0, {{{0, 1, 2, 3}, 0, 63, 0, 0, TrainedCodedData(TrainedScan::kSequentialFour)}}, true)},
      {"first_scans_6" + suffix, ArithmeticJpeg(side, 4, 0, firstScans(6))},
      {"dc_scans_14_first_scans_5" + suffix, ArithmeticJpeg(side, 4, 0, dcPasses)},
      {"progression_turned_at_7" + suffix, ArithmeticJpeg(side, 4, 0, progression)},
      {"first_scans_5_and_6_coefficients" + suffix, ArithmeticJpeg(side, 4, 0, firstScans(6, 0, 6))},
  };
}

}  // namespace assets
