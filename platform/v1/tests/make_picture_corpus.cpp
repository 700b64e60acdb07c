// Writes the picture fuzz target's seeds that stand for files which once
// stalled face 1's loading, took GBs of memory or were refused though
// genuine: `make_picture_corpus <folder>`. The other seeds in that folder
// were kept as the fuzzer or the tests found them.
#include <zlib.h>

#include "kit/image_files.h"
#include "kit/jpeg_components.h"
#include "kit/picture_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBe32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  PutBe32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBe32(png, static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(data.size() + 4))));
}

// The signature and the header of a w x h picture at 8 bits per sample.
Bytes PngHead(std::uint32_t w, std::uint32_t h, std::uint8_t colourType) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, w);
  PutBe32(ihdr, h);
  for (std::uint8_t b : {std::uint8_t{8}, colourType, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
    ihdr.push_back(b);
  Chunk(png, "IHDR", ihdr);
  return png;
}

Bytes Deflated(const Bytes& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
  out.resize(size);
  return out;
}

void Write(const std::string& folder, const char* name, const Bytes& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_picture_corpus <folder>\n");
    return 2;
  }
  const std::string folder = argv[1];

  // A 4x4 RGBA picture whose text chunk states 2^31 - 1 bytes and ends there.
  Bytes text = PngHead(4, 4, 6);
  text.insert(text.end(), {0x7F, 0xFF, 0xFF, 0xFF, 't', 'E', 'X', 't'});
  Write(folder, "text_chunk_past_the_end.png", text);

  // A whole 4x4 RGBA picture but for its pHYs chunk, which states 0x7FFF0009
  // bytes of which the file holds the usual 9 and then the picture's data.
  Bytes phys = PngHead(4, 4, 6);
  Chunk(phys, "pHYs", {0, 0, 0x0b, 0x13, 0, 0, 0x0b, 0x13, 1});
  phys[33] = 0x7F;
  phys[34] = 0xFF;
  Chunk(phys, "IDAT", Deflated(Bytes(4 * (1 + 4 * 4), 0x40)));
  Chunk(phys, "IEND", {});
  Write(folder, "phys_chunk_past_the_end.png", phys);

  // Small files stating 16384x16384 pictures, which decoders took tens of
  // seconds and GBs to fill in: a 29-byte GIF ...
  Write(folder, "gif_too_small_for_its_size.gif",
        {'G', 'I', 'F', '8', '9', 'a', 0x00, 0x40, 0x00, 0x40, 0x00, 0x00, 0x00, 0x2c, 0x00,
         0x00, 0x00, 0x00, 0x00, 0x40, 0x00, 0x40, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b});
  // A 2026x1799 frame holding a few codes (the decoder leaves the rest at 0)
  // in 704 bytes, about as large a frame as its bytes may state: the fuzz
  // target took 1.4 s and more on it while it made an image in every mode.
  Bytes large = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 4, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x21, 0xFE};
  const Bytes frame = {0x2C, 0, 0, 0, 0, 0xEA, 0x07, 0x07, 0x07, 0, 2, 2, 0x4C, 0x01, 0, 0x3B};
  for (std::size_t left = 704 - large.size() - 1 - frame.size(); left > 0;) {  // a comment up to the size
    const std::size_t n = std::min<std::size_t>(255, left - 1);
    large.push_back(static_cast<std::uint8_t>(n));
    large.insert(large.end(), n, 'x');
    left -= n + 1;
  }
  large.push_back(0);
  large.insert(large.end(), frame.begin(), frame.end());
  Write(folder, "gif_frame_of_3_6_megapixels_in_704_bytes.gif", large);
  // ... an RGBA PNG whose data ends after a few rows ...
  Bytes png = PngHead(16384, 16384, 6);
  Chunk(png, "IDAT", Deflated(Bytes(2 * (1 + 4 * 16384), 0)));
  Chunk(png, "IEND", {});
  Write(folder, "png_too_small_for_its_size.png", png);
  // ... and a colour JPEG (4:2:0), sequential and progressive, with a few
  // hundred bytes of coded data.
  for (const bool progressive : {false, true}) {
    Bytes jpeg = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
    jpeg.insert(jpeg.end(), 64, 16);
    jpeg.insert(jpeg.end(), {0xFF, static_cast<std::uint8_t>(progressive ? 0xC2 : 0xC0), 0x00, 0x11, 8, 0x40, 0x00,
                             0x40, 0x00, 3, 1, 0x22, 0, 2, 0x11, 0, 3, 0x11, 0});
    for (const std::uint8_t table : {0x00, 0x10}) {
      jpeg.insert(jpeg.end(), {0xFF, 0xC4, 0x00, 0x14, table, 1});
      jpeg.insert(jpeg.end(), 16, 0);
    }
    jpeg.insert(jpeg.end(), {0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0,
                             static_cast<std::uint8_t>(progressive ? 0 : 63), 0});
    jpeg.insert(jpeg.end(), 400, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    Write(folder, progressive ? "progressive_jpeg_too_small_for_its_size.jpg" : "jpeg_too_small_for_its_size.jpg",
          jpeg);
  }

  // A progressive 2048x2048 JPEG, three components 1x1, one DC scan of a few
  // zero bytes, each marker after SOI behind the bytes 00 11 (which libjpeg
  // passes over) and a TEM marker after SOI: within the fuzz targets' lowered
  // limit as a picture, past it with the 25 MB of coefficients libjpeg keeps
  // beside it.
  Bytes progressive = {0xFF, 0xD8, 0xFF, 0x01, 0x00, 0x11, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  progressive.insert(progressive.end(), 64, 1);
  progressive.insert(progressive.end(), {0x00, 0x11, 0xFF, 0xC2, 0x00, 0x11, 8, 0x08, 0x00, 0x08, 0x00, 3, 1, 0x11,
                                         0, 2, 0x11, 0, 3, 0x11, 0, 0x00, 0x11, 0xFF, 0xC4, 0x00, 0x14, 0x00, 1});
  progressive.insert(progressive.end(), 16, 0);
  progressive.insert(progressive.end(), {0x00, 0x11, 0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 0, 0});
  progressive.insert(progressive.end(), 64, 0);
  progressive.insert(progressive.end(), {0xFF, 0xD9});
  Write(folder, "progressive_jpeg_coefficients_past_the_limit.jpg", progressive);

  // One flat colour at 400x400 coded arithmetically: 211 bytes, genuine.
  assets::WriteJpeg(folder + "/arithmetic_flat_400x400.jpg", assets::Picture(400, 400, assets::Rgb(96, 96, 96)),
                    {.arithmetic = true});
  // Progressive grey pictures whose last scan comes 300 times, coded
  // arithmetically and in Huffman codes: small twins of 2896x2896 files that
  // repeated it thousands of times, each repeat decoded over the whole
  // picture for seconds on end.
  for (const bool arithmetic : {true, false})
    assets::WriteJpeg(folder + (arithmetic ? "/progressive_arithmetic_last_scan_repeated.jpg"
                                           : "/progressive_last_scan_repeated.jpg"),
                      assets::Picture(64, 64, assets::Rgb(96, 96, 96)),
                      {.arithmetic = arithmetic, .progressive = true, .grey = true, .lastScanRepeats = 300});
  // A genuine flat grey 4096x4096 PNG in 16 KB: within deflate's best case,
  // but 64 MB as a picture from a few bytes (its 10000x10000 twin in 97 KB
  // took 390 MB and seconds).
  Bytes flat = PngHead(4096, 4096, 0);
  Chunk(flat, "IDAT", Deflated(Bytes(std::size_t{4096} * (1 + 4096), 0)));
  Chunk(flat, "IEND", {});
  Write(folder, "flat_grey_4096x4096_in_16_kilobytes.png", flat);

  // Small twins of files whose parts that make no pixels a library read all
  // the same (compressed text chunks, a JFIF extension's thumbnail), of a
  // picture of many colours matched to an 8-bit screen one by one, of JPEGs
  // whose scan libjpeg refuses only once room for the whole picture is made,
  // and of genuine files once refused (long progressions) or carrying the
  // metadata genuine files carry.
  const auto bytes = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  assets::Picture picture(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) picture.At(x, y) = assets::Rgb(x * 4, 255 - y * 5, (x * y) % 256);
  Write(folder, "compressed_text_small.png", bytes(assets::PngWithCompressedText(3, 20000)));
  Write(folder, "many_colours_small.png", bytes(assets::ManyColoursPng(64)));
  Write(folder, "backward_selection_small.jpg", bytes(assets::BackwardSelectionJpeg(64, 4)));
  Write(folder, "selection_past_63_small.jpg", bytes(assets::BackwardSelectionJpeg(64, 3, true)));
  assets::WriteJpeg(folder + "/grey_20_scans_small.jpg", picture, {.grey = true, .scans = assets::LongGreyProgression()});
  assets::WriteJpeg(folder + "/colour_39_scans_small.jpg", picture, {.scans = assets::LongColourProgression()});
  assets::WriteJpeg(folder + "/successive_approximation_10_small.jpg", picture,
                    {.arithmetic = true, .scans = assets::SuccessiveApproximation(3, 10), .sampled444 = true});
  const std::string jpeg = assets::JpegBytes(picture, {});
  const std::string thumbnail = assets::JpegBytes(assets::Picture(8, 6, assets::Rgb(40, 80, 120)), {});
  Write(folder, "jfxx_thumbnail_small.jpg", bytes(assets::WithSegmentFirst(jpeg, assets::JfxxThumbnail(thumbnail))));
  Write(folder, "metadata_small.jpg", bytes(assets::WithMetadata(jpeg, thumbnail)));
  Write(folder, "metadata_small.png", bytes(assets::WithChunksFirst(assets::PngBytes(picture), assets::PngMetadata())));

  // Small twins of 2896x2896 JPEGs whose scans go over the picture again and
  // again for little or no coded data (or fill its blocks from a few KB of
  // arithmetic-coded data, or with large coefficients from a few hundred
  // bytes), and a file with a marker libjpeg does not know.
  for (const assets::NamedBytes& f : assets::RepeatedPassesJpegs(true)) Write(folder, f.name.c_str(), bytes(f.bytes));
  for (const assets::NamedBytes& f : assets::LargeCoefficientJpegs(true)) Write(folder, f.name.c_str(), bytes(f.bytes));
  Write(folder, "unknown_marker_small.jpg", bytes(jpeg.substr(0, 2) + std::string("\xFF\xF0", 2) + jpeg.substr(2)));

  // Frames of component counts the decoders make no true picture of (5 to 10
  // components made FreeImage's decoder write past its bitmap).
  for (const assets::NamedBytes& f : assets::ComponentCountJpegs()) Write(folder, f.name.c_str(), bytes(f.bytes));
  return 0;
}
