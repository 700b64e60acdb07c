// Time and peak memory of the sword duel with a forged sound as its theme or
// as an effect, run headless in a process of its own. The binary is given by
// path, so that an older build can be measured beside the current one.
//
//   duel_sound_peak BINARY RUN_FOLDER FILE theme|effect|title
//       runs BINARY on the data in RUN_FOLDER with FILE as the theme (played
//       from the title on) or as "nothing.ogg" (played when Escape leaves a
//       fight at 9 s), on the virtual clock; or, for `title`, with FILE as
//       the theme at the title for 10 s on the real clock, as a player
//       waiting there hears it. Prints seconds, CPU seconds, peak resident
//       MB, the seconds of sound the mixer made (on SDL's disk driver, which
//       mixes at a sound card's pace and writes what it mixed to a file: a
//       mixer that falls behind makes less than the run lasts, and a sound
//       card would stutter) and the exit status
//
// The forged sounds that once cost gigabytes are written by the platform's
// `plat_make_sound_corpus FOLDER` (the seeds of its sound fuzz target).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A run folder of links to RUN_FOLDER's data, with FILE in place of one sound.
fs::path Stage(const fs::path& runFolder, const fs::path& file, const std::string& replaced, const std::string& script) {
  char pattern[] = "/tmp/duel_sound_peak.XXXXXX";
  const fs::path stage = ::mkdtemp(pattern);
  const fs::path data = runFolder / "ZELBORNE";
  fs::create_directories(stage / "ZELBORNE" / "sound");
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename() != "sound") fs::create_directory_symlink(entry.path(), stage / "ZELBORNE" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(data / "sound"))
    if (entry.path().filename() != replaced) fs::create_symlink(entry.path(), stage / "ZELBORNE" / "sound" / entry.path().filename());
  fs::create_symlink(fs::absolute(file), stage / "ZELBORNE" / "sound" / replaced);
  std::ofstream(stage / "run.script") << script;
  return stage;
}

int Run(const fs::path& binary, const fs::path& runFolder, const fs::path& file, const std::string& use) {
  const bool title = use == "title";
  const std::string replaced = use == "effect" ? "nothing.ogg" : "theme.ogg";
  // Into a two-player fight, then Escape leaves it (the fight's end sound);
  // or the close button after 10 s at the title.
  const fs::path stage = Stage(runFolder, file, replaced,
                               title ? "at 10 close\n" : "at 5 key Enter\nat 6 key 2\nat 7 key 1\nat 9 key Escape\n");
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(stage.c_str()) != 0) _exit(127);
    ::setenv("SUITE_HEADLESS", "1", 1);
    ::setenv("SUITE_SCRIPT", "run.script", 1);
    ::setenv("SUITE_TIME_LIMIT", "10", 1);
    if (title) ::setenv("SUITE_CLOCK", "real", 1);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "mixed.raw", 1);
    const std::string path = fs::absolute(binary).string();
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage use_{};
  ::wait4(child, &status, 0, &use_);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The platform opens the mixer at 22,050 Hz, 16-bit stereo, which the disk driver takes as asked.
  std::error_code missing;
  const auto mixed = fs::file_size(stage / "mixed.raw", missing);
  const double sound = missing ? 0 : static_cast<double>(mixed) / (22050 * 2 * 2);
  fs::remove_all(stage);
  auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  std::printf("%s as %s: %.2f s, %.2f s CPU, %.0f MB peak, %.2f s of sound, %s %d\n", file.filename().c_str(),
              use.c_str(), seconds, cpu(use_.ru_utime) + cpu(use_.ru_stime), static_cast<double>(use_.ru_maxrss) / 1024,
              sound, WIFEXITED(status) ? "status" : "signal",
              WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string use = argc == 5 ? argv[4] : "";
  if (use == "theme" || use == "effect" || use == "title") return Run(argv[1], argv[2], argv[3], use);
  std::fprintf(stderr, "usage: %s BINARY RUN_FOLDER FILE theme|effect|title\n", argv[0]);
  return 2;
}
