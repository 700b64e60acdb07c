// A scratch folder for a test's files: new and empty, unique to this process
// and test, and removed with everything in it when the test is done. Asked
// to, it is the current directory meanwhile, and the old one comes back at
// the end.
//
//   plat::harness::ScratchDir dir;                        // dir / "a.txt", dir.Write("a.txt", ...)
//   plat::harness::ScratchDir here(plat::harness::ScratchDir::kEnter);   // relative names land in it
//
//   class MyFiles : public plat::harness::InScratchDir {};  // every TEST_F in a folder of its own
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace plat::harness {

class ScratchDir {
 public:
  enum Entering { kStay, kEnter };

  explicit ScratchDir(Entering entering = kStay) {
    std::string name = (std::filesystem::temp_directory_path() / (Label() + "-XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder " + name);
    path_ = name;
    if (entering == kEnter) {
      back_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!back_.empty()) std::filesystem::current_path(back_, ignored);
    if (std::filesystem::remove_all(path_, ignored) != static_cast<std::uintmax_t>(-1)) return;
    // A test may have left a folder that takes no changes: open it up, then again.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
      if (it->is_directory(ignored)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                                                  std::filesystem::perm_options::add, ignored);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // A whole file in the folder, made or replaced; its folder must be there.
  void Write(std::string_view name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A whole file's bytes; "" when it cannot be read.
  std::string Read(std::string_view name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  // The test's name (or its suite's, before its tests) and the process.
  static std::string Label() {
    std::string label;
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    if (const ::testing::TestInfo* test = unit->current_test_info())
      label = std::string(test->test_suite_name()) + "." + test->name();
    else if (const ::testing::TestSuite* suite = unit->current_test_suite())
      label = suite->name();
    else
      label = "test";
    for (char& c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
    return label.substr(0, 120) + "-" + std::to_string(::getpid());
  }

  std::filesystem::path path_;
  std::filesystem::path back_;  // set when entered
};

// A fixture whose every test runs in a scratch folder of its own, entered.
class InScratchDir : public ::testing::Test {
 protected:
  const std::filesystem::path& Folder() const { return scratch_.path(); }
  void Write(std::string_view name, std::string_view bytes) const { scratch_.Write(name, bytes); }
  std::string Read(std::string_view name) const { return scratch_.Read(name); }

 private:
  ScratchDir scratch_{ScratchDir::kEnter};
};

}  // namespace plat::harness
