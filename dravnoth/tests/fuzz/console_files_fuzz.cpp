// Arbitrary bytes (NUL and every control byte included) as console lines and
// as a configuration file run by exec. The console may only write files with
// its own endings (".txt" dumps, ".cfg" configurations, "console.log") in its
// folder: any other file appearing, here or beside the folder, or a change to
// the file kept there, is a finding.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dravnoth/dravnoth.h"

namespace {

namespace fs = std::filesystem;

const char kKept[] = "keep.dat";
const char kKeptBytes[] = "precious bytes";
fs::path top;

StringDescriptor Host(const std::string& text) {
  StringDescriptor s{nullptr, 0, 0};
  if (text.empty()) return s;
  s.data = static_cast<char*>(malloc(text.size() + 1));
  std::memcpy(s.data, text.data(), text.size());
  s.data[text.size()] = 0;
  s.length = static_cast<std::uint32_t>(text.size());
  s.size = s.length + 1;
  return s;
}

void Send(const std::string& line) {
  StringDescriptor s = Host(line);
  ConSend(s);
  DravnothFreeString(s);
}

bool Allowed(const std::string& name) {
  auto endsWith = [&](const char* tail) {
    std::size_t n = std::strlen(tail);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != tail[i]) return false;
    return true;
  };
  return name == kKept || name == "input.cfg" || endsWith(".txt") || endsWith(".cfg") || name == "console.log";
}

void Check() {
  for (const auto& e : fs::directory_iterator(top))
    if (e.path().filename() != "work") {
      std::fprintf(stderr, "file written beside the console's folder: %s\n", e.path().c_str());
      abort();
    }
  for (const auto& e : fs::directory_iterator(top / "work"))
    if (!Allowed(e.path().filename().string())) {
      std::fprintf(stderr, "unexpected file: %s\n", e.path().c_str());
      abort();
    }
  std::ifstream kept(top / "work" / kKept, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  if (bytes != kKeptBytes) {
    std::fprintf(stderr, "%s was overwritten\n", kKept);
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char dir[] = "/tmp/dravnoth-files-fuzz-XXXXXX";
  if (mkdtemp(dir) == nullptr) abort();
  top = dir;
  atexit([] {
    std::error_code ignored;
    fs::remove_all(top, ignored);
  });
  fs::create_directory(top / "work");
  if (chdir((top / "work").c_str()) != 0) abort();
  std::ofstream(kKept, std::ios::binary) << kKeptBytes;
  StringDescriptor empty{nullptr, 0, 0};
  DLL_Main(empty, empty, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::size_t start = 0;
  for (int lines = 0; lines < 16 && start <= input.size(); ++lines) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    Send(input.substr(start, end - start));
    start = end + 1;
  }
  std::ofstream("input.cfg", std::ios::binary) << input;
  Send("exec input.cfg");
  Check();
  // A fresh folder for the next input (an open live log goes on unlinked).
  for (const auto& e : fs::directory_iterator(top / "work"))
    if (e.path().filename() != kKept) fs::remove_all(e.path());
  return 0;
}
