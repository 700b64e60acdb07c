// A fuzz target's working folder: new for this process in the temp folder,
// made the current directory, and removed with what is in it when the
// process ends. Call it once, from the target's set-up or first input.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace plat::harness {

inline const std::filesystem::path& EnterFuzzFolder(const char* name) {
  // Never destroyed: the removal at exit still needs the name.
  static const std::filesystem::path* const folder = [name] {
    std::string dir = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) ::abort();
    return new std::filesystem::path(dir);
  }();
  static const int removedAtExit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(*folder, ignored);
  });
  (void)removedAtExit;
  return *folder;
}

}  // namespace plat::harness
