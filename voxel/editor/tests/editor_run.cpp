#include "editor_run.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/harness/process.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor::testing {

namespace fs = std::filesystem;

void EditorRun::SetUp() {
  std::string name = "voxelpaint_";
  name += std::to_string(::getpid());
  name += '_';
  name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
  dir_ = fs::temp_directory_path() / name;
  fs::remove_all(dir_);
  fs::create_directories(dir_);
}

void EditorRun::TearDown() {
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

int EditorRun::Run(const std::string& script, std::vector<std::string> args, std::map<std::string, std::string> env) {
  std::ofstream(dir_ / "input.script") << script;
  plat::harness::ProgramRun run;
  // Through the shell only to keep what the editor says on stderr.
  run.program = "/bin/sh";
  run.args = {"-c", "exec \"$0\" \"$@\" 2>stderr.txt"};
  if (!wrapper_.empty()) run.args.push_back(wrapper_);
  run.args.push_back(VOXELPAINT);
  run.args.insert(run.args.end(), args.begin(), args.end());
  run.workdir = dir_.string();
  run.env = {{"SUITE_HEADLESS", "1"},
             {"SDL_VIDEODRIVER", "offscreen"},
             {"SUITE_SCRIPT", "input.script"},
             // Mesa's driver, unloaded at the end, leaves allocations that cannot be named.
             {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}};
  for (const auto& [k, v] : env) run.env[k] = v;
  return plat::harness::RunProgram(run);
}

std::string EditorRun::Stderr() const { return Bytes("stderr.txt"); }

std::string EditorRun::Bytes(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void EditorRun::WriteBytes(const std::string& name, const std::string& bytes) const {
  std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

std::vector<std::string> EditorRun::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    const std::string n = entry.path().filename().string();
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
