// SDL2_mixer, loaded the first time a program opens a sound rather than
// linked: with its decoders it brings some twenty libraries (fluidsynth,
// jack, pulse...) whose loading costs every program's start, and only the
// duel plays sound.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace plat::backend {

struct MixerLibrary {
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_LoadMUS_RW) LoadMUS_RW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
};

// The library's functions, or null with `why` set when it cannot be loaded
// (sound is then off). Loaded once and kept.
const MixerLibrary* LoadMixerLibrary(std::string* why);

}  // namespace plat::backend
