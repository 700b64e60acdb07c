#include "platform/backend/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/converted_sound.h"
#include "platform/backend/decoder_library.h"
#include "platform/backend/mixer_library.h"
#include "platform/backend/ogg_decoder.h"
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
// An effect is decoded whole before it plays: 26 MB at this length at the
// mixer's rate.
constexpr double kLongestEffectSeconds = 5 * 60;
// And the decoder's work for it, samples times channels (sound_length.h): as
// much as 5 minutes of 8 channels of Vorbis at 48 kHz, whatever rate and
// length it states.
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
  const MixerLibrary* mix = nullptr;          // set once the libraries are loaded
  const DecoderLibrary* decoders = nullptr;
  int rate = 0, channels = 0;                 // what the device plays
  Uint16 format = 0;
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
  m.decoders = m.mix ? LoadDecoderLibrary(&why) : nullptr;
  if (!m.decoders) {
    std::fprintf(stderr, "Sound is off: %s\n", why.c_str());
    return false;
  }
  m.open = OpenDevice(*m.mix);
  if (!m.open) {
    // No sound card (a server, a test run): decode and play into nothing.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    m.open = OpenDevice(*m.mix);
  }
  if (m.open) {
    m.mix->QuerySpec(&m.rate, &m.format, &m.channels);  // the device may play at another rate than asked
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

// Why a sound past the effect's bounds is refused.
std::string TooLong(double limitWork) {
  return limitWork < kMostEffectWork ? "too long (more to decode than a file of its size holds)"
                                     : "too long (more than 5 minutes of 8 channels at 48 kHz)";
}

// A sound file opened without blocking (a FIFO or a folder is "not a file")
// and checked for a sound the mixer plays, an effect for its length and the
// work of decoding it, read from its own pages or chunks.
struct Checked {
  std::FILE* file = nullptr;  // null when it cannot be used, the reason said
  std::optional<WavFormat> wav;  // a WAV's; none for an Ogg sound
  double limitWork = 0;
};

Checked Check(const std::string& path, Use use) {
  std::string why;
  Checked c;
  std::FILE* f = core::OpenInputFile(path, &why);
  if (f) {
    // A stream's length does not matter, but every Vorbis setup and every
    // page in it does: the decoder reads every setup when it opens the
    // file, looking for pages from places it seeks to.
    const double none = std::numeric_limits<double>::infinity();
    const double limitSeconds = use == Use::Effect ? kLongestEffectSeconds : none;
    c.limitWork = use == Use::Effect ? EffectWorkFor(f) : none;
    const SoundLength length = MeasureSound(f, limitSeconds);
    if (length.kind == SoundKind::Other) {
      why = "damaged (not an OGG or WAV sound)";
    } else if (length.noStream) {
      why = "damaged (no Vorbis or Opus stream)";
    } else if (length.damaged) {
      why = std::string("damaged (") + length.damaged + ")";
    } else if (length.seconds > limitSeconds) {
      why = "too long (over " + std::to_string(static_cast<int>(limitSeconds / 60)) + " minutes)";
    } else if (length.work > c.limitWork) {
      why = TooLong(c.limitWork);
    } else if (!length.odd.empty()) {
      why = "damaged (" + length.odd + ")";
    } else if (length.kind == SoundKind::Wav) {
      // Only its format and its sound reach the mixer, whatever else the file holds.
      c.wav = CheckWav(ReadWavChunks(f), &why);
      if (c.wav) c.file = f;
    } else {
      c.file = f;
    }
  }
  if (f && !c.file) std::fclose(f);
  if (!c.file) core::ReportLoadFailure("sound", path, why);
  return c;
}

// The decoder of a checked Ogg file, which takes it; null, the reason said
// and the file closed, when the decoder refuses it.
std::unique_ptr<OggDecoder> Decoder(const std::string& path, std::FILE* f) {
  std::unique_ptr<OggDecoder> decoder = OpenOggDecoder(f, *M().decoders);
  if (!decoder) {
    std::fclose(f);
    core::ReportLoadFailure("sound", path, "damaged (the decoder cannot read it)");
  }
  return decoder;
}

// A sound the mixer streams as it plays: a WAV rebuilt, an Ogg file decoded
// into a WAV at the mixer's rate.
Mix_Music* LoadStream(const std::string& path) {
  const Checked c = Check(path, Use::Stream);
  if (!c.file) return nullptr;
  SDL_RWops* rw = nullptr;
  if (c.wav) {
    rw = OpenRebuiltWav(c.file, *c.wav);
  } else if (std::unique_ptr<OggDecoder> decoder = Decoder(path, c.file)) {
    rw = OpenConvertedWav(std::move(decoder), M().channels, M().rate);
  } else {
    return nullptr;
  }
  Mix_Music* music = rw ? M().mix->LoadMUS_RW(rw, 1) : nullptr;
  if (!music) core::ReportLoadFailure("sound", path, std::string("damaged (") + SDL_GetError() + ")");
  return music;
}

// An Ogg sound decoded whole at the mixer's rate, its decoding stopped as
// soon as it passes an effect's bounds; null with the reason said. The
// chunk's sound is the mixer's to free, as that of the chunks it loads
// itself: one still playing when the program ends stays valid.
Mix_Chunk* DecodeEffect(const std::string& path, std::unique_ptr<OggDecoder> decoder, double limitWork) {
  Mixer& m = M();
  ConvertedSound sound(std::move(decoder), m.format, m.channels, m.rate);
  const double frame = m.channels * (SDL_AUDIO_BITSIZE(m.format) / 8.0);
  const double limitBytes = kLongestEffectSeconds * m.rate * frame;
  constexpr std::size_t kPiece = 16384;
  Uint8* pcm = nullptr;
  std::size_t size = 0, room = 0;
  for (;;) {
    if (size + kPiece > room) {
      room = std::max(2 * room, size + kPiece);
      auto* more = static_cast<Uint8*>(SDL_realloc(pcm, room));
      if (!more) {
        SDL_free(pcm);
        core::ReportLoadFailure("sound", path, "too long (more than there is memory for)");
        return nullptr;
      }
      pcm = more;
    }
    const std::size_t got = sound.Read(pcm + size, kPiece);
    size += got;
    if (got == 0) break;
    if (static_cast<double>(size) > limitBytes || sound.Work() > limitWork) {
      SDL_free(pcm);
      core::ReportLoadFailure("sound", path, sound.Work() > limitWork ? TooLong(limitWork) : "too long (over 5 minutes)");
      return nullptr;
    }
  }
  if (Uint8* exact = static_cast<Uint8*>(SDL_realloc(pcm, std::max<std::size_t>(size, 1)))) pcm = exact;
  Mix_Chunk* chunk = pcm ? m.mix->QuickLoad_RAW(pcm, static_cast<Uint32>(size)) : nullptr;
  if (!chunk) {
    SDL_free(pcm);
    core::ReportLoadFailure("sound", path, std::string("damaged (") + SDL_GetError() + ")");
    return nullptr;
  }
  chunk->allocated = 1;  // the mixer frees the sound with the chunk
  return chunk;
}

// An effect decoded whole: a WAV by the mixer, an Ogg sound here.
Mix_Chunk* LoadEffect(const std::string& path) {
  const Checked c = Check(path, Use::Effect);
  if (!c.file) return nullptr;
  if (c.wav) {
    SDL_RWops* rw = OpenRebuiltWav(c.file, *c.wav);
    Mix_Chunk* chunk = rw ? M().mix->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) core::ReportLoadFailure("sound", path, std::string("damaged (") + SDL_GetError() + ")");
    return chunk;
  }
  std::unique_ptr<OggDecoder> decoder = Decoder(path, c.file);
  return decoder ? DecodeEffect(path, std::move(decoder), c.limitWork) : nullptr;
}

Mix_Music* Stream(SoundHandle handle) {
  Mixer& m = M();
  if (handle < 1 || handle > static_cast<SoundHandle>(m.sounds.size())) return nullptr;
  return m.sounds[static_cast<size_t>(handle - 1)];
}

}  // namespace

SoundHandle SoundOpen(const std::string& file) {
  Mixer& m = M();
  Mix_Music* music = EnsureMixer() ? LoadStream(core::ResolvePath(file)) : nullptr;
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
  } else if (m.open) {
    chunk = LoadEffect(core::ResolvePath(file));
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
  m = Mixer{};
}

}  // namespace plat::backend
