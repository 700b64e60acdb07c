#include "platform/backend/mixer_library.h"

#include <dlfcn.h>

namespace plat::backend {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

template <typename F>
bool Find(void* library, const char* name, F& to) {
  to = reinterpret_cast<F>(dlsym(library, name));
  return to != nullptr;
}

struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string why;
};

Loaded Load() {
  Loaded out;
  void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    out.why = dlerror();
    return out;
  }
  MixerLibrary& f = out.functions;
  out.ok = Find(library, "Mix_Init", f.Init) && Find(library, "Mix_Quit", f.Quit) &&
           Find(library, "Mix_OpenAudio", f.OpenAudio) && Find(library, "Mix_CloseAudio", f.CloseAudio) &&
           Find(library, "Mix_AllocateChannels", f.AllocateChannels) &&
           Find(library, "Mix_LoadWAV_RW", f.LoadWAV_RW) && Find(library, "Mix_LoadMUS_RW", f.LoadMUS_RW) &&
           Find(library, "Mix_FreeChunk", f.FreeChunk) && Find(library, "Mix_FreeMusic", f.FreeMusic) &&
           Find(library, "Mix_PlayChannelTimed", f.PlayChannelTimed) &&
           Find(library, "Mix_HaltChannel", f.HaltChannel) && Find(library, "Mix_PlayMusic", f.PlayMusic) &&
           Find(library, "Mix_HaltMusic", f.HaltMusic);
  if (!out.ok) {
    out.why = std::string(kSoname) + " lacks a function: " + dlerror();
    dlclose(library);
  }
  return out;  // kept loaded for the rest of the run
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace plat::backend
