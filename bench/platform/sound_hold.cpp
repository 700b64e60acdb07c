// How long a sound holds the program that plays it, in a process of its own
// on SDL's dummy audio driver (which mixes as a sound card would). Built from
// an older tree too, it measures that tree's sound beside this one's.
//
//   plat_sound_hold FILE theme    opens FILE and loops it, then plays a short
//                                 effect every 2 ms for a second as a game
//                                 would: the open, the loop and the longest
//                                 effect call (each waits while the mixer
//                                 decodes the theme); then the share of the
//                                 samples mixed in a third of a second of the
//                                 theme alone that were not silent
//   plat_sound_hold FILE effect   plays FILE once as an effect: the call's
//                                 time (it decodes the file whole) and the
//                                 seconds the effect plays
//
// Each prints those, the process's CPU seconds and its peak resident MB.
// The platform's `plat_make_sound_corpus --full FOLDER` writes the sounds
// this was made for.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/v1/sound.h"

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long> mixed{0}, heard{0};  // 16-bit samples the mixer made, and those not silent

template <typename F>
double Ms(F&& call) {
  const auto start = Clock::now();
  call();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 10 ms of a quiet click at 22,050 Hz, mono, 16 bits.
std::string ShortEffect() {
  const std::string path = "/tmp/plat_sound_hold_" + std::to_string(::getpid()) + ".wav";
  std::string out = "RIFF";
  auto le = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  constexpr unsigned kFrames = 220;
  le(36 + 2 * kFrames, 4);
  out += "WAVEfmt ";
  le(16, 4);     // the format chunk's size
  le(1, 2);      // PCM
  le(1, 2);      // mono
  le(22050, 4);  // frames a second
  le(44100, 4);  // bytes a second
  le(2, 2);      // bytes a frame
  le(16, 2);     // bits a sample
  out += "data";
  le(2 * kFrames, 4);
  for (unsigned i = 0; i < kFrames; ++i) le(i % 20 < 10 ? 1000 : 0xFC18, 2);
  std::ofstream(path, std::ios::binary) << out;
  return path;
}

void Report(const char* what, const std::string& times) {
  rusage use{};
  ::getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  std::printf("%s: %s, %.2f s CPU, %.0f MB peak\n", what, times.c_str(), seconds(use.ru_utime) + seconds(use.ru_stime),
              static_cast<double>(use.ru_maxrss) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string use = argc == 3 ? argv[2] : "";
  if (use != "theme" && use != "effect") {
    std::fprintf(stderr, "usage: %s FILE theme|effect\n", argv[0]);
    return 2;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string file = argv[1];
  char times[200];
  if (use == "effect") {
    const double play = Ms([&] { plat::v1::SoundPlayFile(file); });
    int rate = 0, channels = 0;
    Uint16 format = 0;
    const Mix_Chunk* chunk = Mix_GetChunk(0);
    const double seconds = chunk && Mix_QuerySpec(&rate, &format, &channels)
                               ? chunk->alen / static_cast<double>(rate * channels * (SDL_AUDIO_BITSIZE(format) / 8))
                               : 0;
    std::snprintf(times, sizeof times, "play %.0f ms, %.2f s of sound%s", play, seconds, chunk ? "" : " (refused)");
  } else {
    const std::string effect = ShortEffect();
    plat::v1::SoundPlayFile(effect);  // the mixer opened and the effect read before anything is timed
    plat::SoundHandle theme = 0;
    const double open = Ms([&] { theme = plat::v1::SoundOpen(file); });
    const double loop = Ms([&] { plat::v1::SoundLoop(theme); });
    double longest = 0;
    for (const auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
      longest = std::max(longest, Ms([&] { plat::v1::SoundPlayFile(effect); }));
      SDL_Delay(2);
    }
    Mix_HaltChannel(-1);
    Mix_SetPostMix(
        [](void*, Uint8* stream, int bytes) {
          const auto* samples = reinterpret_cast<const std::int16_t*>(stream);
          long loud = 0;
          for (int i = 0; i < bytes / 2; ++i) loud += samples[i] != 0;
          mixed += bytes / 2;
          heard += loud;
        },
        nullptr);
    SDL_Delay(330);
    Mix_SetPostMix(nullptr, nullptr);
    std::remove(effect.c_str());
    std::snprintf(times, sizeof times, "open %.0f ms, loop %.0f ms, longest effect call after %.0f ms, %.0f%% heard%s",
                  open, loop, longest, mixed > 0 ? 100.0 * heard / mixed : 0.0, theme == 0 ? " (refused)" : "");
  }
  Report((file + " as " + use).c_str(), times);
  return 0;
}
