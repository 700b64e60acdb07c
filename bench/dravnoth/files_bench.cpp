// Hostile files against their anchors, in one run:
// - FList over a PAK of 20,000 and 70,000 members, against FExist of an
//   absent name (one pass over the same directory);
// - GFXLoadPic of forged files stating 40000x40000 pixels, against
//   GFXLoadPic of a missing name (the placeholder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "dravnoth/dravnoth.h"
#include "helpers/forged.h"

namespace {

namespace fs = std::filesystem;

// A malloc'd host string, released on scope exit.
struct HostString {
  StringDescriptor d{nullptr, 0, 0};
  explicit HostString(const std::string& text) {
    if (text.empty()) return;
    d.data = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(d.data, text.c_str(), text.size() + 1);
    d.length = static_cast<std::uint32_t>(text.size());
    d.size = d.length + 1;
  }
  ~HostString() { DravnothFreeString(d); }
};

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A PAK of `n` empty members named m00000.dat, m00001.dat, ...
std::string ManyMembers(int n) {
  std::string out = "PACK";
  auto le32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  le32(12);
  le32(static_cast<std::uint32_t>(n) * 64);
  for (int i = 0; i < n; ++i) {
    char name[56] = {};
    std::snprintf(name, sizeof name, "m%05d.dat", i);
    out.append(name, sizeof name);
    le32(12);
    le32(0);
  }
  return out;
}

// Each case in a folder of its own, the working folder while it runs.
class Folder {
 public:
  Folder() : old_(fs::current_path()) {
    char tmpl[] = "/tmp/dravnoth_bench_XXXXXX";
    dir_ = mkdtemp(tmpl);
    fs::current_path(dir_);
  }
  ~Folder() {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

 private:
  fs::path old_, dir_;
};

void BM_ExistAbsent(benchmark::State& state) {
  Folder folder;
  Write("many.pak", ManyMembers(static_cast<int>(state.range(0))));
  HostString name("absent.dat");
  for (auto _ : state) benchmark::DoNotOptimize(FExist(name.d));
}

void BM_List(benchmark::State& state) {
  Folder folder;
  Write("many.pak", ManyMembers(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    HostString dir(""), exts("dat");
    ArrayDescriptor files{};
    FList(dir.d, exts.d, files);
    benchmark::DoNotOptimize(files.first);
    DravnothFreeStringArray(files);
  }
}

void Load(benchmark::State& state, const std::string& name, const std::string& bytes) {
  Folder folder;
  if (!bytes.empty()) Write(name, bytes);
  HostString host(name);
  for (auto _ : state) {
    void* img = GFXLoadPic(host.d, 0, 0, 0);
    benchmark::DoNotOptimize(img);
    std::free(img);
  }
}

void BM_LoadMissing(benchmark::State& state) { Load(state, "missing.png", ""); }

void BM_LoadForged(benchmark::State& state) {
  const gfxtest::ForgedFile f = gfxtest::ForgedPictures(40000, 40000)[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(f.name);
  Load(state, f.name, f.bytes);
}

BENCHMARK(BM_ExistAbsent)->Arg(20000)->Arg(70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List)->Arg(20000)->Arg(70000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMissing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadForged)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The library's screen, so that pictures can be made.
  HostString path2(""), path1("");
  DLL_Main(path2.d, path1.d, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
