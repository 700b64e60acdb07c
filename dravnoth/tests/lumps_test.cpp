// Data lumps: typed reads and writes, cursor, copies, dumps, names.
#include <sys/stat.h>

#include <cstring>

#include "helpers/host.h"
#include "platform/core/tests/save_faults.h"

using namespace host;

namespace {

class DravnothLumps : public HostTest {};

// A lump with the given bytes, made through the host interface.
void Fill(Lump& l, std::string_view bytes) {
  // FSet makes an empty lump named after its argument. FPut takes a non-const pointer, hence the
  // copy. Writing leaves the cursor at the end, so FGoto rewinds it.
  Str name("mem.bin");
  l.r = FSet(*name);
  std::string copy(bytes);
  FPut(l.r, reinterpret_cast<std::uint8_t*>(copy.data()), static_cast<std::uint32_t>(copy.size()));
  FGoto(l.r, 0);
}

// A typed read that needs more bytes than remain changes neither the target nor the cursor. A
// two-byte read at cursor 2 of 3 fails, and the one-byte read that follows succeeds.
TEST_F(DravnothLumps, TypedReadsStopAtTheEnd) {
  Lump l;
  Fill(l, "\x01\x02\x03");
  l.r.cursor = 2;
  std::int16_t s = 77;
  FGet(l.r, s);
  EXPECT_EQ(s, 77);
  EXPECT_EQ(l.r.cursor, 2u);
  std::uint8_t b = 0;
  FGet(l.r, b);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(l.r.cursor, 3u);
  b = 9;
  FGet(l.r, b);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(l.r.cursor, 3u);
}

TEST_F(DravnothLumps, EveryTypeRoundTripsLittleEndian) {
  Lump l;
  Str name("x");
  l.r = FSet(*name);
  FPut(l.r, std::uint8_t{0xFE});
  FPut(l.r, static_cast<signed char>(-2));
  FPut(l.r, std::uint16_t{0xBEEF});
  FPut(l.r, std::int16_t{-300});
  FPut(l.r, std::uint32_t{0xDEADBEEF});
  FPut(l.r, std::int32_t{-70000});
  FPut(l.r, 1.5f);
  FPut(l.r, -2.25);
  Str text("hi!");
  FPut(l.r, *text);
  // 1+1+2+2+4+4+4+8+3 gives 29 bytes. The cursor ends at the size.
  EXPECT_EQ(l.r.size, 1u + 1 + 2 + 2 + 4 + 4 + 4 + 8 + 3);
  EXPECT_EQ(l.r.cursor, l.r.size);
  // 0xBEEF is stored at offset 2 low byte first, as EF then BE.
  EXPECT_EQ(l.bytes().substr(2, 2), std::string("\xEF\xBE", 2));

  FGoto(l.r, 0);
  std::uint8_t a = 0;
  signed char b = 0;
  std::uint16_t c = 0;
  std::int16_t d = 0;
  std::uint32_t e = 0;
  std::int32_t f = 0;
  float g = 0;
  double h = 0;
  FGet(l.r, a);
  FGet(l.r, b);
  FGet(l.r, c);
  FGet(l.r, d);
  FGet(l.r, e);
  FGet(l.r, f);
  FGet(l.r, g);
  FGet(l.r, h);
  EXPECT_EQ(a, 0xFE);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 0xBEEF);
  EXPECT_EQ(d, -300);
  EXPECT_EQ(e, 0xDEADBEEFu);
  EXPECT_EQ(f, -70000);
  EXPECT_EQ(g, 1.5f);
  EXPECT_EQ(h, -2.25);
  Str two("..");  // reads as many bytes as the target holds
  FGet(l.r, *two);
  EXPECT_EQ(two.text(), "hi");
  Str counted;
  FGet(l.r, *counted, 4);  // only one byte is left: four blanks
  EXPECT_EQ(counted.text(), "    ");
  FGet(l.r, *counted, 1);
  EXPECT_EQ(counted.text(), "!");
  // A count of 0 yields an empty text.
  FGet(l.r, *counted, 0);
  EXPECT_EQ(counted.text(), "");
}

