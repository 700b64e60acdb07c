// Writes the sound length fuzz target's seeds that stand for files which once
// cost a program gigabytes: `make_sound_corpus <folder>`. The other seeds in
// that folder were kept as the tests made them.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/sound.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path folder = argv[1];
  fs::create_directories(folder);
  using assets::OggPages;
  // Hours inside pages whose checksum is wrong: counted as seconds, decoded whole.
  assets::WriteStretchedOgg(folder / "vorbis_hour_hidden.ogg", 3600, 1000, OggPages::InsideDamagedPages);
  assets::WriteStretchedOgg(folder / "vorbis_15_hours_hidden.ogg", 15 * 3600, 500, OggPages::InsideDamagedPages);
  assets::WriteStretchedOpus(folder / "opus_hour_hidden.ogg", 3600, OggPages::InsideDamagedPages);
  // Setups of codebooks of 8 million entries each: 2.1 GB and 335 MB in libvorbis.
  assets::WriteHugeCodebooksOgg(folder / "codebooks_256.ogg", 256);
  assets::WriteHugeCodebooksOgg(folder / "codebooks_40.ogg", 40);
  // Setups alone, for the codebook reader: one of huge books, one with lookup tables.
  std::ofstream(folder / "setup_huge_books.bin", std::ios::binary) << assets::HugeCodebooksSetup(3, (1u << 23) - 1);
  std::ofstream(folder / "setup_lookup_tables.bin", std::ios::binary) << assets::HugeCodebooksSetup(3, 625, 4, true);
  return 0;
}
