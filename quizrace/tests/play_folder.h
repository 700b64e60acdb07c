// A folder to run the game in: the generated pictures with a question file
// of the test's own (or none), and a reader for the 8 x 8 text on screen.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/font.h"
#include "platform/core/present.h"

namespace quizrace::play {

namespace fs = std::filesystem;

inline fs::path GeneratedData() {
  const char* run = std::getenv("SUITE_RUN_DIR");
  return fs::path(run ? run : ".") / "quizrace" / "data";
}

class PlayFolder {
 public:
  // `questions`: the question file's text, or null for no file.
  explicit PlayFolder(const char* questions) {
    path_ = fs::temp_directory_path() / ("quizrace_play_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_ / "data");
    for (const auto& entry : fs::directory_iterator(GeneratedData()))
      if (entry.path().extension() == ".bmp") fs::copy_file(entry.path(), path_ / "data" / entry.path().filename());
    if (questions) std::ofstream(path_ / "data" / "m.txt", std::ios::binary) << questions;
  }
  ~PlayFolder() { fs::remove_all(path_); }
  PlayFolder(const PlayFolder&) = delete;
  PlayFolder& operator=(const PlayFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// `cells` characters drawn in `colour` with their top-left corner at (x, y);
// '?' where a cell is no glyph.
inline std::string TextAt(const plat::core::Frame& frame, int x, int y, int cells,
                          std::uint32_t colour = 0xFFFFFFFFu) {
  const plat::core::Font& font = *plat::core::BuiltinFont(1);
  std::string text;
  for (int cell = 0; cell < cells; ++cell) {
    char found = '?';
    for (int c = 32; c < 127 && found == '?'; ++c) {
      const std::uint8_t* glyph = font.Glyph(static_cast<unsigned char>(c));
      bool same = true;
      for (int row = 0; row < 8 && same; ++row)
        for (int col = 0; col < 8 && same; ++col)
          same = ((glyph[row] & (0x80 >> col)) != 0) == (frame.At(x + cell * 8 + col, y + row) == colour);
      if (same) found = static_cast<char>(c);
    }
    text += found;
  }
  return text;
}

}  // namespace quizrace::play
