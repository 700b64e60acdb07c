// Writes the sound fuzz targets' seeds that stand for files which once cost a
// program gigabytes or seconds, crashed its mixer, played as silence or lost
// a part: `make_sound_corpus FOLDER`. The other seeds in that folder were
// kept as the tests made them. `make_sound_corpus --full FOLDER` writes the
// sounds that stalled a program or played as silence at their full size
// instead (each under 100 KB), for plat_sound_hold and duel_sound_peak.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/sound.h"

namespace {

namespace fs = std::filesystem;

// The seeds are their small twins.
void WriteStallingSounds(const fs::path& folder, bool full) {
  auto put = [&](const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; };
  // A beat at 48 kHz, quality 5: the mixer's own reader gave up on its first
  // short blocks. As Opus too.
  assets::WriteOgg(folder / "beat_48k_q5.ogg", assets::Beat(full ? 3 : 0.25, 48000, 2), 0.5);
  assets::WriteOpus(folder / "beat_opus.ogg", assets::Beat(full ? 3 : 0.25, 48000, 2), 64000);
  // Hybrid Opus frames (299 s of them in 38 KB took 1.7 s as an effect),
  // alone and as 128 streams for 2 channels.
  put("opus_hybrid_frames.ogg", assets::ForgedOpusStream({}, assets::ForgedOpusPacket(15, 6, 2, 1, '\xFF'), full ? 2490 : 200, 1));
  put("opus_128_streams.ogg",
      assets::ForgedOpusStream({2, 128, 127}, assets::ForgedOpusPacket(15, 6, 2, 128, '\xFF'), full ? 50 : 2, 1));
  // Setups whose tables took a second to build: 11 residues sharing a book
  // of 65,536 entries of 16 dimensions, also on pages of one segment; 22
  // books of 262,144 values over 8 channels; chained links of 0.7 MB each.
  const std::string elevenResidues = assets::ForgedSetupPacket(assets::ResiduesSharingABook(11));
  put("residues_11.ogg", assets::ForgedVorbisStream(elevenResidues, 1, full ? 3000 : 10, 1));
  put("residues_11_one_segment_pages.ogg",
      assets::OggOneSegmentPages(assets::ForgedVorbisStream(
          elevenResidues + std::string((full ? 4600 : 800) - elevenResidues.size(), '\0'), 1, 10, 1)));
  put("books_22_interleaved.ogg",
      assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::InterleavedResidueBooks(22)), 8, full ? 3000 : 10, 1));
  std::string links;
  for (std::uint32_t serial = 1; serial <= (full ? 90u : 10u); ++serial)
    links += assets::OggOneSegmentPages(
        assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::ResiduesSharingABook(2, 12)), 1, 1, serial));
  put("chained_setups.ogg", links);
  // Themes a sample long (Opus; Vorbis at quality 5; two chained links of 6
  // channels at quality 10): decoded again at each loop, every buffer of
  // the mixer restarted the decoder hundreds of times. They are their own
  // twins.
  assets::WriteOpus(folder / "opus_one_sample.ogg", assets::Flat(1, 48000, 2), 192000);
  assets::WriteOgg(folder / "vorbis_one_sample_q5.ogg", assets::Flat(1, 44100, 2), 0.5);
  put("chained_one_sample_links.ogg",
      assets::OggBytes(assets::Flat(1, 44100, 6), 1.0, 1) + assets::OggBytes(assets::Flat(1, 44100, 6), 1.0, 2));
  // A chain whose first link fits on a page: opened afresh, libvorbisfile
  // left that link out, and a theme kept as its first pass never played it.
  put("chain_short_first_link.ogg", assets::ChainWithAShortFirstLink());
  // Streams stating 1 Hz: a theme of the Vorbis one took 147 MB.
  assets::WriteStretchedOgg(folder / "vorbis_1_hz.ogg", 3000, 1);
  put("opus_1_hz.ogg", assets::ForgedOpusStream({1, 1, 0, 1}, assets::ForgedOpusPacket(3, 2, 0, 1, 0), full ? 2500 : 10, 1));
}

}  // namespace

int main(int argc, char** argv) {
  const bool full = argc == 3 && std::string(argv[1]) == "--full";
  if (argc != 2 && !full) {
    std::fprintf(stderr, "usage: %s [--full] FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[argc - 1];
  fs::create_directories(folder);
  if (full) {
    WriteStallingSounds(folder, true);
    return 0;
  }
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
  // Small twins of files whose decoder tables took hundreds of MB: 40 huge
  // books after one whose lookup table has no dimensions (335 MB); 24
  // residues sharing a book of 16 dimensions and 65,536 entries (140 MB); a
  // stream of 40 huge books hidden at the end of a page's body, which the
  // decoder finds scanning back from the end (335 MB).
  const std::string zeroSetup = assets::ForgedSetupPacket(assets::HugeBooks(40, true));
  std::ofstream(folder / "zero_dimensions.ogg", std::ios::binary) << assets::ForgedVorbisStream(zeroSetup, 1, 10, 1);
  const std::string residueSetup = assets::ForgedSetupPacket(assets::ResiduesSharingABook(24));
  std::ofstream(folder / "residues_24.ogg", std::ios::binary) << assets::ForgedVorbisStream(residueSetup, 1, 10, 1);
  std::ofstream(folder / "setup_residues_24.bin", std::ios::binary) << residueSetup;
  const std::string hidden = assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::HugeBooks(40)), 1, 0, 2);
  std::ofstream(folder / "stream_hidden_in_a_body.ogg", std::ios::binary) << assets::OggHidingPages(hidden);
  // 100 s of 8 channels at 220,500 Hz in 25 KB: decoded whole, ten times
  // the work of 100 s at 22,050 Hz.
  assets::WriteStretchedOgg(folder / "vorbis_8_channels_220_khz.ogg", 100, 220500, OggPages::Plain, 8);
  // A stereo stream whose one mapping couples its channels 256 times.
  assets::ForgedSetup coupled;
  coupled.books = {{1, 1, 1}};
  coupled.channels = 2;
  coupled.couplingSteps = 256;
  std::ofstream(folder / "coupled_256_times.ogg", std::ios::binary)
      << assets::ForgedVorbisStream(assets::ForgedSetupPacket(coupled), 2, 2000, 3);
  // A floor of type 0 of order 255 over 65,535 bark bands: 8 channels of it
  // in 16 KB took 28 s to decode.
  std::ofstream(folder / "floor0_65535_bands.ogg", std::ios::binary)
      << assets::ForgedVorbisStream(assets::ForgedSetupPacket(assets::Floor0(255, 65535)), 8, 10, 5);
  WriteStallingSounds(folder, false);
  return 0;
}
