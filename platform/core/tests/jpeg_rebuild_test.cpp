// A JPEG rebuilt for libjpeg: what is passed on, what libjpeg refuses, and
// what its scans may cost.
#include "platform/core/jpeg_rebuild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/image_files.h"
#include "platform/core/jpeg_frame.h"
#include "platform/core/picture_rebuild.h"

namespace plat::core {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Segment(std::uint8_t marker, const Bytes& data) {
  Bytes s(4 + data.size());
  s[0] = 0xFF;
  s[1] = marker;
  s[2] = static_cast<std::uint8_t>((data.size() + 2) >> 8);
  s[3] = static_cast<std::uint8_t>(data.size() + 2);
  std::copy(data.begin(), data.end(), s.begin() + 4);
  return s;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Times(int n, const Bytes& parts) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), parts.begin(), parts.end());
  return out;
}

const Bytes kSoi = {0xFF, 0xD8}, kEoi = {0xFF, 0xD9};
const Bytes kQuant = Segment(0xDB, Join({{0}, Bytes(64, 1)}));  // table 0
// DC and AC table 0, one code each.
Bytes Huffman(std::uint8_t index) {
  Bytes data = {index, 1};
  data.resize(17, 0);
  data.push_back(0);
  return Segment(0xC4, data);
}
const Bytes kTables = Join({kQuant, Huffman(0x00), Huffman(0x10)});

// A 16x8 colour frame, 4:2:0 (brightness, component 1, sampled 2x2), every
// component on quantization table 0: 4 blocks of brightness as libjpeg lays
// them out, 1 of each colour.
Bytes Frame(std::uint8_t marker, std::uint8_t brightnessSampling = 0x22) {
  return Segment(marker, {8, 0, 8, 0, 16, 3, 1, brightnessSampling, 0, 2, 0x11, 0, 3, 0x11, 0});
}

// A frame of `side` x `side` with a component of each sampling given (0x11:
// 1x1), numbered from 1, every one on quantization table 0.
Bytes FrameOf(std::uint8_t marker, int side, std::initializer_list<std::uint8_t> samplings) {
  Bytes data = {8, static_cast<std::uint8_t>(side >> 8), static_cast<std::uint8_t>(side),
                static_cast<std::uint8_t>(side >> 8), static_cast<std::uint8_t>(side),
                static_cast<std::uint8_t>(samplings.size())};
  std::uint8_t id = 1;
  for (const std::uint8_t sampling : samplings) data.insert(data.end(), {id++, sampling, 0});
  return Segment(marker, data);
}

// A scan of the named components on tables `tables`, its spectral selection
// and successive approximation, and `coded` bytes of coded data.
Bytes ScanOf(std::initializer_list<std::uint8_t> ids, int ss, int se, int ahAl, std::size_t coded = 1,
             std::uint8_t tables = 0x00) {
  Bytes data = {static_cast<std::uint8_t>(ids.size())};
  for (const std::uint8_t id : ids) data.insert(data.end(), {id, tables});
  data.insert(data.end(), {static_cast<std::uint8_t>(ss), static_cast<std::uint8_t>(se), static_cast<std::uint8_t>(ahAl)});
  Bytes scan = Segment(0xDA, data);
  scan.insert(scan.end(), coded, 0x55);
  return scan;
}
Bytes Whole(std::size_t coded = 1) { return ScanOf({1, 2, 3}, 0, 63, 0, coded); }
Bytes Brightness(std::size_t coded = 1) { return ScanOf({1}, 1, 63, 0, coded); }

// libjpeg's own progression: ten scans, brightness in six, each colour in
// four, each of `coded` bytes.
Bytes LibjpegProgression(std::size_t coded = 1) {
  return Join({ScanOf({1, 2, 3}, 0, 0, 0x01, coded), ScanOf({1}, 1, 5, 0x02, coded), ScanOf({3}, 1, 63, 0x01, coded),
               ScanOf({2}, 1, 63, 0x01, coded), ScanOf({1}, 6, 63, 0x02, coded), ScanOf({1}, 1, 63, 0x21, coded),
               ScanOf({1, 2, 3}, 0, 0, 0x10, coded), ScanOf({3}, 1, 63, 0x10, coded), ScanOf({2}, 1, 63, 0x10, coded),
               ScanOf({1}, 1, 63, 0x10, coded)});
}

