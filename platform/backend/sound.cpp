#include "platform/backend/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/core/end.h"
#include "platform/core/paths.h"
#include "platform/core/trace.h"
#include "platform/core/trace_load.h"

namespace plat::backend {
namespace {

constexpr int kEffectChannel = 0;

struct Mixer {
  bool tried = false;
  bool open = false;
  int endHook = 0;
  std::vector<Mix_Chunk*> sounds;             // handle h is sounds[h - 1], on channel h
  std::map<std::string, Mix_Chunk*> effects;  // each effect file is decoded once
};

Mixer& M() {
  static Mixer mixer;
  return mixer;
}

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

bool EnsureMixer() {
  Mixer& m = M();
  if (m.tried) return m.open;
  m.tried = true;
  Mix_Init(MIX_INIT_OGG);
  m.open = OpenDevice();
  if (!m.open) {
    // No sound card (a server, a test run): decode and play into nothing.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    m.open = OpenDevice();
  }
  if (m.open) {
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    m.endHook = core::AddEndHook([](int) { CloseSound(); });
  } else {
    std::fprintf(stderr, "Sound is off: %s\n", Mix_GetError());
  }
  return m.open;
}

// With no mixer at all, "Sound is off" has said why already.
Mix_Chunk* Load(const std::string& file) {
  if (!EnsureMixer()) return nullptr;
  const std::string path = core::ResolvePath(file);
  std::string why = core::FileProblem(path);
  Mix_Chunk* chunk = why.empty() ? Mix_LoadWAV(path.c_str()) : nullptr;
  if (chunk == nullptr) {
    if (why.empty()) why = std::string("damaged (") + Mix_GetError() + ")";
    core::ReportLoadFailure("sound", path, why);
  }
  return chunk;
}

Mix_Chunk* Chunk(SoundHandle handle) {
  Mixer& m = M();
  if (handle < 1 || handle > static_cast<SoundHandle>(m.sounds.size())) return nullptr;
  return m.sounds[static_cast<size_t>(handle - 1)];
}

}  // namespace

SoundHandle SoundOpen(const std::string& file) {
  Mixer& m = M();
  Mix_Chunk* chunk = Load(file);
  SoundHandle handle = 0;
  if (chunk) {
    m.sounds.push_back(chunk);
    handle = static_cast<SoundHandle>(m.sounds.size());
    if (Mix_AllocateChannels(-1) <= handle) Mix_AllocateChannels(handle + 8);
  }
  core::Trace("sound", "open " + file + " -> " + std::to_string(handle));
  return handle;
}

void SoundLoop(SoundHandle handle) {
  core::Trace("sound", "loop " + std::to_string(handle));
  Mix_Chunk* chunk = Chunk(handle);
  if (!chunk) return;
  Mix_HaltChannel(handle);
  Mix_PlayChannel(handle, chunk, -1);
}

void SoundStop(SoundHandle handle) {
  core::Trace("sound", "stop " + std::to_string(handle));
  if (!Chunk(handle)) return;
  Mix_HaltChannel(handle);
}

void SoundPlayFile(const std::string& file) {
  Mixer& m = M();
  if (EnsureMixer()) Mix_HaltChannel(kEffectChannel);
  Mix_Chunk* chunk = nullptr;
  if (auto it = m.effects.find(file); it != m.effects.end()) {
    chunk = it->second;
  } else {
    chunk = Load(file);
    if (chunk) m.effects[file] = chunk;
  }
  core::Trace("sound", "play " + file + (chunk ? "" : " (cannot open)"));
  if (chunk) Mix_PlayChannel(kEffectChannel, chunk, 0);
}

void CloseSound() {
  Mixer& m = M();
  if (!m.tried) return;
  if (m.open) {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : m.sounds) Mix_FreeChunk(c);
    for (auto& [name, c] : m.effects) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    core::RemoveEndHook(m.endHook);
  }
  Mix_Quit();
  m = Mixer{};
}

}  // namespace plat::backend
