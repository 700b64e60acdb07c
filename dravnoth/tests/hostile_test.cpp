// Hostile input at the boundary: names that would open another file than the
// one named, counts and sizes no memory can hold, allocation failures.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <utility>

#include "helpers/forged.h"
#include "helpers/host.h"

using namespace host;

// Allocation failure on demand: while armed, the countdown-th allocation made
// through operator new (by this process or by the library) throws.
namespace {
long failCountdown = 0;  // 0: never fail
bool failed = false;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t n) {
  if (failCountdown > 0 && --failCountdown == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
// The nothrow forms too, so that every new and delete in the process (the
// libraries' included) pairs malloc with free.
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return operator new(n);
  } catch (...) {
    return nullptr;
  }
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
  return operator new(n, tag);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class DravnothHostile : public HostTest {};

using Lines = std::vector<std::string>;

const std::string kNul("\0", 1);

// Runs `body` in a child process whose address space is capped a little above
// what it uses now, so a runaway allocation fails instead of eating the
// machine. (Under AddressSanitizer, whose shadow memory needs a huge address
// space, the body runs uncapped: its allocator refuses absurd sizes itself.)
void WithBoundedMemory(const std::function<void()>& body) {
#if defined(__SANITIZE_ADDRESS__)
  body();
#else
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    rlim_t cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
    rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    body();
    std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

TEST_F(DravnothHostile, NamesHoldingANulOrAControlByteOpenNothing) {
  Init("", "");
  WriteFile("victim.dat", "precious");
  WriteFile("victim.cfg", "precious");
  const std::string name = "victim.dat" + kNul + "x";
  const Lines refused{"\"" + name + "\" is an invalid file name!"};
  for (const std::string command : {"condump ", "savecfg ", "exec "}) {
    std::vector<std::string> printed = Typed(command + name);
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(Lines(printed.begin() + 1, printed.end()), refused) << command;
  }
  // The same lines from a configuration file: refused, and still silent
  // there is nothing else printed but the refusals.
  WriteFile("evil.cfg", "condump victim.dat" + kNul + "x\r\nsavecfg victim.cfg" + kNul + "\tx\r\n");
  Send("set keep 1");
  Send("exec evil.cfg");
  EXPECT_EQ(ReadFile("victim.dat"), "precious");
  EXPECT_EQ(ReadFile("victim.cfg"), "precious");
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_TRUE(entry.path().filename() == "victim.dat" || entry.path().filename() == "victim.cfg" ||
                entry.path().filename() == "evil.cfg")
        << entry.path();

  // Exports that write by a name they are given.
  Str dumpName(name), newName("fresh.bin" + kNul + "x");
  Lump l;
  l.r = FSet(*newName);
  FPut(l.r, std::uint8_t{1});
  EXPECT_EQ(FDump(*dumpName, l.r), 3);  // "victim.dat" is there in a shorter form
  EXPECT_EQ(FDump(*newName, l.r), 4);
  EXPECT_FALSE(std::filesystem::exists("fresh.bin"));
  std::uint32_t pixel = 0xFF102030u;
  std::uint32_t picture[8 + 1] = {7, 4, 1, 1, 16, 0, 0, 0, pixel};
  Str saveName("shot.png" + kNul + ".bmp");
  GFXSavePic(*saveName, picture, 0);
  EXPECT_FALSE(std::filesystem::exists("shot.png"));
  Str dirName("made" + kNul + "x/");
  FCreateDir(*dirName);
  EXPECT_FALSE(std::filesystem::exists("made"));
  Str tab("a\tb"), plain("maps/level1.map");
  EXPECT_EQ(BadFilename(*tab), 1);
  EXPECT_EQ(BadFilename(*plain), 0);
}

TEST_F(DravnothHostile, CountedTextReadsNoMemoryCanHoldFailBeforeAllocating) {
  WithBoundedMemory([] {
    Lump l;
    Str name("mem.bin");
    l.r = FSet(*name);
    FPut(l.r, std::uint32_t{0x64636261});
    FGoto(l.r, 0);
    for (std::uint32_t count : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, kMaxBlankText + 1}) {
      Str out("kept");
      FGet(l.r, *out, count);
      EXPECT_EQ(out.text(), "kept") << count;
      EXPECT_EQ(l.r.cursor, 0u);
    }
    // Within the cap an unserved read still gives its blanks, and a served one its bytes.
    Str out;
    FGet(l.r, *out, 6);
    EXPECT_EQ(out.text(), std::string(6, ' '));
    FGet(l.r, *out, 4);
    EXPECT_EQ(out.text(), "abcd");
  });
}

// A size asked for past the limit is refused before anything is read, and
// said like every other refused picture: the placeholder, or null with flag 1.
TEST_F(DravnothHostile, PictureSizesNoMemoryCanHoldAreRefused) {
  Init("", "");
  WithBoundedMemory([] {
    Str name("missing.png");
    const std::size_t before = LineCount();
    void* img = GFXLoadPic(*name, 65535, 65535, 0);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(GFXInfo(img).width, 16);
    std::free(img);
    EXPECT_EQ(GFXLoadPic(*name, 65535, 16385, 1), nullptr);
    EXPECT_EQ(LinesSince(before),
              (Lines{"\"missing.png\" too large (65535x65535)", "\"missing.png\" too large (65535x16385)"}));
    // A missing picture at an ordinary size still gives the placeholder.
    void* placeholder = GFXLoadPic(*name, 64, 64, 0);
    EXPECT_NE(placeholder, nullptr);
    std::free(placeholder);
  });
}

// Picture files of a few dozen bytes whose headers state 40000x40000 pixels
// (4.8 GB as a bitmap), or a row wider than a picture may have: refused
// before any pixel is decoded, at flat memory, given back as a missing
// picture is, and named on the console.
TEST_F(DravnothHostile, PicturesStatingSizesPastTheLimitAreRefusedBeforeDecoding) {
  Init("", "");
  for (const auto& [w, h] : {std::pair<std::uint32_t, std::uint32_t>{40000, 40000}, {4194305, 1}}) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::vector<gfxtest::ForgedFile> files = gfxtest::ForgedPictures(w, h);
    for (const auto& f : files) WriteFile(f.name, f.bytes);
    WithBoundedMemory([&] {
      for (const auto& f : files) {
        Str name(f.name);
        const std::size_t before = LineCount();
        void* img = GFXLoadPic(*name, 0, 0, 0);
        ASSERT_NE(img, nullptr) << f.name << " " << size;
        const GFXINFO_T info = GFXInfo(img);
        EXPECT_EQ(info.width, 16) << f.name;  // the placeholder
        EXPECT_EQ(info.height, 16) << f.name;
        std::free(img);
        EXPECT_EQ(LinesSince(before), Lines{"\"" + f.name + "\" too large (" + size + ")"});
        // A small size asked for does not make the file's own size smaller.
        EXPECT_EQ(GFXLoadPic(*name, 64, 64, 1), nullptr) << f.name << " " << size;
      }
    });
  }
}

