// How long a sound file can play, read before it is decoded: never less
// than a decoder would make of it, whatever its headers claim.
#include <gtest/gtest.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kit/sound.h"
#include "platform/backend/ogg_pages.h"
#include "platform/backend/sound_length.h"
#include "platform/backend/vorbis_setup.h"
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

// ---- Ogg

// The pages of one stream, numbered in turn, each with its checksum.
class Stream {
 public:
  explicit Stream(std::uint32_t serial) : serial_(serial) {}

  // With `goesOn`, the last packet (a multiple of 255 bytes) goes on on the
  // next page.
  Bytes Page(int flags, const std::vector<Bytes>& packets, bool goesOn = false) {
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
    Le(out, serial_, 4);
    Le(out, number_++, 4);
    Le(out, 0, 4);
    out.push_back(static_cast<char>(lacing.size()));
    out += lacing + body;
    const auto* bytes = reinterpret_cast<const unsigned char*>(out.data());
    Bytes checksum;
    Le(checksum, backend::OggPageChecksum(bytes, out.size()), 4);
    return out.replace(22, 4, checksum);
  }

 private:
  std::uint32_t serial_;
  std::uint32_t number_ = 0;
};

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
    Stream opus(7);
    Bytes file = opus.Page(0x02, {OpusHead()});
    file += opus.Page(0, {"OpusTags"});
    file += opus.Page(0, std::vector<Bytes>(100, c.packet));
    const backend::SoundLength length = Measure(file);
    EXPECT_FALSE(length.noStream);
    // The two header packets count too, as at most 120 ms each.
    EXPECT_NEAR(length.seconds, (100 * c.samples + 2 * 5760) / 48000, 1e-9) << c.samples;
  }
}

Bytes VorbisId() {
  harness::ScratchDir dir;
  assets::WriteStretchedOgg(dir / "id.ogg", 1, 1000);
  return ReadFile(dir / "id.ogg").substr(28, 30);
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
}

// The decoders' Ogg library drops a page whose checksum is wrong and looks
// for the next page from the byte after its start, inside the damaged page:
// pages hidden there are played. A page the file's end cuts short ends it.
TEST(SoundLength, PagesCountAsTheOggLibraryFindsThem) {
  harness::ScratchDir dir;
  assets::WriteStretchedOgg(dir / "vorbis.ogg", 3600, 1000, assets::OggPages::InsideDamagedPages);
  assets::WriteStretchedOpus(dir / "opus.ogg", 3600, assets::OggPages::InsideDamagedPages);
  for (const char* name : {"vorbis.ogg", "opus.ogg"}) {
    const Bytes hidden = ReadFile(dir / name);
    EXPECT_LT(hidden.size(), 65000u) << name;
    EXPECT_GE(Measure(hidden).seconds, 3600) << name;
    EXPECT_LT(Measure(hidden).seconds, 3700) << name;
  }

  Stream vorbis(1);
  const double packet = 1024.0 / 1000;  // a long block at 1000 Hz, the stretched file's
  Bytes file = vorbis.Page(0x02, {VorbisId()});
  file += "junk";  // skipped, as between any two pages
  file += vorbis.Page(0, {"a", Bytes(255, 'b')}, true);
  file += vorbis.Page(0x01, {"rest of b", "c"});  // b counts once
  EXPECT_NEAR(Measure(file).seconds, 4 * packet, 1e-9);

  Bytes damaged = vorbis.Page(0, {"d", "e"});
  damaged[22] ^= 1;  // its checksum
  EXPECT_NEAR(Measure(file + damaged).seconds, 4 * packet, 1e-9);
  Bytes inside = vorbis.Page(0, {"f"});
  inside += vorbis.Page(0, {"g", "h"});
  damaged = Stream(1).Page(0, {inside});
  damaged[22] ^= 1;
  EXPECT_NEAR(Measure(file + damaged).seconds, 7 * packet, 1e-9);
  // Cut short by the end, a page is no page, nor what it holds.
  EXPECT_NEAR(Measure(file + Stream(1).Page(0, {inside}).substr(0, 40)).seconds, 4 * packet, 1e-9);

  // A stream begun again on its serial at another rate: the decoder may go
  // on at either, so its packets count at the slower.
  Bytes fastId = VorbisId();
  fastId.replace(12, 4, "\x44\xAC\0\0"s);  // 44100 Hz
  for (const auto& [first, second] : {std::pair{VorbisId(), fastId}, std::pair{fastId, VorbisId()}}) {
    Stream chained(3);
    file = chained.Page(0x02, {first, "a"});
    file += chained.Page(0x02, {second, "b"});
    const double firstPackets = first == fastId ? 2 * 1024.0 / 44100 : 2 * packet;
    EXPECT_NEAR(Measure(file).seconds, firstPackets + 2 * packet, 1e-9);
  }
}