// Four bytes written at cursor 6 of an 8-byte lump grow it to exactly 10. A write inside the lump
// leaves its size alone.
TEST_F(DravnothLumps, WritesGrowExactlyAndNeverShrink) {
  Lump l;
  Fill(l, "ABCDEFGH");
  l.r.cursor = 6;
  FPut(l.r, std::int32_t{0x11223344});
  EXPECT_EQ(l.r.size, 10u);
  EXPECT_EQ(l.r.cursor, 10u);
  l.r.cursor = 1;
  FPut(l.r, std::uint8_t{'z'});
  EXPECT_EQ(l.r.size, 10u);
  EXPECT_EQ(l.bytes().substr(0, 6), "AzCDEF");
}

TEST_F(DravnothLumps, ArithmeticPastFourGigabytesIsRefused) {
  Lump l;
  Fill(l, "0123456789");
  // A cursor forced near the top by a damaged host record: the end of the
  // write would wrap in 32 bits, so nothing is written and nothing shrinks.
  l.r.cursor = 10;
  std::uint8_t* before = l.r.data;
  std::uint8_t big[4] = {1, 2, 3, 4};
  FPut(l.r, big, 0xFFFFFFFFu);
  EXPECT_EQ(l.r.size, 10u);
  EXPECT_EQ(l.r.data, before);
  Str s;
  l.r.cursor = 4;
  FGet(l.r, *s, 16);  // past the size: blanks
  EXPECT_EQ(s.text(), std::string(16, ' '));
  std::uint32_t v = 5;
  l.r.cursor = 8;
  // A four-byte read at cursor 8 of 10 fails, so v and the cursor are kept.
  FGet(l.r, v);
  EXPECT_EQ(v, 5u);
  EXPECT_EQ(l.r.cursor, 8u);
}

TEST_F(DravnothLumps, GotoClampsToTheLastByte) {
  Lump l;
  Fill(l, "0123456789");
  // The cursor is clamped to size minus 1, that is 9. On a lump with no data it stays at 0.
  FGoto(l.r, 1000);
  EXPECT_EQ(l.r.cursor, 9u);
  FGoto(l.r, 3);
  EXPECT_EQ(l.r.cursor, 3u);
  Lump none;
  FGoto(none.r, 5);
  EXPECT_EQ(none.r.cursor, 0u);
}

TEST_F(DravnothLumps, CopiesAreIndependent) {
  Lump src;
  Fill(src, "abcdef");
  src.r.cursor = 4;
  // With 0 as the second argument, the copy's cursor sits at its end (6). With 2, it keeps the
  // source's cursor (4).
  Lump plain(FCopy(src.r, 0));
  Lump keep(FCopy(src.r, 2));
  EXPECT_EQ(plain.r.cursor, 6u);
  EXPECT_EQ(keep.r.cursor, 4u);
  EXPECT_NE(plain.r.data, src.r.data);
  EXPECT_EQ(Text(plain.r.name), "mem.bin");
  // The copy owns its own data and name buffers, so writing to it leaves the source unchanged.
  EXPECT_NE(plain.r.name.data, src.r.name.data);
  FPut(keep.r, std::uint8_t{'X'});
  EXPECT_EQ(keep.bytes(), "abcdXf");
  EXPECT_EQ(src.bytes(), "abcdef");
  Lump empty;
  Lump fromEmpty(FCopy(empty.r, 0));
  EXPECT_EQ(fromEmpty.r.data, nullptr);
}

