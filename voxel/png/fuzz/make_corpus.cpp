// Writes the decoder's seed corpus: one small picture per colour type and
// depth, interlaced and not, every filter. Run: make_corpus <folder>.
#include <cstdio>
#include <string>

#include "png_builder.h"

using namespace voxel::testing;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  struct Kind { int type, depth; };
  const Kind kinds[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1},
                        {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  int n = 0;
  for (const Kind& k : kinds) {
    for (int interlace = 0; interlace <= 1; ++interlace) {
      const SampleImage im = RandomImage(5, 4, k.depth, k.type, 100 + n, k.type == 3 ? 3 : 0);
      std::vector<Bytes> extra;
      if (k.type == 3) extra = {Chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}), Chunk("tRNS", {0, 128})};
      if (k.type == 0) extra = {Chunk("tRNS", {0, 1})};
      if (k.type == 2) extra = {Chunk("tRNS", {0, 1, 0, 2, 0, 3})};
      const Bytes png = BuildPng(im, interlace, extra, [](int row) { return row % 5; });
      const std::string name = std::string(argv[1]) + "/t" + std::to_string(k.type) + "d" + std::to_string(k.depth) +
                               (interlace ? "i" : "") + ".png";
      std::FILE* f = std::fopen(name.c_str(), "wb");
      if (!f) return 1;
      std::fwrite(png.data(), 1, png.size(), f);
      std::fclose(f);
      ++n;
    }
  }
  // Forged headers that state a huge picture over the data of one empty row:
  // past 2 GB of pixels (1024^3 voxels), and a 1024 x 1024 x 256 document
  // (the size of a Buttons.png that once took 2.2 GB to refuse).
  const auto write = [&](const std::string& name, const Bytes& bytes) {
    std::FILE* out = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb");
    if (!out) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return true;
  };
  const Bytes emptyRows(4096, 0);
  const Bytes stream = Deflate(emptyRows);
  if (!write("huge_header.png", Join({Signature(), Chunk("IHDR", HeaderData(1024, 1u << 20, 8, 6, 0)),
                                      Chunk("IDAT", stream), Chunk("IEND", {})})) ||
      !write("buttons_1gb_cut.png",
             Join({Signature(), Chunk("IHDR", HeaderData(1024, 1u << 18, 8, 6, 0)),
                   Chunk("voXd", {'e', 'p', 't', 'h', 0, 0, 1, 0}), Chunk("IDAT", stream), Chunk("IEND", {})})))
    return 1;

  // Documents: slices with the depth chunk right after the header.
  const SampleImage slices = RandomImage(4, 12, 8, 6, 7);
  Bytes doc = BuildPng(slices, 0, {}, [](int) { return 0; });
  const Bytes depth = Chunk("voXd", {'e', 'p', 't', 'h', 0, 0, 0, 3});
  doc.insert(doc.begin() + 33, depth.begin(), depth.end());
  std::FILE* f = std::fopen((std::string(argv[1]) + "/document.png").c_str(), "wb");
  if (!f) return 1;
  std::fwrite(doc.data(), 1, doc.size(), f);
  std::fclose(f);
  return 0;
}