TEST(SoundLength, AnOggWithoutVorbisOrOpusHasNoStream) {
  Stream theora(3);
  Bytes file = theora.Page(0x02, {"\x80theora"});
  file += theora.Page(0, {"x", "y"});
  const backend::SoundLength length = Measure(file);
  EXPECT_EQ(length.kind, backend::SoundKind::Ogg);
  EXPECT_TRUE(length.noStream);
  EXPECT_EQ(length.seconds, 0);
}

// libvorbis makes room for every codebook entry of a setup (and the values
// of books with a lookup table) as it reads it, and builds the tables to
// decode them when the stream is made ready: held to what real encoders
// write, per book, per setup and over the whole file, where a larger file
// may hold more. Each setup here is spread over two pages.
TEST(SoundLength, SetupsWithMoreCodebookEntriesThanARealSoundAreRefused) {
  constexpr std::uint32_t kBig = (1u << 23) - 1;
  const Bytes longComments(60000, 'c');
  struct Case {
    const char* what;
    int books;
    std::uint32_t entries;
    int dimensions;
    bool lookup;
    int streams;
    bool refused;
    Bytes comments = {};
  } cases[] = {
      {"the 40 books of 8 million entries", 40, kBig, 1, false, 1, true},
      {"a book at the bound", 1, 1 << 16, 1, false, 1, false},
      {"a book past it", 1, (1 << 16) + 1, 1, false, 1, true},
      {"books up to the setup's bound", 19, 1 << 12, 1, false, 1, false},
      {"books past it", 20, 1 << 12, 1, false, 1, true},
      {"a book's values at the bound", 1, 1 << 14, 16, true, 1, false},
      {"a book's values past it", 1, 1 << 14, 17, true, 1, true},
      {"the small file's bound over three streams", 12, 1 << 12, 1, false, 3, false},
      {"past it over three streams", 13, 1 << 12, 1, false, 3, true},
      {"as much in a file of 180 KB", 13, 1 << 12, 1, false, 3, false, longComments},
      {"the setup's bound over three streams of 180 KB", 19, 1 << 12, 1, false, 3, false, longComments},
  };
  const Bytes id = VorbisId();
  for (const Case& c : cases) {
    assets::ForgedSetup forged;
    forged.books.assign(static_cast<std::size_t>(c.books), {c.entries, c.dimensions, c.lookup ? 1 : 0});
    // Bytes after the setup's end do not matter: room to split it.
    const Bytes setup = assets::ForgedSetupPacket(forged) + Bytes(255, '\0');
    Bytes file;
    for (int n = 0; n < c.streams; ++n) {
      Stream vorbis(10 + n);
      file += vorbis.Page(0x02, {id});
      file += vorbis.Page(0, {"\x03vorbis comments" + c.comments, setup.substr(0, 255)}, true);
      file += vorbis.Page(0x01, {setup.substr(255), "\x00"s});
    }
    const char* damaged = Measure(file).damaged;
    EXPECT_EQ(damaged != nullptr, c.refused) << c.what;
    if (c.refused) {
      EXPECT_STREQ(damaged, "Vorbis setup larger than any real sound's") << c.what;
    }
  }

  // Real sounds, with the most and the least an encoder writes.
  harness::ScratchDir dir;
  const assets::Sound tone = assets::Tone(assets::Wave::Saw, 100, 4000, 1.0, 0.5, 44100);
  assets::WriteOgg(dir / "best.ogg", assets::Stereo(tone), 1.0);
  assets::WriteOgg(dir / "least.ogg", assets::Tone(assets::Wave::Saw, 100, 3000, 1.0, 0.5, 8000), -0.1);
  for (const char* name : {"best.ogg", "least.ogg"}) EXPECT_EQ(Measure(ReadFile(dir / name)).damaged, nullptr) << name;
}

