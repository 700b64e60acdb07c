#include "platform/backend/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "platform/backend/mixer_library.h"
#include "platform/backend/sound_length.h"
#include "platform/backend/wav_rebuild.h"
#include "platform/core/end.h"
#include "platform/core/open_input.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/core/trace_load.h"

namespace plat::backend {
namespace {

constexpr int kEffectChannel = 0;
// An effect is decoded whole before it plays: about 53 MB at this length.
constexpr double kLongestEffectSeconds = 5 * 60;
// And the decoder's work for it, samples times channels: as much as 5
// minutes of 8 channels at 48 kHz, whatever rate and length it states.
constexpr double kMostEffectWork = kLongestEffectSeconds * 8 * 48000;
// A few bytes of one-byte packets can state that much, and decoding it
// takes seconds. Real encoders spend at least a byte of file on every few
// dozen samples, so past a floor (a quarter of a second's decoding, and
// more than the kit's effects need) an effect's work is held to its file's
// size too: a file under 100 KB then costs well under a second.
constexpr double kFreeEffectWork = 16e6;
constexpr double kEffectWorkPerFileByte = 256;

double EffectWorkFor(std::FILE* f) {
  struct stat st {};
  const double bytes = ::fstat(::fileno(f), &st) == 0 ? static_cast<double>(st.st_size) : 0;
  return std::min(kMostEffectWork, std::max(kFreeEffectWork, bytes * kEffectWorkPerFileByte));
}

struct Mixer {
  bool tried = false;
  bool open = false;
  const MixerLibrary* mix = nullptr;  // set once the library is loaded
  int endHook = 0;
  std::vector<Mix_Music*> sounds;             // handle h is sounds[h - 1], streamed
  SoundHandle looping = 0;                    // the one on the music stream
  std::map<std::string, Mix_Chunk*> effects;  // each effect file is decoded once
};

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

bool OpenDevice(const MixerLibrary& mix) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The sounds are made at 22050 Hz: mixing at their rate spares the
  // streamed theme a resampling on every buffer (half its CPU while a title
  // waits); 1024 frames are 46 ms.
  if (mix.OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool EnsureMixer() {
  Mixer& m = M();
  if (m.tried) return m.open;
  m.tried = true;
  std::string why;
  m.mix = LoadMixerLibrary(&why);
  if (!m.mix) {
    std::fprintf(stderr, "Sound is off: %s\n", why.c_str());
    return false;
  }
  m.mix->Init(MIX_INIT_OGG);
  m.open = OpenDevice(*m.mix);
  if (!m.open) {
    // No sound card (a server, a test run): decode and play into nothing.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    m.open = OpenDevice(*m.mix);
  }
  if (m.open) {
    m.mix->AllocateChannels(1);  // the effect channel; the sounds opened are streamed
    m.endHook = core::AddEndHook([](int) {
      if (core::ExitIsCatchable()) {
        CloseSound();
        return;
      }
      // The process is ending: silence is enough. Closing the device would
      // only wait for SDL to play out its buffers of silence (up to three).
      M().mix->HaltChannel(-1);
      M().mix->HaltMusic();
    });
  } else {
    std::fprintf(stderr, "Sound is off: %s\n", SDL_GetError());
  }
  return m.open;
}

enum class Use { Effect, Stream };

// The file opened without blocking (a FIFO or a folder is "not a file") and
// checked for a sound the mixer plays, and an effect, decoded whole, for its
// length. Null with the reason said once when it cannot be used.
SDL_RWops* OpenSound(const std::string& path, Use use) {
  std::string why;
  std::FILE* f = core::OpenInputFile(path, &why);
  if (f) {
    // A stream's length does not matter, but every Vorbis setup and every
    // page in it does: the decoder reads every setup when it opens the
    // file, looking for pages from places it seeks to.
    const double none = std::numeric_limits<double>::infinity();
    const double limitSeconds = use == Use::Effect ? kLongestEffectSeconds : none;
    const double limitWork = use == Use::Effect ? EffectWorkFor(f) : none;
    const SoundLength length = MeasureSound(f, limitSeconds, limitWork);
    if (length.kind == SoundKind::Other) {
      why = "damaged (not an OGG or WAV sound)";
    } else if (length.noStream) {
      why = "damaged (no Vorbis or Opus stream)";
    } else if (length.damaged) {
      why = std::string("damaged (") + length.damaged + ")";
    } else if (length.seconds > limitSeconds) {
      why = "too long (over " + std::to_string(static_cast<int>(limitSeconds / 60)) + " minutes)";
    } else if (length.work > limitWork) {
      why = limitWork < kMostEffectWork ? "too long (more to decode than a file of its size holds)"
                                        : "too long (more than 5 minutes of 8 channels at 48 kHz)";
    } else if (length.kind == SoundKind::Wav) {
      // Only its format and its sound reach the mixer, whatever else the file holds.
      if (const std::optional<WavFormat> wav = CheckWav(ReadWavChunks(f), &why)) {
        if (SDL_RWops* rw = OpenRebuiltWav(f, *wav)) return rw;
        why = std::string("damaged (") + SDL_GetError() + ")";
      }
    } else {
      std::rewind(f);
      if (SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE)) return rw;
      why = std::string("damaged (") + SDL_GetError() + ")";
    }
  }
  if (f) std::fclose(f);
  core::ReportLoadFailure("sound", path, why);
  return nullptr;
}

// An effect (a chunk, decoded whole) or a stream (music, decoded as it
// plays) through the mixer's loader for it. With no mixer at all, "Sound is
// off" has said why already.
template <typename Sound>
Sound* Load(const std::string& file, Use use, Sound* (*const MixerLibrary::*loader)(SDL_RWops*, int)) {
  if (!EnsureMixer()) return nullptr;
  const std::string path = core::ResolvePath(file);
  SDL_RWops* rw = OpenSound(path, use);
  if (!rw) return nullptr;
  Sound* sound = (M().mix->*loader)(rw, 1);
  if (!sound) core::ReportLoadFailure("sound", path, std::string("damaged (") + SDL_GetError() + ")");
  return sound;
}

Mix_Music* Stream(SoundHandle handle) {
  Mixer& m = M();
  if (handle < 1 || handle > static_cast<SoundHandle>(m.sounds.size())) return nullptr;
  return m.sounds[static_cast<size_t>(handle - 1)];
}

}  // namespace

SoundHandle SoundOpen(const std::string& file) {
  Mixer& m = M();
  Mix_Music* music = Load(file, Use::Stream, &MixerLibrary::LoadMUS_RW);
  SoundHandle handle = 0;
  if (music) {
    m.sounds.push_back(music);
    handle = static_cast<SoundHandle>(m.sounds.size());
  }
  core::Trace("sound", "open " + file + " -> " + std::to_string(handle));
  return handle;
}

void SoundLoop(SoundHandle handle) {
  core::Trace("sound", "loop " + std::to_string(handle));
  Mix_Music* music = Stream(handle);
  if (!music) return;
  Mixer& m = M();
  m.mix->HaltMusic();
  m.looping = m.mix->PlayMusic(music, -1) == 0 ? handle : 0;
}

void SoundStop(SoundHandle handle) {
  core::Trace("sound", "stop " + std::to_string(handle));
  Mixer& m = M();
  if (!Stream(handle) || m.looping != handle) return;
  m.mix->HaltMusic();
  m.looping = 0;
}

void SoundPlayFile(const std::string& file) {
  Mixer& m = M();
  if (EnsureMixer()) m.mix->HaltChannel(kEffectChannel);
  Mix_Chunk* chunk = nullptr;
  if (auto it = m.effects.find(file); it != m.effects.end()) {
    chunk = it->second;
  } else {
    chunk = Load(file, Use::Effect, &MixerLibrary::LoadWAV_RW);
    if (chunk) m.effects[file] = chunk;
  }
  core::Trace("sound", "play " + file + (chunk ? "" : " (cannot open)"));
  if (chunk) m.mix->PlayChannelTimed(kEffectChannel, chunk, 0, -1);
}

void FreeSounds() {
  Mixer& m = M();
  if (!m.open) return;
  m.mix->HaltChannel(-1);
  m.mix->HaltMusic();
  for (Mix_Music* music : m.sounds) m.mix->FreeMusic(music);
  for (auto& [name, c] : m.effects) m.mix->FreeChunk(c);
  m.sounds.clear();
  m.effects.clear();
  m.looping = 0;
}

void CloseSound() {
  Mixer& m = M();
  if (!m.tried) return;
  if (m.open) {
    FreeSounds();
    m.mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    core::RemoveEndHook(m.endHook);
  }
  if (m.mix) m.mix->Quit();
  m = Mixer{};
}

}  // namespace plat::backend
