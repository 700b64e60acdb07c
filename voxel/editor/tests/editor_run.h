// The real voxelpaint binary run in a folder of its own on SDL's offscreen
// driver with Mesa, driven by an input script on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/harness/scratch_dir.h"
#include "voxel/volume/vec3i.h"

namespace voxel::editor::testing {

// A document as a size and its non-empty cells (colours 0xAARRGGBB).
struct Document {
  Vec3i size;
  std::map<std::tuple<int32_t, int32_t, int32_t>, uint32_t> cells;
  bool operator==(const Document&) const = default;
};

// How many windows the editor opened, by its trace (SUITE_TRACE): one, and
// one more at each full-screen switch.
int WindowsOpened(const std::string& trace);

class EditorRun : public ::testing::Test {
 protected:
  // Runs the editor with the script in the test's folder; the exit status.
  int Run(const std::string& script, std::vector<std::string> args = {},
          std::map<std::string, std::string> env = {});
  // A command the editor runs under from now on (scripts/with-xvfb).
  void RunUnder(const std::string& command) { wrapper_ = command; }
  std::string Stderr() const;
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
  std::string Bytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::string& bytes) const;
  // The folder's file names.
  std::vector<std::string> Files() const;

  // Documents written and read by the editor's own document code.
  void WriteDocument(const std::string& name, const Document& d) const;
  Document ReadDocument(const std::string& name) const;

  plat::harness::ScratchDir dir_;
  std::string wrapper_;
};

}  // namespace voxel::editor::testing