struct Rebuilt {
  const char* damage;
  Bytes bytes;
  JpegScans scans;
};

// Rebuilt from a stream read `block` bytes at a time.
Rebuilt Rebuild(const Bytes& file, std::size_t block = 4096, UnknownMarkers unknown = UnknownMarkers::kPassedOver) {
  std::size_t at = 0;
  ByteCursor in(
      [&](std::uint8_t* out, std::size_t n) {
        n = std::min(n, file.size() - at);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, out);
        at += n;
        return n;
      },
      block);
  RebuiltFile out;
  Rebuilt r;
  r.damage = RebuildJpeg(in, out, r.scans, unknown);
  for (const RebuiltFile::Piece& p : out.Pieces()) {
    if (p.own)
      r.bytes.insert(r.bytes.end(), p.bytes.begin(), p.bytes.begin() + static_cast<std::ptrdiff_t>(p.length));
    else
      r.bytes.insert(r.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(p.at),
                     file.begin() + static_cast<std::ptrdiff_t>(p.at + p.length));
  }
  EXPECT_EQ(r.bytes.size(), out.Size());
  return r;
}

// libjpeg reads from the application segments only whether a JFIF segment
// came and the last Adobe segment's colour transform, before the first scan;
// it passes over every other segment, marker and byte it does not need. The
// same file read a byte at a time, or rebuilt where it lies in memory, comes
// out the same.
TEST(RebuildJpeg, PassesOnWhatLibjpegNeedsForThePixelsAlone) {
  const Bytes jfif = {'J', 'F', 'I', 'F', 0, 1, 2, 1, 0, 72, 0, 72};
  Bytes jfifWithThumbnail = jfif;
  jfifWithThumbnail.insert(jfifWithThumbnail.end(), {2, 1, 10, 20, 30, 40, 50, 60});
  const Bytes thumbnail = Join({kSoi, kTables, Frame(0xC2), Whole(), kEoi});
  const Bytes jfxx = Join({{'J', 'F', 'X', 'X', 0, 0x10}, thumbnail});
  const Bytes adobe = {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0};
  const Bytes firstScan = ScanOf({1, 2, 3}, 0, 0, 0x01, 0);
  // Coded data holding stuffed zeros, a restart marker and fill bytes before the marker that ends it.
  const Bytes firstData = {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xFF};
  const Bytes secondScan = Brightness(3);
  const Bytes file = Join({kSoi,
                           Segment(0xE0, jfifWithThumbnail),
                           Segment(0xE0, jfxx),
                           Segment(0xE1, Join({{'E', 'x', 'i', 'f', 0, 0}, thumbnail})),
                           Segment(0xE2, {'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0, 1, 1, 9, 9}),
                           Segment(0xFE, {'h', 'i'}),
                           {0x00, 0x11, 0xFF, 0x02, 0xAA, 0xBB, 0xFF, 0x01, 0xFF, 0xD3},
                           Segment(0xEE, Join({adobe, {0}, {9, 9, 9}})),
                           Segment(0xEE, Join({adobe, {1}})),
                           kTables,
                           Frame(0xC2),
                           Segment(0xDC, {0, 8}),
                           firstScan,
                           firstData,
                           Segment(0xFE, {'x'}),
                           Segment(0xEE, Join({adobe, {2}})),
                           secondScan,
                           kEoi,
                           {'a', 'f', 't', 'e', 'r'}});
  const Bytes want = Join({kSoi,
                           Segment(0xE0, Join({jfif, {0, 0}})),
                           Segment(0xEE, Join({adobe, {1}})),
                           kTables,
                           Frame(0xC2),
                           firstScan,
                           Bytes(firstData.begin(), firstData.end() - 2),
                           secondScan,
                           kEoi});
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    const Rebuilt r = Rebuild(file, block);
    EXPECT_EQ(r.damage, nullptr) << r.damage;
    EXPECT_EQ(r.bytes, want) << "read " << block << " bytes at a time";
  }
  Bytes inPlace = file;
  const char* damage = nullptr;
  inPlace.resize(RebuildInPlace(inPlace.data(), inPlace.size(), damage));
  EXPECT_EQ(damage, nullptr);
  EXPECT_EQ(inPlace, want);
}

// libjpeg refuses these files when it meets the fault, often after room for
// every coefficient of the picture is made and earlier scans decoded: they
// are damaged before any decoding. What it takes (with a warning at most)
// is not.
TEST(RebuildJpeg, RefusesWhatLibjpegRefusesAnywhereUpToTheEnd) {
  const Bytes progressive = Join({kSoi, kTables, Frame(0xC2)}), sequential = Join({kSoi, kTables, Frame(0xC0)});
  const Bytes dc = ScanOf({1, 2, 3}, 0, 0, 0x01);
  const std::string progression = "a scan's spectral selection or successive approximation is one the decoder refuses";
  const std::string component = "a scan names a component its frame does not have";
  const std::string table = "a scan uses a table that is not defined";
  const std::string malformed = "a table or restart segment is malformed";
  const struct {
    const char* name;
    Bytes bytes;
    std::string damage;  // "" for none
  } cases[] = {
      {"libjpeg's progression", Join({progressive, LibjpegProgression(), kEoi}), ""},
      {"spectral selection reversed", Join({progressive, dc, ScanOf({1}, 10, 5, 0), kEoi}), progression},
      {"spectral selection past 63", Join({progressive, dc, ScanOf({1}, 1, 64, 0), kEoi}), progression},
      {"a DC scan with an AC band", Join({progressive, ScanOf({1, 2, 3}, 0, 5, 0), kEoi}), progression},
      {"an AC scan of two components", Join({progressive, dc, ScanOf({2, 3}, 1, 63, 0), kEoi}), progression},
      {"a refinement of two bits", Join({progressive, dc, ScanOf({1}, 1, 63, 0x20), kEoi}), progression},
      {"a point transform past 13", Join({progressive, dc, ScanOf({1}, 1, 63, 0x0E), kEoi}), progression},
      {"a scan's fault after a hundred sound scans", Join({progressive, Times(100, dc), ScanOf({1}, 9, 2, 0)}),
       progression},
      // A sequential scan's selection is only warned of.
      {"sequential selection reversed", Join({sequential, ScanOf({1, 2, 3}, 9, 2, 0), kEoi}), ""},
      {"an AC scan before the DC one", Join({progressive, Brightness(), dc, kEoi}), ""},
      {"an unknown component", Join({progressive, ScanOf({9}, 0, 0, 0)}), component},
      {"a component named twice", Join({progressive, ScanOf({2, 2}, 0, 0, 0)}), component},
      {"a unit of 18 blocks", Join({kSoi, kTables, Frame(0xC2, 0x44), dc}), "an interleaved scan's unit holds more than 10 blocks"},
      {"a unit of 16 blocks in a scan of its own", Join({kSoi, kTables, Frame(0xC2, 0x44), ScanOf({1}, 0, 0, 0)}), ""},
      {"a second scan of a picture in one", Join({sequential, Whole(), Whole(), kEoi}), "a scan after the one that holds the whole picture"},
      {"scans of a component each", Join({sequential, ScanOf({1}, 0, 63, 0), ScanOf({2, 3}, 0, 63, 0), kEoi}), ""},
      {"no quantization table", Join({kSoi, Huffman(0), Frame(0xC2), dc}), table},
      {"a quantization table after the component's first scan", Join({kSoi, Huffman(0), Huffman(0x10), Frame(0xC2), dc, kQuant}), table},
      {"Huffman table 2 not defined", Join({sequential, ScanOf({1, 2, 3}, 0, 63, 0, 1, 0x22)}), table},
      {"Huffman table 5", Join({sequential, ScanOf({1, 2, 3}, 0, 63, 0, 1, 0x50)}), table},
      // A sequential picture may leave out tables 0 and 1: libjpeg's standard ones stand in.
      {"a sequential picture without Huffman tables", Join({kSoi, kQuant, Frame(0xC0), Whole(), kEoi}), ""},
      {"a progressive one without", Join({kSoi, kQuant, Frame(0xC2), dc}), table},
      // A DC refinement reads no table.
      {"a DC refinement naming table 3", Join({progressive, dc, ScanOf({1, 2, 3}, 0, 0, 0x10, 1, 0x33), kEoi}), ""},
      {"quantization table 4", Join({kSoi, Segment(0xDB, Join({{4}, Bytes(64, 1)}))}), malformed},
      {"a quantization table cut short", Join({kSoi, Segment(0xDB, Bytes(40, 1))}), malformed},
      {"Huffman values past the segment", Join({kSoi, Segment(0xC4, Join({{0x00, 0, 9}, Bytes(14, 0), {1, 2}}))}), malformed},
      {"Huffman table 4", Join({kSoi, Huffman(0x14)}), malformed},
      {"a restart segment of 3 bytes", Join({progressive, Segment(0xDD, {0, 1, 2})}), malformed},
      {"a second start of image after a scan", Join({progressive, dc, kSoi, kEoi}), "a second start-of-image marker"},
      {"a second frame after a scan", Join({progressive, dc, Frame(0xC2), kEoi}), "a second frame header"},
      {"a lossless frame", Join({kSoi, kTables, Frame(0xC3)}), "its frame is of a coding the decoder does not take"},
      {"a scan before the frame", Join({kSoi, kTables, dc, Frame(0xC2)}), "a scan or the end of the image before any frame header"},
      {"a scan header cut short", Join({progressive, Bytes(dc.begin(), dc.begin() + 7)}), "a segment runs past the end of the file"},
      {"an Exif segment past the end", Join({progressive, {0xFF, 0xE1, 0x40, 0x00, 'E', 'x'}}), "a segment runs past the end of the file"},
      // libjpeg reads nothing past the end of the image.
      {"a fault after the end of the image", Join({progressive, dc, kEoi, ScanOf({9}, 7, 1, 0xFF)}), ""},
  };
  for (const auto& c : cases) {
    const Rebuilt r = Rebuild(c.bytes);
    EXPECT_EQ(r.damage != nullptr ? std::string(r.damage) : "", c.damage) << c.name;
  }
}

// Neither decoder makes a true picture of a frame of other than 1, 3 or 4
// components (FreeImage writes past its bitmap from 5 on): the frame reader
// and the rebuild, for either decoder, refuse it by its count, at any
// sampling.
TEST(RebuildJpeg, AFrameOfAComponentCountTheDecodersCannotTakeIsDamaged) {
  for (int components = 1; components <= 10; ++components)
    for (const std::uint8_t sampling : {0x11, 0x22}) {
      Bytes frame = {8, 0, 16, 0, 16, static_cast<std::uint8_t>(components)};  // 16x16, the first sampled `sampling`
      for (int i = 1; i <= components; ++i)
        frame.insert(frame.end(), {static_cast<std::uint8_t>(i), i == 1 ? sampling : std::uint8_t{0x11}, 0});
      const Bytes file = Join({kSoi, kTables, Segment(0xC0, frame), ScanOf({1}, 0, 63, 0), kEoi});
      const std::string why = components == 1 || components == 3 || components == 4
                                  ? ""
                                  : "its frame has " + std::to_string(components) + " components; the decoders take 1, 3 or 4";
      const std::string name = std::to_string(components) + " components, sampling " + std::to_string(sampling);
      for (const UnknownMarkers unknown : {UnknownMarkers::kPassedOver, UnknownMarkers::kRefused}) {
        const Rebuilt r = Rebuild(file, 4096, unknown);
        EXPECT_EQ(r.damage != nullptr ? std::string(r.damage) : "", why) << name;
      }
      std::size_t at = 2;
      JpegFrame read;
      const char* damage = nullptr;
      EXPECT_EQ(ReadJpegFrame(ReadFromMemory(file.data(), file.size(), at), read, damage), why.empty()) << name;
      EXPECT_EQ(damage != nullptr ? std::string(damage) : "", why) << name;
    }
}

// libjpeg refuses a marker it does not know (JPGn, RESn, DHP, EXP) wherever
// it meets one up to the end of the image; FreeImage's decoder goes on after
// it. The rebuild drops it, or refuses it for a decoder that is libjpeg's
// own; markers libjpeg takes without a length (RSTn, TEM) are dropped
// either way.
TEST(RebuildJpeg, AMarkerLibjpegDoesNotKnowIsDamageWhereTheDecoderIsLibjpegsOwn) {
  const Bytes head = Join({kSoi, kTables, Frame(0xC2)}), dc = ScanOf({1, 2, 3}, 0, 0, 0x01);
  const struct {
    const char* name;
    Bytes bytes;
    bool unknown;
  } cases[] = {
      {"JPG0 after the start of image", Join({kSoi, {0xFF, 0xF0}, kTables, Frame(0xC2), dc, kEoi}), true},
      {"RES between segments", Join({kSoi, kTables, {0xFF, 0x02}, Frame(0xC2), dc, kEoi}), true},
      {"EXP before a scan", Join({head, {0xFF, 0xDF}, dc, kEoi}), true},
      {"DHP ending a scan's data", Join({head, dc, {0xFF, 0xDE}, kEoi}), true},
      {"JPG13 ending a scan's data", Join({head, dc, {0xFF, 0xFD}, kEoi}), true},
      {"TEM and a restart marker", Join({kSoi, {0xFF, 0x01}, kTables, {0xFF, 0xD5}, Frame(0xC2), dc, kEoi}), false},
      {"JPG0 after the end of the image", Join({head, dc, kEoi, {0xFF, 0xF0}}), false},
  };
  for (const auto& c : cases) {
    const Rebuilt passed = Rebuild(c.bytes), refused = Rebuild(c.bytes, 4096, UnknownMarkers::kRefused);
    EXPECT_EQ(passed.damage, nullptr) << c.name;
    EXPECT_EQ(passed.bytes, Join({head, dc, kEoi})) << c.name;
    EXPECT_EQ(refused.damage != nullptr ? std::string(refused.damage) : "",
              c.unknown ? "a marker the decoder does not know" : "")
        << c.name;
  }
}

// Every scan up to the end of the image goes over the blocks of the
// components it names again, those of brightness (4, its 2x1 blocks held as
// 2x2) or of a colour (1 each); the frame holds 6. Coded arithmetically,
// each block weighs the decisions its scan's band may cost: 33 a
// coefficient in a first or sequential scan, 1 in a refinement and 2 more
// where it may turn the coefficient nonzero, which it can once after each
// first scan over it (or before any); a DC refinement decides its bit
// alone.
TEST(RebuildJpeg, CountsTheBlocksEveryScanGoesOverAndTheDecisionsTheyMayCost) {
  const Bytes progressive = Join({kSoi, kTables, Frame(0xC2)}), arithmetic = Join({kSoi, kTables, Frame(0xCA)});
  const Bytes dc = ScanOf({1, 2, 3}, 0, 0, 0x00, 0), refined = ScanOf({1}, 1, 63, 0x10, 0);
  constexpr std::uint64_t kFirst = 6 * 33, kFirstAc = 4 * 63 * 33;  // over all 6 blocks; over brightness
  const struct {
    const char* name;
    Bytes bytes;
    std::uint64_t blocks, decisions;
  } cases[] = {
      {"sequential, one scan", Join({kSoi, kTables, Frame(0xC0), Whole(), kEoi}), 6, 0},
      {"the same coded arithmetically", Join({kSoi, kTables, Frame(0xC9), Whole(), kEoi}), 6, 6 * 64 * 33},
      // A sequential scan decodes whole blocks whatever selection it states.
      {"sequential arithmetic, a scan a component",
       Join({kSoi, kTables, Frame(0xC9), ScanOf({1}, 0, 0, 0), ScanOf({2}, 5, 9, 0), ScanOf({3}, 0, 63, 0), kEoi}), 6,
       6 * 64 * 33},
      {"libjpeg's progression", Join({progressive, LibjpegProgression(0), kEoi}), 32, 0},
      // Brightness refined twice, each colour once, DC once.
      {"the same coded arithmetically", Join({arithmetic, LibjpegProgression(0), kEoi}), 32,
       4 * (64 * 33 + 2 * 63 + 2 * 63 + 1) + 2 * (64 * 33 + 63 + 2 * 63 + 1)},
      {"a refinement turns coefficients once after their first scan",
       Join({arithmetic, dc, Brightness(0), refined, refined, kEoi}), 18, kFirst + kFirstAc + 4 * (3 * 63 + 63)},
      {"and once more after another first scan",
       Join({arithmetic, dc, Brightness(0), refined, Brightness(0), refined, kEoi}), 22,
       kFirst + 2 * kFirstAc + 2 * 4 * 3 * 63},
      {"or before any", Join({arithmetic, dc, refined, Brightness(0), refined, kEoi}), 18,
       kFirst + kFirstAc + 2 * 4 * 3 * 63},
      {"a refinement of part of a band",
       Join({arithmetic, dc, Brightness(0), ScanOf({1}, 1, 10, 0x10, 0), refined, kEoi}), 18,
       kFirst + kFirstAc + 4 * (3 * 10 + 63 + 2 * 53)},
      {"DC refinements", Join({arithmetic, dc, ScanOf({1, 2, 3}, 0, 0, 0x10, 0), ScanOf({1, 2, 3}, 0, 0, 0x10, 0), kEoi}),
       18, kFirst + 2 * 6},
      {"tables and restart markers between scans",
       Join({progressive, Brightness(), kQuant, {0xFF, 0xD0}, Brightness(), kEoi}), 8, 0},
      {"scans after the end of the image", Join({progressive, Brightness(), kEoi, Times(30, Brightness(0))}), 4, 0},
  };
  for (const auto& c : cases) {
    const Rebuilt r = Rebuild(c.bytes);
    EXPECT_EQ(r.damage, nullptr) << c.name << ": " << r.damage;
    EXPECT_EQ(r.scans.blocks, c.blocks) << c.name;
    EXPECT_EQ(r.scans.arithmeticDecisions, c.decisions) << c.name;
  }
}

// A scan of a script as the asset kit gives it (components from 0), with no
// coded data.
Bytes ScriptScan(const assets::JpegScan& scan) {
  Bytes data = {static_cast<std::uint8_t>(scan.components.size())};
  for (const int c : scan.components) data.insert(data.end(), {static_cast<std::uint8_t>(c + 1), 0});
  data.insert(data.end(), {static_cast<std::uint8_t>(scan.ss), static_cast<std::uint8_t>(scan.se),
                           static_cast<std::uint8_t>(scan.ah << 4 | scan.al)});
  return Segment(0xDA, data);
}

Bytes Script(const std::vector<assets::JpegScan>& scans) {
  Bytes out;
  for (const assets::JpegScan& s : scans) {
    const Bytes scan = ScriptScan(s);
    out.insert(out.end(), scan.begin(), scan.end());
  }
  return out;
}

// What all the scans may cost together is what any file of the same size
// may: 16 passes over the largest frame it admits (8 Mi pixels under 128 KB,
// 64 pixels a byte past that) in four components, and coded arithmetically
// the decisions of a first scan of each of that frame's coefficients and of
// ten refinements of each in three components (42 a coefficient in four);
// or over the file's own frame where that is larger (a frame past the
// largest is refused as too large, not here). Here at 2896x2896 (just under
// 8 Mi pixels), in four components 1x1 but where the sampling is said:
// however much coded data the scans carry. Every progression cjpeg makes
// fits, and one of four components refining each coefficient 7 times; first
// scans over more than 1.27 times the coefficients of a sequential scan do
// not.
TEST(RebuildJpeg, HoldsTheScansTogetherToWhatAFileOfItsSizeMayCost) {
  const Bytes huffman = Join({kSoi, kTables, FrameOf(0xC2, 2896, {0x11, 0x11, 0x11, 0x11})});
  const Bytes arithmetic = Join({kSoi, kQuant, FrameOf(0xCA, 2896, {0x11, 0x11, 0x11, 0x11})});
  const Bytes sequential = Join({kSoi, kQuant, FrameOf(0xC9, 2896, {0x11, 0x11, 0x11, 0x11})});
  const Bytes dc = ScanOf({1, 2, 3, 4}, 0, 0, 0, 0);
  // A DC scan, a first AC scan of each component, then AC refinements round
  // the components, the last `padded` of `zeros` bytes of coded data each:
  // 56 refinements make 16 passes.
  const auto refined = [&](std::size_t dcData, int refinements, int padded = 0, std::size_t zeros = 0) {
    Bytes scans = ScanOf({1, 2, 3, 4}, 0, 0, 0, dcData);
    for (std::uint8_t c = 1; c <= 4; ++c) scans = Join({scans, ScanOf({c}, 1, 63, 0x01, 0)});
    for (int i = 0; i < refinements + padded; ++i)
      scans = Join({scans, ScanOf({static_cast<std::uint8_t>(i % 4 + 1)}, 1, 63, 0x10, i < refinements ? 0 : zeros)});
    return Join({scans, kEoi});
  };
  // libjpeg's progression of four components: 383 of 384 a block.
  std::vector<assets::JpegScan> cmyk = {{{0, 1, 2, 3}, 0, 0, 0, 1}};
  const int bands[][4] = {{1, 5, 0, 2}, {6, 63, 0, 2}, {1, 63, 2, 1}};  // selection, approximation
  for (const auto& b : bands)
    for (int c = 0; c < 4; ++c) cmyk.push_back({{c}, b[0], b[1], b[2], b[3]});
  cmyk.push_back({{0, 1, 2, 3}, 0, 0, 1, 0});
  for (int c = 0; c < 4; ++c) cmyk.push_back({{c}, 1, 63, 1, 0});
  // A DC scan, then `n` first AC scans round the components, the last over
  // 1-`lastSe`.
  const auto firstScans = [&](int dcScans, int n, int lastSe = 63) {
    Bytes scans = Times(dcScans, dc);
    for (int i = 0; i < n; ++i)
      scans = Join({scans, ScanOf({static_cast<std::uint8_t>(i % 4 + 1)}, 1, i + 1 < n ? 63 : lastSe, 0, 0)});
    return Join({arithmetic, scans, kEoi});
  };
  const Bytes eachComponent = Join({ScanOf({1}, 0, 63, 0, 0), ScanOf({2}, 0, 63, 0, 0), ScanOf({3}, 0, 63, 0, 0),
                                    ScanOf({4}, 0, 63, 0, 0)});
  const Bytes comments = Times(3, Segment(0xFE, Bytes(50000, 'x')));  // a file of 150 KB: 9.6 Mi pixels
  const struct {
    const char* name;
    Bytes bytes;
    bool within;
  } cases[] = {
      {"16 passes", Join({huffman, Times(16, dc), kEoi}), true},
      {"17 passes", Join({huffman, Times(17, dc), kEoi}), false},
      {"17 passes in a file of 150 KB", Join({huffman, comments, Times(17, dc), kEoi}), true},
      {"16 passes in refinements", Join({huffman, refined(0, 56)}), true},
      {"29 passes after 110,000 bytes of DC data", Join({huffman, refined(110000, 109)}), false},
      {"31.75 passes, 63 refinements of 2,048 bytes", Join({huffman, refined(0, 56, 63, 2048)}), false},
      // Fourteen refinements of every coefficient.
      {"16 passes in refinements, coded arithmetically", Join({arithmetic, refined(0, 56)}), false},
      {"libjpeg's progression of four components, arithmetic", Join({arithmetic, Script(cmyk), kEoi}), true},
      {"successive approximation of four components at point transform 7",
       Join({arithmetic, Script(assets::SuccessiveApproximation(4, 7)), kEoi}), true},
      {"at 8", Join({arithmetic, Script(assets::SuccessiveApproximation(4, 8)), kEoi}), false},
      {"a DC scan and six first AC scans", firstScans(1, 6), false},
      {"14 DC scans and five first AC scans", firstScans(14, 5), false},
      {"a DC scan, five first AC scans and a sixth of 6 coefficients", firstScans(1, 6, 6), true},
      {"of 7 coefficients", firstScans(1, 6, 7), false},
      {"a sequential pass, arithmetic", Join({sequential, eachComponent, kEoi}), true},
      {"the same twice", Join({sequential, Times(2, eachComponent), kEoi}), false},
      {"twice in Huffman codes",
       Join({kSoi, kTables, FrameOf(0xC0, 2896, {0x11, 0x11, 0x11, 0x11}), Times(2, eachComponent), kEoi}), true},
      {"a pass over 40000x40000",
       Join({kSoi, kTables, FrameOf(0xC0, 40000, {0x11}), ScanOf({1}, 0, 63, 0, 0), kEoi}), true},
      {"cjpeg's 20 scans over a grey picture, arithmetic",
       Join({kSoi, kQuant, FrameOf(0xCA, 2896, {0x11}), Script(assets::LongGreyProgression()), kEoi}), true},
      {"cjpeg's 39 over a colour one at 4:2:0",
       Join({kSoi, kQuant, FrameOf(0xCA, 2896, {0x22, 0x11, 0x11}), Script(assets::LongColourProgression()), kEoi}),
       true},
      {"at 4:2:2",
       Join({kSoi, kQuant, FrameOf(0xCA, 2896, {0x21, 0x11, 0x11}), Script(assets::LongColourProgression()), kEoi}),
       true},
      {"at 4:4:4",
       Join({kSoi, kQuant, FrameOf(0xCA, 2896, {0x11, 0x11, 0x11}), Script(assets::LongColourProgression()), kEoi}),
       true},
  };
  for (const auto& c : cases) {
    const Rebuilt r = Rebuild(c.bytes);
    EXPECT_EQ(r.damage != nullptr ? std::string(r.damage) : "",
              c.within ? "" : "its scans would cost more decoding than a file of its size may")
        << c.name;
  }
  // cjpeg -arithmetic -sample 1x1 -scans with successive approximation, at
  // the point transforms it takes up to its most.
  for (const int side : {2400, 2896})
    for (const int al : {1, 5, 8, 10})
      for (const bool grey : {false, true}) {
        const Bytes frame = grey ? FrameOf(0xCA, side, {0x11}) : FrameOf(0xCA, side, {0x11, 0x11, 0x11});
        const Rebuilt r =
            Rebuild(Join({kSoi, kQuant, frame, Script(assets::SuccessiveApproximation(grey ? 1 : 3, al)), kEoi}));
        EXPECT_EQ(r.damage, nullptr) << side << (grey ? " grey" : " colour") << " at point transform " << al;
      }
}

// The walk goes over every byte of the coded data: it reads its stream a
// block at a time, never a byte at a time.
TEST(RebuildJpeg, ReadsItsFileABlockAtATime) {
  Bytes data(std::size_t{1} << 20);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 % 255);  // no 0xFF
  const Bytes file = Join({kSoi, kTables, Frame(0xC0), Whole(0), data, kEoi});
  std::size_t at = 0, reads = 0;
  ByteCursor in([&](std::uint8_t* out, std::size_t n) {
    ++reads;
    n = std::min(n, file.size() - at);
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), n, out);
    at += n;
    return n;
  });
  RebuiltFile out;
  JpegScans scans;
  EXPECT_EQ(RebuildJpeg(in, out, scans, UnknownMarkers::kPassedOver), nullptr);
  EXPECT_EQ(out.Size(), file.size());
  EXPECT_LE(reads, file.size() / (std::size_t{64} << 10) + 2);
}

}  // namespace
}  // namespace plat::core
