/*
 * Looks up SDL2_mixer's functions by name into a MixerLibrary, loading the library only once per
 * run through FindOnce.
 */
#include "platform/backend/mixer_library.h"

#include "platform/backend/loaded_library.h"

namespace plat::backend {
namespace {

// The && chain stops at the first missing function. LoadedLibrary keeps only the first reason, so
// `why` holds either the load error or the name of that function.
bool Find(MixerLibrary& f, std::string* why) {
  LoadedLibrary library("libSDL2_mixer-2.0.so.0");
  const bool ok = library.Find("Mix_OpenAudio", f.OpenAudio) && library.Find("Mix_QuerySpec", f.QuerySpec) &&
                  library.Find("Mix_CloseAudio", f.CloseAudio) &&
                  library.Find("Mix_AllocateChannels", f.AllocateChannels) &&
                  library.Find("Mix_LoadWAV_RW", f.LoadWAV_RW) && library.Find("Mix_QuickLoad_RAW", f.QuickLoad_RAW) &&
                  library.Find("Mix_LoadMUS_RW", f.LoadMUS_RW) && library.Find("Mix_FreeChunk", f.FreeChunk) &&
                  library.Find("Mix_FreeMusic", f.FreeMusic) &&
                  library.Find("Mix_PlayChannelTimed", f.PlayChannelTimed) &&
                  library.Find("Mix_HaltChannel", f.HaltChannel) && library.Find("Mix_PlayMusic", f.PlayMusic) &&
                  library.Find("Mix_HaltMusic", f.HaltMusic);
  *why = library.Why();
  return ok;
}

}  // namespace

// Later calls reuse the first result without loading again, copying the kept reason into `why` on
// failure.
const MixerLibrary* LoadMixerLibrary(std::string* why) { return FindOnce<MixerLibrary>(Find, why); }

}  // namespace plat::backend
