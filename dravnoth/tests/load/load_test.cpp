// Loading and unloading the library the way a host engine does: dlopen,
// DLL_Main, dlclose, twice in one process. This host does not link the
// library, so every dlopen starts it afresh.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dravnoth/dravnoth.h"
#include "platform/harness/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// A host string: malloc'd, since some exports rewrite their argument in place.
class Text {
 public:
  explicit Text(const std::string& s) {
    if (s.empty()) return;
    d_.data = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(d_.data, s.c_str(), s.size() + 1);
    d_.length = static_cast<std::uint32_t>(s.size());
    d_.size = d_.length + 1;
  }
  ~Text() { std::free(d_.data); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
  StringDescriptor& operator*() { return d_; }

 private:
  StringDescriptor d_{nullptr, 0, 0};
};

std::string Bytes(const StringDescriptor& s) { return s.data ? std::string(s.data, s.length) : std::string(); }

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The exports this host uses, looked up by name.
class Library {
 public:
  Library() : handle_(dlopen(DRAVNOTH_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() { Close(); }
  bool Loaded() const { return handle_ != nullptr; }
  int Close() {
    if (handle_ == nullptr) return 0;
    const int r = dlclose(handle_);
    handle_ = nullptr;
    return r;
  }

  template <typename F>
  F* Get(const char* name) {
    void* p = dlsym(handle_, name);
    EXPECT_NE(p, nullptr) << name;
    return reinterpret_cast<F*>(p);
  }

  std::uint8_t Init(const std::string& path2, const std::string& path1, std::uint8_t hostByte) {
    Text p2(path2), p1(path1);
    return Get<std::uint8_t(StringDescriptor&, StringDescriptor&, std::uint8_t)>("DLL_Main")(*p2, *p1, hostByte);
  }
  void Send(const std::string& line) {
    Text l(line);
    Get<void(StringDescriptor&)>("ConSend")(*l);
  }
  // The host byte and the newest console line.
  std::pair<int, std::string> Console() {
    CONSOLE_T* c = static_cast<CONSOLE_T*>(std::malloc(sizeof(CONSOLE_T)));
    *c = Get<CONSOLE_T()>("GetConsole")();
    std::pair<int, std::string> r{c->hostByte, Bytes(c->lines[0].text)};
    DravnothFreeConsole(*c);  // the header's own helper, not an export
    std::free(c);
    return r;
  }
  std::string Load(const std::string& name) {
    Text n(name);
    DATALUMP_T lump = Get<DATALUMP_T(StringDescriptor&)>("FLoad")(*n);
    std::string bytes = lump.data ? std::string(reinterpret_cast<char*>(lump.data), lump.size) : std::string();
    Get<std::uint8_t(DATALUMP_T&)>("FUnload")(lump);
    DravnothFreeLumpTexts(lump);
    return bytes;
  }
  void* Placeholder() {
    Text n("missing.png");
    return Get<void*(StringDescriptor&, std::uint16_t, std::uint16_t, std::uint8_t)>("GFXLoadPic")(*n, 0, 0, 0);
  }

 private:
  void* handle_;
};

class LoadUnload : public plat::harness::InScratchDir {};

TEST_F(LoadUnload, EachLoadStartsAfreshAndDllMainTakesPathOneSecond) {
  WriteFile("one/a.txt", "from one");
  WriteFile("two/a.txt", "from two");
  WriteFile("two/b.txt", "only in two");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Library lib;
    ASSERT_TRUE(lib.Loaded()) << dlerror();

    // Loaded: the built-ins are there once, the host byte is its load value,
    // and no picture can be made before DLL_Main opens the screen.
    EXPECT_EQ(lib.Console().first, 40);
    lib.Send("cmdlist");
    EXPECT_EQ(lib.Console().second, "13 commands");
    EXPECT_EQ(lib.Placeholder(), nullptr);

    EXPECT_EQ(lib.Init("two", "\\one\\", 99), 1);
    EXPECT_EQ(lib.Console().first, 99);
    EXPECT_EQ(lib.Load("a.txt"), "from one");
    EXPECT_EQ(lib.Load("b.txt"), "only in two");
    lib.Send("dravnoth");
    EXPECT_NE(lib.Console().second.find("Dravnoth DLL [12-14-2026] PAK(Container) KVB(Container) FreeImage(Lib)"),
              std::string::npos)
        << lib.Console().second;
    void* placeholder = lib.Placeholder();
    ASSERT_NE(placeholder, nullptr);
    std::free(placeholder);

    EXPECT_EQ(lib.Close(), 0);
    EXPECT_EQ(dlopen(DRAVNOTH_LIBRARY_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
  }
}

TEST_F(LoadUnload, UnloadClosesALiveLog) {
  {
    Library lib;
    ASSERT_TRUE(lib.Loaded()) << dlerror();
    lib.Send("autolog");
    lib.Send("echo farewell");
    EXPECT_EQ(lib.Close(), 0);
  }
  const std::string log = ReadFile("console.log");
  EXPECT_EQ(log.rfind("NEW LOG STARTED AT ", 0), 0u) << log;
  EXPECT_NE(log.find("  farewell\r\n"), std::string::npos) << log;
}

}  // namespace
