// Time and peak memory of the sword duel with a forged sound as its theme or
// as an effect, run headless in a process of its own. The binary is given by
// path, so that an older build can be measured beside the current one.
//
//   duel_sound_peak BINARY RUN_FOLDER FILE theme|effect|title|credits|music [MIXED.raw]
//       runs BINARY on the data in RUN_FOLDER with FILE as the theme (played
//       from the title on) or as "nothing.ogg" (played when Escape leaves a
//       fight at 9 s), on the virtual clock; or, for `title`, with FILE as
//       the theme at the title for 10 s on the real clock, as a player
//       waiting there hears it. Prints seconds, CPU seconds, peak resident
//       MB, the seconds of sound the mixer made (on SDL's disk driver, which
//       mixes at a sound card's pace and writes what it mixed to a file: a
//       mixer that falls behind makes less than the run lasts, and a sound
//       card would stutter) and the exit status; the sound itself (22,050 Hz
//       16-bit stereo) is kept in MIXED.raw when that is given.
//       `credits` and `music` loop the theme again, on the real clock: the
//       title is left at 7.64 s (Enter: past the first pass of a theme of
//       up to 7 s), and at 9 s the credits start it again (6), or the music
//       option does (3, 2); the run ends at 12 s. They also print where in
//       the theme the second start lies, against the title's start.
//
// The forged sounds that once cost gigabytes are written by the platform's
// `plat_make_sound_corpus FOLDER` (the seeds of its sound fuzz target).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// The steps of each use: into a two-player fight, then Escape leaves it
// (the fight's end sound); the close button after 10 s at the title; the
// title left and the theme looped again.
std::string Script(const std::string& use) {
  if (use == "title") return "at 10 close\n";
  if (use == "credits") return "at 7.64 key Enter\nat 9 key 6\nat 12 close\n";
  if (use == "music") return "at 7.64 key Enter\nat 9 key 3\nat 9.2 key 2\nat 12 close\n";
  return "at 5 key Enter\nat 6 key 2\nat 7 key 1\nat 9 key Escape\n";
}

// A frame of the mixed sound: both samples.
using Frame = std::pair<std::int16_t, std::int16_t>;

// Where the theme started the second time lies in the theme, read from the
// mixed sound: the title's part is the sound up to the main menu's silence,
// the second start the first sound after it.
std::string WhereItStartsAgain(const fs::path& mixed) {
  constexpr std::size_t kRate = 22050;
  std::ifstream in(mixed, std::ios::binary);
  std::vector<Frame> frames;
  for (std::int16_t pair[2]; in.read(reinterpret_cast<char*>(pair), sizeof pair);)
    frames.emplace_back(pair[0], pair[1]);
  const auto sounding = [](const Frame& f) { return f.first != 0 || f.second != 0; };
  const auto first = std::find_if(frames.begin(), frames.end(), sounding);
  // A quarter of a second of silence ends the title's part.
  auto gap = first;
  for (std::size_t quiet = 0; gap != frames.end() && quiet < kRate / 4; ++gap) quiet = sounding(*gap) ? 0 : quiet + 1;
  const auto again = std::find_if(gap, frames.end(), sounding);
  if (first == frames.end() || again == frames.end()) return "the theme did not start twice\n";
  const std::size_t title = static_cast<std::size_t>(gap - first) - kRate / 4;
  const std::size_t compared = std::min<std::size_t>({kRate, title, static_cast<std::size_t>(frames.end() - again)});
  std::size_t equal = 0;
  for (std::size_t i = 0; i < compared; ++i)
    equal += first[static_cast<std::ptrdiff_t>(i)] == again[static_cast<std::ptrdiff_t>(i)];
  // Its first 1,000 frames, found in the title's part.
  const std::size_t probe = std::min<std::size_t>(1000, compared);
  const auto found =
      std::search(first, first + static_cast<std::ptrdiff_t>(title), again, again + static_cast<std::ptrdiff_t>(probe));
  const double titleSeconds = static_cast<double>(title) / kRate;
  char where[64];
  if (found == first + static_cast<std::ptrdiff_t>(title))
    std::snprintf(where, sizeof where, "nowhere in the title's %.2f s", titleSeconds);
  else
    std::snprintf(where, sizeof where, "%.3f s into the title's %.2f s", static_cast<double>(found - first) / kRate,
                  titleSeconds);
  char said[160];
  std::snprintf(said, sizeof said, "looped again: %zu of %zu frames as the theme's start; it starts %s\n", equal,
                compared, where);
  return said;
}

int Run(const fs::path& binary, const fs::path& runFolder, const fs::path& file, const std::string& use,
        const std::string& keep) {
  const bool realClock = use == "title" || use == "credits" || use == "music";
  const std::string replaced = use == "effect" ? "nothing.ogg" : "theme.ogg";
  const fs::path stage = Stage(runFolder, file, replaced, Script(use));
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(stage.c_str()) != 0) _exit(127);
    ::setenv("SUITE_HEADLESS", "1", 1);
    ::setenv("SUITE_SCRIPT", "run.script", 1);
    ::setenv("SUITE_TIME_LIMIT", realClock && use != "title" ? "14" : "10", 1);
    if (realClock) ::setenv("SUITE_CLOCK", "real", 1);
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
  const std::string again =
      !missing && (use == "credits" || use == "music") ? WhereItStartsAgain(stage / "mixed.raw") : "";
  if (!missing && !keep.empty()) fs::copy_file(stage / "mixed.raw", keep, fs::copy_options::overwrite_existing);
  fs::remove_all(stage);
  auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  std::printf("%s as %s: %.2f s, %.2f s CPU, %.0f MB peak, %.2f s of sound, %s %d\n", file.filename().c_str(),
              use.c_str(), seconds, cpu(use_.ru_utime) + cpu(use_.ru_stime), static_cast<double>(use_.ru_maxrss) / 1024,
              sound, WIFEXITED(status) ? "status" : "signal",
              WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
  std::fputs(again.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string use = argc == 5 || argc == 6 ? argv[4] : "";
  if (use == "theme" || use == "effect" || use == "title" || use == "credits" || use == "music")
    return Run(argv[1], argv[2], argv[3], use, argc == 6 ? argv[5] : "");
  std::fprintf(stderr, "usage: %s BINARY RUN_FOLDER FILE theme|effect|title|credits|music [MIXED.raw]\n", argv[0]);
  return 2;
}
