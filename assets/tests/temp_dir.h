// A fresh folder for one test's files, removed afterwards.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace assets {

class TempDir {
 public:
  // The process id keeps parallel test runs that use the same tag apart. Leftovers under the same
  // name are removed before the folder is created.
  explicit TempDir(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("assetkit-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // The destructor deletes the folder with everything in it.
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace assets
