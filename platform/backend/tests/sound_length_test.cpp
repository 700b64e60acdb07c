// How long a sound file can play, read before it is decoded: never less
// than a decoder would make of it, whatever its headers claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "kit/sound.h"
#include "platform/backend/sound_length.h"
#include "platform/harness/scratch_dir.h"

namespace {

using namespace plat;
using namespace std::string_literals;
using Bytes = std::string;

constexpr double kNoLimit = std::numeric_limits<double>::infinity();

void Le(Bytes& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 255));
}

backend::SoundLength Measure(const Bytes& bytes, double limit = kNoLimit) {
  std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  const backend::SoundLength length = backend::MeasureSound(f, limit);
  std::fclose(f);
  return length;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// ---- WAV

struct Format {
  int tag, channels, rate, blockAlign, bits;
};

Bytes Wav(Format f, std::uint32_t statedData, std::size_t heldData) {
  Bytes fmt;
  Le(fmt, f.tag, 2);
  Le(fmt, f.channels, 2);
  Le(fmt, f.rate, 4);
  Le(fmt, static_cast<std::uint64_t>(f.rate) * f.blockAlign, 4);
  Le(fmt, f.blockAlign, 2);
  Le(fmt, f.bits, 2);
  Bytes out = "RIFF";
  Le(out, 0, 4);
  out += "WAVE";
  out += "LIST";  // a chunk to step over first
  Le(out, 3, 4);
  out += "abc";
  out.push_back(0);  // its pad byte
  out += "fmt ";
  Le(out, fmt.size(), 4);
  out += fmt;
  out += "data";
  Le(out, statedData, 4);
  out.append(heldData, '\x80');
  return out;
}

TEST(SoundLength, WavPlaysItsDataAtItsRateNeverLongerThanTheFileHolds) {
  struct Case {
    const char* what;
    Bytes file;
    double atLeast, atMost;
  } cases[] = {
      {"16-bit stereo", Wav({1, 2, 8000, 4, 16}, 32000, 32000), 1, 1},
      {"8-bit mono at 1 Hz", Wav({1, 1, 1, 1, 8}, 4000, 4000), 4000, 4000},
      {"a data chunk stating 4 GB", Wav({1, 1, 100, 1, 8}, 0xFFFFFFFF, 800), 8, 8},
      {"a frame size too small for its samples", Wav({1, 1, 100, 1, 16}, 800, 800), 8, 8},
      // IMA ADPCM: 256-byte blocks of 505 samples each.
      {"IMA ADPCM", Wav({0x11, 1, 100, 256, 4}, 1024, 1024), 4 * 505 / 100.0, 30},
      {"no rate", Wav({1, 1, 0, 1, 8}, 800, 800), 0, 0},
  };
  for (const Case& c : cases) {
    const backend::SoundLength length = Measure(c.file);
    EXPECT_EQ(length.kind, backend::SoundKind::Wav) << c.what;
    EXPECT_GE(length.seconds, c.atLeast) << c.what;
    EXPECT_LE(length.seconds, c.atMost) << c.what;
  }
}

TEST(SoundLength, OnlyOggAndWavAreKnownByTheirFirstBytes) {
  EXPECT_EQ(Measure("ID3\x03 an MP3").kind, backend::SoundKind::Other);
  EXPECT_EQ(Measure("RIFF\x04\0\0\0AVI "s).kind, backend::SoundKind::Other);
  EXPECT_EQ(Measure("").kind, backend::SoundKind::Other);
  EXPECT_EQ(Measure("RIFF\x04\0\0\0WAVE"s).kind, backend::SoundKind::Wav);
}

// ---- Ogg (pages without checksums: they are not looked at)

// With `goesOn`, the last packet (a multiple of 255 bytes) goes on on the next page.
Bytes Page(int flags, std::uint32_t serial, const std::vector<Bytes>& packets, bool goesOn = false) {
  Bytes lacing, body;
  for (const Bytes& p : packets) {
    std::size_t n = p.size();
    for (; n >= 255; n -= 255) lacing.push_back(static_cast<char>(255));
    if (!goesOn || &p != &packets.back()) lacing.push_back(static_cast<char>(n));
    body += p;
  }
  Bytes out = "OggS";
  out.push_back(0);
  out.push_back(static_cast<char>(flags));
  Le(out, 0, 8);  // granule position: not believed
  Le(out, serial, 4);
  Le(out, 0, 8);  // page number, checksum
  out.push_back(static_cast<char>(lacing.size()));
  return out + lacing + body;
}

Bytes OpusHead() {
  Bytes head = "OpusHead";
  head.push_back(1);  // version
  head.push_back(1);  // channels
  Le(head, 312, 2);
  Le(head, 48000, 4);
  Le(head, 0, 3);
  return head;
}

TEST(SoundLength, OpusPacketsCountAsTheirFirstByteSays) {
  struct Case {
    Bytes packet;
    double samples;
  } cases[] = {
      {"\xF8", 960},           // CELT 20 ms, one frame
      {"\xF9", 1920},          // two frames
      {"\xFB\x03", 2880},      // three frames, counted
      {"\xFB\x3F", 5760},      // 63 frames: no more than 120 ms
      {"\x00"s, 480},          // SILK 10 ms
      {"\x18", 2880},          // SILK 60 ms
      {Bytes(), 5760},         // empty: the longest
      {"\xFB", 5760},          // count byte missing: the longest
  };
  for (const Case& c : cases) {
    const Bytes file = Page(0x02, 7, {OpusHead()}) + Page(0, 7, {"OpusTags"}) +
                       Page(0, 7, std::vector<Bytes>(100, c.packet));
    const backend::SoundLength length = Measure(file);
    EXPECT_FALSE(length.noStream);
    // The two header packets count too, as at most 120 ms each.
    EXPECT_NEAR(length.seconds, (100 * c.samples + 2 * 5760) / 48000, 1e-9) << c.samples;
  }
}

TEST(SoundLength, EveryVorbisPacketCountsWhateverThePagesSay) {
  harness::ScratchDir dir;
  assets::WriteStretchedOgg(dir / "long.ogg", 2 * 3600, 1000);
  const Bytes stretched = ReadFile(dir / "long.ogg");
  EXPECT_LT(stretched.size(), 20000u);
  EXPECT_NEAR(Measure(stretched).seconds, 7200, 10);
  // Counting stops past the limit, within a page.
  EXPECT_GT(Measure(stretched, 300).seconds, 300);
  EXPECT_LT(Measure(stretched, 300).seconds, 600);

  // A real sound is never counted shorter than it plays.
  assets::WriteOgg(dir / "tone.ogg", assets::Tone(assets::Wave::Square, 200, 2000, 3.0));
  const backend::SoundLength tone = Measure(ReadFile(dir / "tone.ogg"));
  EXPECT_GE(tone.seconds, 3);
  EXPECT_LT(tone.seconds, 6);

  // Bytes between pages are skipped as a decoder does; a packet carried on
  // over two pages counts once; a page cut short is the end.
  const Bytes vorbisId = stretched.substr(28, 30);
  Bytes file = Page(0x02, 1, {vorbisId}) + "junk" + Page(0, 1, {"a", Bytes(255, 'b')}, true) +
               Page(0x01, 1, {"rest of b", "c"});
  const double packet = 1024.0 / 1000;  // a long block at 1000 Hz, the stretched file's
  EXPECT_NEAR(Measure(file).seconds, 4 * packet, 1e-9);
  file += Page(0, 1, {"d", "e"}).substr(0, 30);
  EXPECT_NEAR(Measure(file).seconds, 4 * packet, 1e-9);
}

TEST(SoundLength, AnOggWithoutVorbisOrOpusHasNoStream) {
  const backend::SoundLength length = Measure(Page(0x02, 3, {"\x80theora"}) + Page(0, 3, {"x", "y"}));
  EXPECT_EQ(length.kind, backend::SoundKind::Ogg);
  EXPECT_TRUE(length.noStream);
  EXPECT_EQ(length.seconds, 0);
}

}  // namespace
