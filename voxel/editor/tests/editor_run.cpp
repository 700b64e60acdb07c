/*
 * Runs the real editor as a child process in the test's own scratch folder and reads back what it
 * left there. Run writes the input script, starts the program through a shell that sends stderr to
 * a file, and sets the environment for a headless offscreen run; Stderr, Bytes and Files then look
 * at that same folder. WriteDocument and ReadDocument go through the volume store of the test
 * process itself and reset it before and after, so nothing kept in that store survives them.
 */
#include "editor_run.h"

#include <algorithm>
#include <sstream>

#include "platform/harness/process.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor::testing {

namespace fs = std::filesystem;

int WindowsOpened(const std::string& trace) {
  std::istringstream lines(trace);
  int opened = 0;
  // Each trace line adds at most one, however often the phrase appears in it.
  for (std::string line; std::getline(lines, line);) opened += line.find(" window open ") != std::string::npos;
  return opened;
}

int EditorRun::Run(const std::string& script, std::vector<std::string> args, std::map<std::string, std::string> env) {
  dir_.Write("input.script", script);
  plat::harness::ProgramRun run;
  // Through the shell only to keep what the editor says on stderr.
  run.program = "/bin/sh";
  // Under sh -c the first word after the script becomes $0 and the rest $@, so the wrapper, when
  // set, is the program run with the editor and its arguments after it; exec replaces the shell,
  // so the status returned is the program's own.
  run.args = {"-c", "exec \"$0\" \"$@\" 2>stderr.txt"};
  if (!wrapper_.empty()) run.args.push_back(wrapper_);
  run.args.push_back(VOXELPAINT);
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.workdir = dir_.path().string();
  run.env = {{"SUITE_HEADLESS", "1"},
             {"SDL_VIDEODRIVER", "offscreen"},
             {"SUITE_SCRIPT", "input.script"},
             // Mesa's driver, unloaded at the end, leaves allocations that cannot be named.
             {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  // The caller's entries come after the defaults, so one with the same key overrides it.
  for (const auto& [k, v] : env) run.env[k] = v;
  return plat::harness::RunProgram(run);
}

std::string EditorRun::Stderr() const { return Bytes("stderr.txt"); }

std::string EditorRun::Bytes(const std::string& name) const { return dir_.Read(name); }

void EditorRun::WriteBytes(const std::string& name, const std::string& bytes) const { dir_.Write(name, bytes); }

std::vector<std::string> EditorRun::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    const std::string n = entry.path().filename().string();
    // The two files Run writes itself are left out; the sort keeps the list's order independent of
    // the directory's.
    if (n != "input.script" && n != "stderr.txt") names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

void EditorRun::WriteDocument(const std::string& name, const Document& d) const {
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  ResizeMainVolume(d.size, 0);
  SetTargetVolume(-1);
  for (const auto& [cell, colour] : d.cells)
    PutVoxel({std::get<0>(cell), std::get<1>(cell), std::get<2>(cell)}, colour);
  // A failed save ends this function at once and fails the test.
  ASSERT_EQ(SaveVolumePng((dir_ / name).c_str(), -1), 0);
  ResetVolumeStore();
}

Document EditorRun::ReadDocument(const std::string& name) const {
  ResetVolumeStore();
  InitVolumes(nullptr, 0);
  const int32_t v = LoadVolumePng((dir_ / name).c_str(), 0, RamOnly);
  Document d;
  d.size = VolumeSize(v);
  SetTargetVolume(v);
  for (int32_t z = 0; z < d.size.z; ++z)
    for (int32_t y = 0; y < d.size.y; ++y)
      for (int32_t x = 0; x < d.size.x; ++x)
        if (const uint32_t c = GetVoxel({x, y, z})) d.cells[{x, y, z}] = c;
  ResetVolumeStore();
  return d;
}

}  // namespace voxel::editor::testing