// A decoder that can seek looks for pages from wherever it seeks to: from
// inside a page's body it finds the pages hidden there (a whole stream, with
// a setup of 2 GB), past a page cut short by the end the pages reading
// forward never reaches. Either makes the file damaged; capture patterns
// without a sound checksum and pages inside damaged pages do not.
TEST(SoundLength, APageHiddenWhereOnlySeekingFindsItMakesTheFileDamaged) {
  constexpr const char* kHidden = "Ogg pages hidden inside other pages";
  Stream other(2);
  const Bytes otherPages = other.Page(0x02, {VorbisId()}) + other.Page(0, {"\x03vorbis", "x"});
  Bytes cutShort = Stream(1).Page(0, {Bytes(300, 'z')});
  cutShort.resize(100);
  Bytes brokenCapture = Stream(2).Page(0x02, {VorbisId()});
  brokenCapture[40] ^= 1;
  Bytes damagedAround = Stream(1).Page(0, {otherPages});
  damagedAround[22] ^= 1;
  const Bytes straddling = Stream(1).Page(0, {Bytes(100, '\0') + otherPages.substr(0, 2)}) + otherPages.substr(2);
  struct Case {
    const char* what;
    Bytes after;  // the pages after a stream's first page
    const char* damaged;
  } cases[] = {
      {"pages inside a page's body", Stream(1).Page(0, {Bytes(500, '\0') + otherPages + Bytes(4096, '\0')}), kHidden},
      {"a capture pattern opening a body, no page", Stream(1).Page(0, {"OggS" + Bytes(251, '\0')}), nullptr},
      {"pages beginning in a page's last bytes", straddling, kHidden},
      {"pages past a page cut short", cutShort + otherPages, kHidden},
      {"a capture pattern in a body, no sound checksum", Stream(1).Page(0, {brokenCapture}), nullptr},
      {"pages inside a damaged page", damagedAround, nullptr},
      {"pages after the last", otherPages, nullptr},
  };
  for (const Case& c : cases) {
    Stream vorbis(1);
    const Bytes file = vorbis.Page(0x02, {VorbisId()}) + c.after;
    const char* damaged = Measure(file).damaged;
    EXPECT_STREQ(damaged ? damaged : "", c.damaged ? c.damaged : "") << c.what;
  }
  EXPECT_STREQ(Measure(assets::OggHidingPages(otherPages)).damaged, kHidden);
}

// What the decoder does for an effect: every sample of every channel, each
// coupled channel pair gone over again.
TEST(SoundLength, TheWorkOfDecodingCountsRateChannelsAndLength) {
  harness::ScratchDir dir;
  struct Case {
    int rate, channels;
    double seconds;
  } cases[] = {{220500, 8, 100}, {22050, 8, 297}, {1000, 1, 600}};
  for (const Case& c : cases) {
    assets::WriteStretchedOgg(dir / "s.ogg", c.seconds, c.rate, assets::OggPages::Plain, c.channels);
    const backend::SoundLength length = Measure(ReadFile(dir / "s.ogg"));
    EXPECT_NEAR(length.seconds, c.seconds, c.seconds / 50) << c.rate;
    EXPECT_NEAR(length.work, c.seconds * c.rate * c.channels, c.seconds * c.rate * c.channels / 50) << c.rate;
  }
  // 256 steps coupling a stereo stream's two channels: 66 channels' worth.
  assets::ForgedSetup coupled;
  coupled.books = {{1, 1, 1}};
  coupled.channels = 2;
  coupled.couplingSteps = 256;
  const Bytes file = assets::ForgedVorbisStream(assets::ForgedSetupPacket(coupled), 2, 1000, 4);
  const backend::SoundLength length = Measure(file);
  EXPECT_EQ(length.damaged, nullptr);
  EXPECT_NEAR(length.work, length.seconds * 22050 * (2 + 256 / 4.0), length.work / 100);
}

