// File search over search paths and containers: FLoad, FExist, FList, FText.
#include <sys/stat.h>

#include "helpers/host.h"

using namespace host;

namespace {

class DravnothFiles : public HostTest {};

using Lines = std::vector<std::string>;

// Loads a name; returns the bytes and what was printed.
struct Loaded {
  std::string bytes;
  std::string source;
  std::string name;
  std::int32_t start;
  bool hasData;
  Lines printed;
};

Loaded Load(std::string_view name) {
  std::size_t before = LineCount();
  Str n(name);
  Lump l(FLoad(*n));
  return Loaded{l.bytes(), Text(l.r.source), Text(l.r.name), l.r.start, l.r.data != nullptr, LinesSince(before)};
}

TEST_F(DravnothFiles, BeforeInitTheCurrentFolderIsSearched) {
  WriteFile("a.txt", "abc");
  Loaded a = Load("a.txt");
  EXPECT_EQ(a.bytes, "abc");
  EXPECT_EQ(a.source, "a.txt");
  EXPECT_EQ(a.start, 1);
  EXPECT_TRUE(a.printed.empty());
}

TEST_F(DravnothFiles, SearchOrderAndMessages) {
  WriteFile("one/a.txt", "");
  WriteFile("two/a.txt", "full");
  WriteFile("two/logo.png", "plain-two");
  WriteFile("one/z.pak", PakBytes({{"GFX/Logo.png", "member-one"}}));
  WriteFile("two/only.txt", "second");
  EXPECT_EQ(Init("\\one", "two"), 1);

  Loaded empty = Load("a.txt");
  EXPECT_FALSE(empty.hasData);
  EXPECT_EQ(empty.printed, Lines{"one/a.txt is empty"});

  Loaded member = Load(" GFX/Logo.PNG ");
  EXPECT_EQ(member.bytes, "member-one");
  EXPECT_EQ(member.source, "one/z.pak");
  EXPECT_EQ(member.name, "gfx/logo.png");
  EXPECT_EQ(member.start, 13);
  EXPECT_TRUE(member.printed.empty());

  // The containers of path 1 come before the plain files of path 2.
  WriteFile("one/y.pak", PakBytes({{"logo.png", "member-y"}}));
  EXPECT_EQ(Load("logo.png").bytes, "member-y");
  EXPECT_EQ(Load("only.txt").bytes, "second");

  EXPECT_EQ(Load("gone.txt").printed, Lines{"\"gone.txt\" no found"});
  EXPECT_EQ(Load("c:/x").printed, Lines{"\"c:/x\" is an invalid file name!"});
  Init("same", "same");
  EXPECT_EQ(Load("gone.txt").printed, Lines{"\"gone.txt\" no found"});
}

TEST_F(DravnothFiles, NamesAreFoundWhateverTheirCase) {
  WriteFile("Data/Maps/Level.MAP", "map");
  WriteFile("Data/Packs.PAK", PakBytes({{"inner.txt", "in"}}));
  Init("data", "");
  Loaded l = Load("maps\\level.map");
  EXPECT_EQ(l.bytes, "map");
  EXPECT_EQ(l.source, "data/maps\\level.map");
  Loaded m = Load("inner.txt");
  EXPECT_EQ(m.bytes, "in");
  EXPECT_EQ(m.source, "data/packs.pak");
}

TEST_F(DravnothFiles, ContainerOrderAndNames) {
  WriteFile("a.pak", PakBytes({{"gfx/logo.png", "from-a"}}));
  WriteFile("b.pak", PakBytes({{"gfx/logo.png", "from-b"}}));
  EXPECT_EQ(Load("gfx/logo.png").bytes, "from-b");
  std::string field = std::string("keep\0tail", 9);
  WriteFile("c.pak", PakBytes({{field, "hidden"}}));
  EXPECT_FALSE(Load("keep").hasData);
  // A name holding a NUL is an invalid name, even for a container member.
  Loaded withNul = Load(field);
  EXPECT_FALSE(withNul.hasData);
  EXPECT_EQ(withNul.printed, Lines{"\"" + field + "\" is an invalid file name!"});
}

TEST_F(DravnothFiles, KvbMembersLieBackToBackAfterTheDirectory) {
  WriteFile("set.kvb", KvbBytes({{"First.TXT", "one"}, {"second.txt ", "two!"}, {"third", "3"}}));
  Loaded first = Load("first.txt");
  EXPECT_EQ(first.bytes, "one");
  EXPECT_EQ(first.start, 9 + 48 + 1);
  EXPECT_EQ(Load("second.txt").bytes, "two!");
  EXPECT_EQ(Load("third").bytes, "3");
}

TEST_F(DravnothFiles, UnusableContainersAreSkipped) {
  std::string v2 = KvbBytes({{"x", "1"}});
  v2[3] = 2;
  WriteFile("v2.kvb", v2);
  std::string odd = KvbBytes({{"x", "1"}});
  odd[5] = 20;
  WriteFile("odd.kvb", odd);
  WriteFile("x.pak", "NOPE" + std::string(20, '\0'));
  std::string small = PakBytes({{"x", "1"}});
  small[8] = 63;  // below one entry
  WriteFile("small.pak", small);
  Loaded l = Load("x");
  EXPECT_FALSE(l.hasData);
  EXPECT_EQ(l.printed, Lines{"\"x\" no found"});
}

TEST_F(DravnothFiles, DamagedContainersAreReportedNeverOverread) {
  std::string bad = PakBytes({{"ok.txt", "fine"}, {"big.txt", "tiny"}});
  // The second member claims 1000 bytes at its position.
  std::size_t entry2 = bad.size() - 64;
  bad[entry2 + 60] = static_cast<char>(0xE8);
  bad[entry2 + 61] = 0x03;
  WriteFile("bad.pak", bad);
  Loaded ok = Load("ok.txt");
  EXPECT_EQ(ok.bytes, "fine");
  EXPECT_EQ(ok.printed, Lines{"Damaged member big.txt in bad.pak skipped"});
  Loaded big = Load("big.txt");
  EXPECT_FALSE(big.hasData);
  // Told once per library load: the next load that meets it says nothing more.
  EXPECT_EQ(big.printed, Lines{"\"big.txt\" no found"});

  std::string wild = PakBytes({{"w.txt", "w"}});
  wild[4] = static_cast<char>(0xFF);  // directory offset far beyond the file
  wild[7] = 0x7F;
  WriteFile("wild.pak", wild);
  std::string huge = KvbBytes({{"h.txt", "h"}});
  huge[8] = 0x70;  // a directory of about 1.8 GB
  WriteFile("huge.kvb", huge);
  std::string shortKvb = KvbBytes({{"s.txt", "short"}});
  shortKvb.pop_back();
  WriteFile("short.kvb", shortKvb);
  // Containers cut inside their headers.
  WriteFile("cut.pak", std::string("PACK\0\0", 6));
  WriteFile("cut.kvb", std::string("KVB\x01\0", 5));
  // Searches and listings stay quiet; the first load that meets them tells.
  std::size_t before = LineCount();
  Str wName("w.txt"), txt("txt"), none("");
  EXPECT_EQ(FExist(*wName), 0);
  StrArray listed;
  FList(*none, *txt, *listed);
  EXPECT_EQ(LinesSince(before), Lines{});
  Loaded w = Load("w.txt");
  EXPECT_FALSE(w.hasData);
  EXPECT_EQ(w.printed, (Lines{"Damaged container wild.pak skipped", "Damaged member s.txt in short.kvb skipped",
                              "Damaged container huge.kvb skipped", "Damaged container cut.pak skipped",
                              "Damaged container cut.kvb skipped", "\"w.txt\" no found"}));
  EXPECT_EQ(Load("w.txt").printed, Lines{"\"w.txt\" no found"});
}

TEST_F(DravnothFiles, EmptyMembersLoadAsTheEmptyLump) {
  WriteFile("e.pak", PakBytes({{"none.txt", ""}}));
  Loaded l = Load("none.txt");
  EXPECT_FALSE(l.hasData);
  EXPECT_EQ(l.printed, Lines{"none.txt is empty"});
}

TEST_F(DravnothFiles, ExistMatchesByEnding) {
  WriteFile("p/pack.pak", PakBytes({{"gfx/logo.png", "x"}}));
  WriteFile("q/plain.txt", "y");
  Init("p", "q");
  for (const char* yes : {"logo.png", "GFX/LOGO.PNG", "o.png", "plain.txt", "pl*.txt"}) {
    Str n(yes);
    EXPECT_EQ(FExist(*n), 1) << yes;
  }
  for (const char* no : {"gfx/logo.png ", "other.png", "q/plain.txt"}) {
    Str n(no);
    EXPECT_EQ(FExist(*n), 0) << no;
  }
  EXPECT_FALSE(Load("logo.png").hasData);  // FLoad needs the whole member name
}

TEST_F(DravnothFiles, ListDeduplicatesAndSorts) {
  WriteFile("gfx/B.bmp", "b");
  WriteFile("gfx/A.PNG", "a");
  WriteFile("gfx/noext", "n");
  WriteFile("gfx/.hidden.png", "h");
  WriteFile("pack.pak", PakBytes({{"gfx/a.png", "1"}, {"gfx/c.png", "2"}, {"gfx/sub/d.png", "3"}, {"top.png", "4"}}));
  Str dir("gfx"), exts("png*bmp");
  StrArray files;
  std::size_t before = LineCount();
  FList(*dir, *exts, *files);
  EXPECT_EQ(dir.text(), "gfx/");
  EXPECT_EQ(files.items(), (Lines{"gfx/A.PNG", "gfx/B.bmp", "gfx/c.png"}));
  EXPECT_EQ(files.lbound(), 1);
  EXPECT_EQ(LinesSince(before), Lines{"3 files found (png*bmp)"});

  Str root, png("png");
  FList(*root, *png, *files);
  EXPECT_EQ(files.items(), Lines{"top.png"});  // one name: listed, nothing printed

  Str none("nothing"), any("*");
  FList(*none, *any, *files);
  EXPECT_EQ(files.items(), Lines{""});
  EXPECT_EQ(files.lbound(), 0);

  // A leading star gives an empty extension: names without one, and every member of the folder.
  Str gfx("gfx"), star("*");
  FList(*gfx, *star, *files);
  EXPECT_EQ(files.items(), (Lines{"gfx/a.png", "gfx/c.png", "gfx/noext"}));

  // Without a star the extension is taken as given: plain files match
  // without regard to case, members (lower case) do not.
  Str upper("PNG");
  FList(*gfx, *upper, *files);
  EXPECT_EQ(files.items(), Lines{"gfx/A.PNG"});
}

TEST_F(DravnothFiles, TextSplitsAtCrLf) {
  WriteFile("t.txt", "a\r\n\r\nb\rc\nd\r\n");
  Str n("t.txt");
  Lump l(FLoad(*n));
  StrArray lines;
  FText(l.r, *lines, 0, 0);
  EXPECT_EQ(lines.items(), (Lines{"a", "", "b\rc\nd"}));
  EXPECT_EQ(l.r.cursor, l.r.size - 1);
  FText(l.r, *lines, 0, 0);
  EXPECT_EQ(lines.items(), Lines{std::string(l.r.size, ' ')});
}

TEST_F(DravnothFiles, TextInsertMode) {
  WriteFile("xy.txt", "X\r\nY");
  struct Case {
    std::uint32_t at;
    Lines want;
  };
  const Case cases[] = {{2, {"A", "X", "Y", "B", "C"}},
                        {0, {"A", "B", "C", "X", "Y"}},
                        {1, {"X", "Y", "A", "B", "C"}},
                        {4, {"A", "B", "C", "X", "Y"}},
                        {99, {"A", "B", "C", "X", "Y"}}};
  for (const auto& c : cases) {
    Str n("xy.txt");
    Lump l(FLoad(*n));
    StrArray lines({"A", "B", "C"});
    FText(l.r, *lines, 1, c.at);
    EXPECT_EQ(lines.items(), c.want) << c.at;
    EXPECT_EQ(lines.lbound(), 1);
    EXPECT_EQ(lines.ubound(), 5);
  }
  Str n("xy.txt");
  Lump l(FLoad(*n));
  StrArray empty;
  FText(l.r, *empty, 1, 0);  // nothing to insert into: replaced
  EXPECT_EQ(empty.items(), (Lines{"X", "Y"}));
  Lump none;
  StrArray untouched({"keep"});
  FText(none.r, *untouched, 0, 0);
  EXPECT_EQ(untouched.items(), Lines{"keep"});
}

// A FIFO where a file is looked for (a data file, a container, a picture,
// a configuration file) would block its open or its first read for ever: it
// is passed over as a missing file is, and nothing waits.
TEST_F(DravnothFiles, FifosAreNeverOpened) {
  for (const char* name : {"data.txt", "box.pak", "pic.png", "auto.cfg"}) ASSERT_EQ(mkfifo(name, 0600), 0) << name;
  WriteFile("two.pak", PakBytes({{"inside.txt", "member"}}));
  EXPECT_FALSE(Load("data.txt").hasData);
  EXPECT_EQ(Load("inside.txt").bytes, "member");  // the other container is still read
  Str pic("pic.png");
  EXPECT_EQ(GFXLoadPic(*pic, 0, 0, 1), nullptr);
  Str exec("exec auto.cfg");
  ConSend(*exec);
}

}  // namespace