// Progressive JPEGs of 16384x16384 pixels in three and four components, as
// few bytes as their coding's best case allows (0.79 and 1.05 MB): libjpeg
// would keep 128 bytes a block of each component beside the picture, 1.6
// and 2.1 GB. Refused before anything is decoded, also when a small picture
// is asked for (a reduced decoding keeps every coefficient too).
TEST_F(DravnothHostile, JpegsWhoseCoefficientsPassTheLimitAreRefusedBeforeDecoding) {
  Init("", "");
  const std::vector<std::string> names = {"progressive3.jpg", "progressive4.jpg"};
  WriteFile(names[0], gfxtest::ForgedProgressiveJpeg(16384, 16384, 3));
  WriteFile(names[1], gfxtest::ForgedProgressiveJpeg(16384, 16384, 4));
  WithBoundedMemory([&] {
    for (const std::string& file : names)
      for (const std::uint16_t side : {0, 64}) {
        Str name(file);
        const std::size_t before = LineCount();
        EXPECT_EQ(GFXLoadPic(*name, side, side, 1), nullptr) << file << " asked " << side;
        EXPECT_EQ(LinesSince(before), Lines{"\"" + file + "\" too large (16384x16384)"}) << file << " asked " << side;
      }
  });
}

// Runs one export call with the n-th allocation failing; true when the call
// finished without reaching it. Only the call itself is armed: the host's own
// records are made and released outside.
bool FailingAt(long n, const std::function<void()>& call) {
  failed = false;
  failCountdown = n;
  call();
  failCountdown = 0;
  return !failed;
}

