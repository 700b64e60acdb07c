// A fresh working folder for one test, entered on creation and removed
// afterwards, with writers for the small files the tests need.
#pragma once

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace adventure::testing {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : old_(std::filesystem::current_path()),
        path_(std::filesystem::temp_directory_path() / ("adventure-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_ / "tiles");
    std::filesystem::create_directories(path_ / "maps");
    std::filesystem::create_directories(path_ / "npcs");
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(path_);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // A tile picture from its 16 rows, top row first: stored column by column.
  void WritePix(const std::string& stem, const std::array<std::array<int, 16>, 16>& rows) const {
    std::string text;
    for (int c = 0; c < 16; ++c)
      for (int r = 0; r < 16; ++r) text += std::to_string(rows[r][c]) + "\r\n";
    Write("tiles/" + stem + ".pix", text);
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

}  // namespace adventure::testing
