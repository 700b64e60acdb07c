// Writes the picture fuzz target's seeds that stand for files which once
// stalled face 1's loading: `make_picture_corpus <folder>`. The other seeds
// in that folder were kept as the fuzzer or the tests found them.
#include <zlib.h>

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
  return 0;
}
