/*
 * Passes face 1's sound calls one to one to the sound backend, dropping SoundOpen's sync argument.
 */
#include "platform/v1/sound.h"

#include "platform/backend/sound.h"

namespace plat::v1 {

SoundHandle SoundOpen(const ByteString& file, int) { return backend::SoundOpen(file); }
void SoundLoop(SoundHandle handle) { backend::SoundLoop(handle); }
void SoundStop(SoundHandle handle) { backend::SoundStop(handle); }
void SoundPlayFile(const ByteString& file) { backend::SoundPlayFile(file); }

}  // namespace plat::v1