TEST_F(DravnothLumps, UnloadTwiceAnswersFour) {
  Lump l;
  Fill(l, "abc");
  // FUnload answers 0, frees the data and the name, and sets start to 1. A second call answers 4.
  EXPECT_EQ(FUnload(l.r), 0);
  EXPECT_EQ(l.r.data, nullptr);
  EXPECT_EQ(l.r.name.data, nullptr);
  EXPECT_EQ(l.r.start, 1);
  EXPECT_EQ(FUnload(l.r), 4);
}

TEST_F(DravnothLumps, DumpAnswersInOrder) {
  Str name("new.bin");
  Lump l(FSet(*name));
  // FSet records its name as the source.
  EXPECT_EQ(Text(l.r.source), "new.bin");
  // FDump answers 2 with no data and 0 once written. It answers 3 while the file exists, even for
  // an empty lump, and 3 for the wildcard name as well.
  EXPECT_EQ(FDump(l.r), 2);  // no data
  FPut(l.r, std::uint32_t{0x64636261});
  EXPECT_EQ(FDump(l.r), 0);
  EXPECT_EQ(ReadFile("new.bin"), "abcd");
  EXPECT_EQ(FDump(l.r), 3);  // never overwritten
  Lump empty(FSet(*name));
  EXPECT_EQ(FDump(empty.r), 3);
  EXPECT_EQ(ReadFile("new.bin"), "abcd");
  Str wild("n*.bin");
  EXPECT_EQ(FDump(*wild, l.r), 3);
}

TEST_F(DravnothLumps, DumpThatCannotCreateItsFileSaysSo) {
  Str name("nowhere/deeper/x.bin");
  Lump l(FSet(*name));
  FPut(l.r, std::uint8_t{1});
  // The answer is 4 when the file cannot be made: a missing folder, which is not created, a folder
  // in the way, or a write cut off by a 2-byte limit, which leaves no partial file.
  EXPECT_EQ(FDump(l.r), 4);
  std::filesystem::create_directory("taken");
  Str dir("taken");
  EXPECT_EQ(FDump(*dir, l.r), 4);
  // A disk that fills up part way: no part of the file is left.
  Str full("full.bin");
  FPut(l.r, std::uint32_t{0x64636261});
  plat::core::testing::WithFileSizeLimit(2, [&] { EXPECT_EQ(FDump(*full, l.r), 4); });
  EXPECT_FALSE(std::filesystem::exists("full.bin"));
}

TEST_F(DravnothLumps, BadFilenames) {
  struct Case {
    const char* name;
    std::uint8_t bad;
  };
  // Slashes, backslashes and spaces pass. A colon, pipe, question mark, angle bracket, quote or
  // asterisk gets 1 and one error line.
  const Case cases[] = {{"maps/level1.map", 0}, {"a b\\c.txt", 0}, {"c:/x.txt", 1}, {"a|b", 1},
                        {"a?", 1},              {"<x>", 1},         {"q\"", 1},        {"*", 1}};
  for (const auto& c : cases) {
    std::size_t before = LineCount();
    Str n(c.name);
    EXPECT_EQ(BadFilename(*n), c.bad) << c.name;
    auto lines = LinesSince(before);
    if (c.bad) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], std::string("\"").append(c.name).append("\" is an invalid file name!"));
      EXPECT_EQ(Console().kinds[0], kLineError);
    } else {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(DravnothLumps, CreateDirMakesEveryLevel) {
  Str p("saves\\game");
  // Backslashes act as separators, and each missing level is made. Running it again keeps what is
  // there, and an existing folder is matched whatever its case.
  FCreateDir(*p);
  EXPECT_TRUE(std::filesystem::is_directory("saves/game"));
  WriteFile("saves/game/keep.txt", "k");
  FCreateDir(*p);
  EXPECT_EQ(ReadFile("saves/game/keep.txt"), "k");
  std::filesystem::create_directory("Upper");
  Str q("upper/inner");
  FCreateDir(*q);  // the existing folder is found whatever its case
  EXPECT_TRUE(std::filesystem::is_directory("Upper/inner"));
}

}  // namespace