// A setup is read whole, field by field as libvorbis reads it: what it
// refuses is refused here, what it takes is taken, and whatever it would
// build is counted. Residues share a book of 16 dimensions and 65,536
// entries: each one's table of partition combinations takes 5.8 MB.
TEST(SoundLength, SetupsAreReadWholeAsTheDecoderReadsThem) {
  // A real encoder's setup, and every change of one bit in it (and every
  // cut) is taken or refused as libvorbis takes or refuses it.
  vorbis_info info;
  vorbis_comment comment;
  harness::ScratchDir dir;
  assets::WriteOgg(dir / "real.ogg", assets::Stereo(assets::Tone(assets::Wave::Saw, 100, 900, 0.2)), 0.4);
  const Bytes real = ReadFile(dir / "real.ogg");
  std::vector<Bytes> headers;
  {
    std::FILE* f = fmemopen(const_cast<char*>(real.data()), real.size(), "rb");
    backend::OggPageReader pages(f, [](std::uint32_t) { return true; });
    backend::OggPage page;
    Bytes packet;
    while (headers.size() < 3 && pages.Next(page))
      for (int i = 0, at = 0; i < page.segments && headers.size() < 3; at += page.lacing[i++]) {
        packet.append(reinterpret_cast<const char*>(page.body) + at, page.lacing[i]);
        if (page.lacing[i] < 255) headers.push_back(std::exchange(packet, {}));
      }
    std::fclose(f);
  }
  ASSERT_EQ(headers.size(), 3u);
  auto libvorbisTakes = [&](Bytes setup) {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    bool taken = true;
    for (int i = 0; i < 3; ++i) {
      Bytes& bytes = i == 2 ? setup : headers[static_cast<std::size_t>(i)];
      ogg_packet p{reinterpret_cast<unsigned char*>(bytes.data()), static_cast<long>(bytes.size()), i == 0, 0, 0, i};
      taken = taken && vorbis_synthesis_headerin(&info, &comment, &p) == 0;
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return taken;
  };
  auto weTake = [](const Bytes& setup) {
    return backend::VorbisSetupBudget().Take(reinterpret_cast<const unsigned char*>(setup.data()), setup.size(), 2) ==
           backend::VorbisSetupVerdict::Fits;
  };
  const Bytes& setup = headers[2];
  ASSERT_TRUE(libvorbisTakes(setup));
  EXPECT_TRUE(weTake(setup));
  int differ = 0;
  for (std::size_t bit = 7 * 8; bit < setup.size() * 8; bit += 3) {
    Bytes changed = setup;
    changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << (bit % 8)));
    differ += weTake(changed) != libvorbisTakes(changed);
  }
  for (std::size_t cut = 8; cut < setup.size(); cut += 7) differ += weTake(setup.substr(0, cut));
  EXPECT_EQ(differ, 0);

  // The book before the huge ones has a lookup table of no dimensions: the
  // decoder reads on past it.
  // A floor of type 0 works through every bark band of every block.
  struct Case {
    const char* what;
    assets::ForgedSetup setup;
    backend::VorbisSetupVerdict verdict;
  } cases[] = {
      {"255 huge books after a lookup table of no dimensions", assets::HugeBooks(255, true),
       backend::VorbisSetupVerdict::TooLarge},
      {"6 residues' tables", assets::ResiduesSharingABook(6, 12), backend::VorbisSetupVerdict::Fits},
      {"7 residues' tables", assets::ResiduesSharingABook(7, 12), backend::VorbisSetupVerdict::TooLarge},
      {"11 residues of 65,536 combinations", assets::ResiduesSharingABook(11), backend::VorbisSetupVerdict::TooLarge},
      {"64 residues' tables", assets::ResiduesSharingABook(64), backend::VorbisSetupVerdict::TooLarge},
      {"22 books of 262,144 values", assets::InterleavedResidueBooks(22), backend::VorbisSetupVerdict::TooLarge},
      {"a floor of type 0, order 255 over 256 bands", assets::Floor0(255, 256), backend::VorbisSetupVerdict::Fits},
      {"a floor of type 0, order 255 over 65,535 bands", assets::Floor0(255, 65535),
       backend::VorbisSetupVerdict::TooLarge},
  };
  for (const Case& c : cases) {
    const Bytes packet = assets::ForgedSetupPacket(c.setup);
    EXPECT_EQ(backend::VorbisSetupBudget().Take(reinterpret_cast<const unsigned char*>(packet.data()), packet.size(), 1),
              c.verdict)
        << c.what;
  }
}

}  // namespace
