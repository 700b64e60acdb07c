// Sound on SDL2_mixer, loaded when first needed (without it, sound is off):
// sounds opened once as handles that loop beside the effects, streamed from
// their files as they play (one at a time: looping one stops another), and
// one shared effect channel where a new effect cuts off the one before. An
// effect is decoded whole, so one that would play longer than a few minutes,
// or cost more work to decode, is refused as "too long" before it is
// decoded; a Vorbis setup whose tables no real sound has, or an Ogg page
// hidden inside another, is refused as "damaged", theme or effect, before
// the decoder sees it. OGG (Vorbis or Opus) and WAV only, by their first
// bytes, of the rates and channels real sounds have (sound_format.h). A WAV
// reaches the mixer rebuilt from its format and its sound alone
// (wav_rebuild.h); an Ogg sound decoded here, at the mixer's own rate
// (converted_sound.h). Works with no audio device (SDL's dummy driver takes
// over), and every call goes to the trace.
#pragma once

#include <string>

#include "platform/core/types.h"

namespace plat::backend {

// A handle, or 0 when the file cannot be opened (said on stderr and in the
// trace with the reason, as every sound that cannot be loaded).
SoundHandle SoundOpen(const std::string& file);
// Plays the sound in a loop from its start (again from the start if it was
// playing), stopping any other sound opened here. Handle 0 or an unknown
// handle does nothing.
void SoundLoop(SoundHandle handle);
void SoundStop(SoundHandle handle);
// Plays the file once on the effect channel, cutting off the effect before
// it (also when this file cannot be opened).
void SoundPlayFile(const std::string& file);
// Stops everything and frees every sound, the device kept open; handles given
// before it are not to be used again (between the inputs of a fuzz run:
// closing the device waits for SDL to play out two buffers).
void FreeSounds();
// Stops everything, frees every sound and closes the device (at the end of a
// run).
void CloseSound();

}  // namespace plat::backend