using Case = std::function<bool(long n)>;

// Every export that allocates, with each of its allocations failing in turn:
// the host gets the empty result, nothing leaks, and the library goes on.
TEST_F(DravnothHostile, AllocationFailuresNeverCrossTheBoundary) {
  Init("", "");
  WriteFile("a.txt", "one\r\ntwo\r\nthree");
  WriteFile("set.cfg", "set colour red\r\nbind a \"echo hi\"\r\n");
  std::uint8_t byteVar = 0;
  Str varName("sharp");
  ConDefVar(*varName, kCvarArchived, &byteVar);

  auto line = [](std::string text) -> Case {
    return [text](long n) {
      Str l(text);
      return FailingAt(n, [&] { ConSend(*l); });
    };
  };
  const std::vector<std::pair<std::string, Case>> cases = {
      {"set", line("set speed 12")},
      {"exec", line("exec set.cfg")},
      {"cvarlist", line("cvarlist")},
      {"savecfg", line("savecfg saved")},
      {"condump", line("condump dump")},
      {"bind", line("bind b \"echo b\"")},
      {"ConCommand",
       [](long n) {
         Str l("game +set a 1 +set b 2");
         return FailingAt(n, [&] { ConCommand(*l); });
       }},
      {"STRSplit",
       [](long n) {
         Str text("a,b,,c"), sep(",");
         StrArray out(std::vector<std::string>{"old"});
         bool done = FailingAt(n, [&] { STRSplit(*text, *sep, *out, 1); });
         // A split that could not finish leaves the host's array as it was.
         if (!done) {
           EXPECT_EQ(out.items(), std::vector<std::string>{"old"});
         }
         return done;
       }},
      {"STRSub",
       [](long n) {
         Str src("a-b-c"), dst, find("-"), repl("+++");
         return FailingAt(n, [&] { STRSub(*src, *dst, *find, *repl); });
       }},
      {"FLoad+FText",
       [](long n) {
         Str name("a.txt");
         Lump l;
         StrArray lines;
         return FailingAt(n, [&] {
           l.r = FLoad(*name);
           FText(l.r, *lines, 0, 0);
         });
       }},
      {"FList",
       [](long n) {
         Str dir(""), ext("txt*cfg");
         StrArray files;
         return FailingAt(n, [&] { FList(*dir, *ext, *files); });
       }},
      {"KEYExecute", [](long n) { return FailingAt(n, [] { KEYExecute(30); }); }},
      {"ConDefCmd",
       [](long n) {
         Str name("mine"), kinds(""), params("x y"), help("help");
         return FailingAt(n, [&] { ConDefCmd(*name, *kinds, [] {}, *params, *help); });
       }},
  };
  for (const auto& [what, call] : cases) {
    bool completed = false;
    for (long n = 1; n < 5000 && !completed; ++n) completed = call(n);
    EXPECT_TRUE(completed) << what;
  }
  // The history may be full by now: read its newest lines.
  Send("echo alive");
  const std::vector<std::string> newest = Console().lines;
  ASSERT_GE(newest.size(), 2u);
  EXPECT_EQ((Lines{newest[1], newest[0]}), (Lines{"echo alive", "alive"}));
}

}  // namespace
