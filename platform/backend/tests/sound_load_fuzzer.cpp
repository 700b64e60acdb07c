// Any bytes as a sound file, loaded as the programs load one: opened as a
// theme and mixed for a few buffers, then played as an effect (decoded
// whole), through the mixer and its decoders. What a file costs them is
// bounded by its size and the effect's length limit, within the fuzz run's
// memory and time per input.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend/sound.h"

namespace {

std::atomic<int> mixed{0};

// The mixer's buffers come every millisecond on SDL's disk driver (written
// to nowhere): a few are mixed at once, not one each 46 ms as on a card.
void MixABit() {
  const int from = mixed;
  Mix_SetPostMix([](void*, Uint8*, int) { ++mixed; }, nullptr);
  for (int waited = 0; mixed < from + 3 && waited < 500; ++waited) SDL_Delay(1);
  Mix_SetPostMix(nullptr, nullptr);
}

// The input goes to a file of its own, in a folder removed at the end:
// sounds are opened by name.
struct InputFolder {
  std::filesystem::path folder;
  std::string file;
  InputFolder() {
    char name[] = "/tmp/plat_sound_load.XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    folder = name;
    file = (folder / "sound").string();
  }
  ~InputFolder() { std::filesystem::remove_all(folder); }
};

const std::string& InputFile() {
  static const InputFolder input;
  return input.file;
}

}  // namespace

// The Vorbis decoder's libraries lose a little on some broken files that fail
// to open: libvorbisfile its list of stream serial numbers (8 bytes), a
// stream's setup as libvorbis read it (about 13 KB). Theirs to free, not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\nleak:libvorbis.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // SDL's disk driver says it is used on each opening of the device.
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(InputFile().c_str(), "wb");
  if (f == nullptr) return 0;
  const bool written = std::fwrite(data, 1, size, f) == size;
  if (std::fclose(f) != 0 || !written) return 0;
  namespace b = plat::backend;
  if (const plat::SoundHandle theme = b::SoundOpen(InputFile())) {
    b::SoundLoop(theme);
    MixABit();
    b::SoundStop(theme);
  }
  b::SoundPlayFile(InputFile());
  // Every sound freed: the next input starts afresh, and an effect is
  // decoded again however it is named.
  b::FreeSounds();
  return 0;
}
