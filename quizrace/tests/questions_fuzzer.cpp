// The question file from arbitrary bytes: never a crash, and a table that
// is either whole questions or empty with a reason.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "quizrace/questions.h"

namespace {

// The loader reads a named file: one per fuzzer process, in memory where
// the machine offers it (a disk file costs milliseconds a run).
struct ScratchFile {
  ScratchFile() {
    const std::filesystem::path dir =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    path = (dir / ("quizrace_fuzz_" + std::to_string(::getpid()) + ".txt")).string();
  }
  ~ScratchFile() { std::filesystem::remove(path); }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  std::ofstream(file.path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const quizrace::QuestionTable table = quizrace::LoadQuestions(file.path);
  if (table.questions.empty() == table.problem.empty()) std::abort();
  if (table.questionCount() > static_cast<std::int32_t>(size)) std::abort();
  return 0;
}
