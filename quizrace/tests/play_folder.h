// A folder to run the game in: the generated pictures with a question file
// of the test's own (or none), and a reader for the 8 x 8 text on screen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/present.h"
#include "platform/harness/scratch_dir.h"
#include "platform/harness/screen_text.h"

namespace quizrace::play {

namespace fs = std::filesystem;

inline fs::path GeneratedData() {
  const char* run = std::getenv("SUITE_RUN_DIR");
  return fs::path(run ? run : ".") / "quizrace" / "data";
}

class PlayFolder : public plat::harness::ScratchDir {
 public:
  // `questions`: the question file's text, or null for no file.
  explicit PlayFolder(const char* questions) {
    fs::create_directory(path() / "data");
    for (const auto& entry : fs::directory_iterator(GeneratedData()))
      if (entry.path().extension() == ".bmp") fs::copy_file(entry.path(), path() / "data" / entry.path().filename());
    if (questions) Write("data/m.txt", questions);
  }
};

// `cells` characters of the 8 x 8 font drawn in `colour` with their top-left
// corner at (x, y); '?' where a cell is no glyph.
inline std::string TextAt(const plat::core::Frame& frame, int x, int y, int cells,
                          std::uint32_t colour = 0xFFFFFFFFu) {
  return plat::harness::TextAt(frame, x, y, cells, colour, 8);
}

}  // namespace quizrace::play
