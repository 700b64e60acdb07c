// How long voxelpaint takes to open a document and quit (the best of the
// runs, by the clock and in CPU time), and its peak memory,
// for documents of 128^3, 256^3 and 1024 x 1024 x 256 voxels written by the
// editor's own document code. Headless, on the offscreen driver, with a script
// that quits at once. Usage:
//   voxel_open_report <voxelpaint> [<other voxelpaint>] [runs]
// Each binary runs in its own folder (for its Buttons.png); the documents go
// in a scratch folder that is removed at the end, unless VOXEL_OPEN_KEEP
// names a folder to write them to and keep them in.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace fs = std::filesystem;
using namespace voxel;

namespace {

// Every cell filled, the colour changing by slice: a document that deflates
// as well as a real one with large areas of one colour.
bool WriteDocument(const std::string& name, Vec3i size) {
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  ResizeMainVolume(size, 0);
  Volume& v = volumes[CurrentContext().renderVolume];
  const int64_t slice = int64_t{size.x} * size.y;
  for (int64_t i = 0; i < v.VoxelCount(); ++i) v.voxels.Data()[i] = 0xFF000000u | static_cast<uint32_t>(i / slice * 0x010305);
  const bool saved = SaveVolumePng(name.c_str(), -1) == 0;
  ResetVolumeStore();
  return saved;
}

struct Measure {
  double seconds = 0;
  double cpuSeconds = 0;  // user and system: less moved by a busy machine
  long peakKb = 0;
  int status = -1;
};

Measure RunOnce(const std::string& program, const std::string& document, const std::string& script) {
  Measure m;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const fs::path binary = fs::absolute(program);
    if (::chdir(binary.parent_path().c_str()) != 0) _exit(127);
    ::setenv("SUITE_HEADLESS", "1", 1);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SUITE_SCRIPT", script.c_str(), 1);
    std::freopen("/dev/null", "w", stderr);
    ::execl(binary.c_str(), binary.c_str(), document.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakKb = usage.ru_maxrss;
  const auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  m.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr, "usage: %s <voxelpaint> [<other voxelpaint>] [runs]\n", argv[0]);
    return 2;
  }
  std::vector<std::string> programs = {argv[1]};
  int runs = 3;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) runs = std::max(1, std::atoi(arg.c_str()));
    else programs.push_back(arg);
  }
  char pattern[] = "/tmp/voxel_open_report_XXXXXX";
  const char* keep = std::getenv("VOXEL_OPEN_KEEP");
  if (!keep && !::mkdtemp(pattern)) return 1;
  const fs::path dir = keep ? keep : pattern;
  const std::string script = (dir / "quit.script").string();
  if (std::FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs("at 0 key Escape\n", f);
    std::fclose(f);
  }
  struct Size {
    const char* label;
    Vec3i size;
  } sizes[] = {{"128^3", {128, 128, 128}}, {"256^3", {256, 256, 256}}, {"1024x1024x256", {1024, 1024, 256}}};
  std::printf("%-15s %-10s %10s %10s %12s %s\n", "document", "file", "seconds", "cpu s", "peak MB", "program");
  int failures = 0;
  for (const Size& s : sizes) {
    const std::string document = (dir / (std::string(s.label) + ".png")).string();
    if (!WriteDocument(document, s.size)) {
      std::fprintf(stderr, "cannot write %s\n", document.c_str());
      ++failures;
      continue;
    }
    const auto fileKb = fs::file_size(document) / 1024;
    for (const std::string& program : programs) {
      Measure best;
      for (int r = 0; r < runs; ++r) {
        const Measure m = RunOnce(program, document, script);
        if (m.status != 0) ++failures;
        if (r == 0 || m.seconds < best.seconds) best.seconds = m.seconds;
        if (r == 0 || m.cpuSeconds < best.cpuSeconds) best.cpuSeconds = m.cpuSeconds;
        best.peakKb = std::max(best.peakKb, m.peakKb);
        best.status = m.status;
      }
      std::printf("%-15s %7ju KB %10.3f %10.3f %12.1f %s%s\n", s.label, static_cast<uintmax_t>(fileKb), best.seconds,
                  best.cpuSeconds, best.peakKb / 1024.0, program.c_str(), best.status == 0 ? "" : " (failed)");
      std::fflush(stdout);
    }
  }
  if (!keep) fs::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
