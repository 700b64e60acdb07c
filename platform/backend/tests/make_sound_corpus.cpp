// Writes the sound fuzz targets' seeds that stand for files which once cost a
// program gigabytes or crashed its mixer: `make_sound_corpus <folder>`. The
// other seeds in that folder were kept as the tests made them.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
  // A sampler chunk stating 0x7FFFFFFF loops: the mixer's WAV reader read
  // them past the chunk and crashed, with and without a data chunk after it.
  const std::string loops = assets::WavLoopChunk(0x7FFFFFFF);
  assets::Sound tone = assets::Tone(assets::Wave::Sine, 440, 440, 0.01);
  assets::WriteWav(folder / "wav_loops.wav", tone, 16, loops);
  std::string noData = assets::WavBytes(assets::Sound{}, 16, loops);
  noData.resize(noData.size() - 8);  // without the data chunk's header
  noData[4] = static_cast<char>(noData.size() - 8);
  std::ofstream(folder / "wav_loops_no_data.wav", std::ios::binary) << noData;
  // 8,192 bytes at 1 Hz: 930 MB at the mixer's rate, as a theme.
  assets::Sound slow;
  slow.rate = 1;
  slow.samples.assign(8192, 0.25f);
  assets::WriteWav(folder / "wav_1_hz.wav", slow, 8);
  return 0;
}
