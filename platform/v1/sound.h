// Face 1 sound.
#pragma once

#include "platform/core/types.h"

namespace plat::v1 {

// Opens a sound file (OGG or WAV) as a sound of its own that plays beside the
// effects, streamed as it plays; 0 when it cannot be opened. `sync` is
// accepted and ignored.
SoundHandle SoundOpen(const ByteString& file, int sync = 0);
// Plays the sound in a loop from its start (one at a time); handle 0 does
// nothing.
void SoundLoop(SoundHandle handle);
void SoundStop(SoundHandle handle);
// Plays the file once on the shared effect channel; a new one cuts off the
// one before. Not waited for.
void SoundPlayFile(const ByteString& file);

}  // namespace plat::v1
