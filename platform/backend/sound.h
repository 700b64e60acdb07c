// Sound on SDL2_mixer: sounds opened once as handles that loop on channels
// of their own, and one shared effect channel where a new effect cuts off
// the one before. OGG and WAV. Works with no audio device (SDL's dummy
// driver takes over), and every call goes to the trace.
#pragma once

#include <string>

#include "platform/core/types.h"

namespace plat::backend {

// A handle, or 0 when the file cannot be opened.
SoundHandle SoundOpen(const std::string& file);
// Plays the sound in a loop from its start (again from the start if it was
// playing). Handle 0 or an unknown handle does nothing.
void SoundLoop(SoundHandle handle);
void SoundStop(SoundHandle handle);
// Plays the file once on the effect channel, cutting off the effect before
// it (also when this file cannot be opened).
void SoundPlayFile(const std::string& file);
// Stops everything and frees every sound (at the end of a run).
void CloseSound();

}  // namespace plat::backend
