// Writes the sounds that once stalled a program or played as silence, at
// their full size, for plat_sound_hold and duel_sound_peak:
// `plat_forged_sounds FOLDER`. The load fuzzer's seeds are their small twins.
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
  auto put = [&](const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; };
  // A genuine 3 s stereo beat at 48 kHz, quality 5: short blocks from its start.
  assets::WriteOgg(folder / "beat_48k_q5.ogg", assets::Beat(3, 48000, 2), 0.5);
  // Hybrid full-band packets of six 20 ms frames of 2 bytes each: mono (299 s
  // in 38 KB), and 128 streams for 2 channels.
  const std::string hybrid = assets::ForgedOpusPacket(15, 6, 2, 1, '\xFF');
  put("opus_hybrid.ogg", assets::ForgedOpusStream({}, hybrid, 2490, 1));
  put("opus_128_streams.ogg",
      assets::ForgedOpusStream({2, 128, 127}, assets::ForgedOpusPacket(15, 6, 2, 128, '\xFF'), 50, 1));
  // Setups whose tables took a second to build: 11 residues sharing a book
  // of 65,536 entries of 16 dimensions; 22 books of 65,536 entries of 4
  // dimensions for a residue of type 2 over 8 channels; the first again on
  // pages of one segment, its setup padded to 4.6 KB; 90 chained links of 2
  // residues sharing a book of 4,096 entries of 12 dimensions.
  const std::string residues = assets::ForgedSetupPacket(assets::ResiduesSharingABook(11));
  put("vorbis_11_residues.ogg", assets::ForgedVorbisStream(residues, 1, 3000, 1));
  put("vorbis_22_books.ogg",
      assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::InterleavedResidueBooks(22)), 8, 3000, 1));
  std::string padded = residues;
  padded.resize(4600, '\0');
  put("vorbis_one_segment_pages.ogg", assets::OggOneSegmentPages(assets::ForgedVorbisStream(padded, 1, 10, 1)));
  std::string chain;
  const std::string link = assets::ForgedSetupPacket(assets::ResiduesSharingABook(2, 12));
  for (std::uint32_t serial = 1; serial <= 90; ++serial)
    chain += assets::OggOneSegmentPages(assets::ForgedVorbisStream(link, 1, 1, serial));
  put("vorbis_90_links.ogg", chain);
  // Streams stating a rate of 1 Hz.
  assets::WriteStretchedOgg(folder / "vorbis_1_hz.ogg", 3000, 1);
  put("opus_1_hz.ogg", assets::ForgedOpusStream({1, 1, 0, 1}, assets::ForgedOpusPacket(3, 2, 0, 1, 0), 2500, 1));
  return 0;
}
