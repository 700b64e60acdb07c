// A fresh empty working folder for one test; the old one comes back after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace plat::core::testing {

// Fixture for file tests: SetUp makes a unique directory under the system temporary path and makes
// it the working directory, so relative names given to Write and Read land there; TearDown
// restores the saved directory and then removes the whole tree.
class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::string tmpl = (std::filesystem::temp_directory_path() / "platdataXXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX inside the buffer itself, so tmpl holds the created
    // name afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path old_, dir_;
};

}  // namespace plat::core::testing
