#include "platform/backend/mixer_library.h"

#include "platform/backend/loaded_library.h"

namespace plat::backend {
namespace {

struct Loaded {
  MixerLibrary functions{};
  bool ok = false;
  std::string why;
};

Loaded Load() {
  Loaded out;
  LoadedLibrary library("libSDL2_mixer-2.0.so.0");
  MixerLibrary& f = out.functions;
  out.ok = library.Find("Mix_OpenAudio", f.OpenAudio) &&
           library.Find("Mix_QuerySpec", f.QuerySpec) && library.Find("Mix_CloseAudio", f.CloseAudio) &&
           library.Find("Mix_AllocateChannels", f.AllocateChannels) &&
           library.Find("Mix_LoadWAV_RW", f.LoadWAV_RW) && library.Find("Mix_QuickLoad_RAW", f.QuickLoad_RAW) &&
           library.Find("Mix_LoadMUS_RW", f.LoadMUS_RW) && library.Find("Mix_FreeChunk", f.FreeChunk) &&
           library.Find("Mix_FreeMusic", f.FreeMusic) && library.Find("Mix_PlayChannelTimed", f.PlayChannelTimed) &&
           library.Find("Mix_HaltChannel", f.HaltChannel) && library.Find("Mix_PlayMusic", f.PlayMusic) &&
           library.Find("Mix_HaltMusic", f.HaltMusic);
  out.why = library.Why();
  return out;
}

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string* why) {
  static const Loaded loaded = Load();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace plat::backend
