// libvorbisfile and libopusfile, the decoders SDL2_mixer is built on, loaded
// with the mixer the first time a program opens a sound (it brings them in
// anyway, so they cost nothing more). The platform calls them itself and
// hands the mixer the sound they decode at the mixer's own rate.
#pragma once

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <opusfile.h>
#include <vorbis/vorbisfile.h>

#include <string>

namespace plat::backend {

struct DecoderLibrary {
  decltype(&ov_open_callbacks) OvOpenCallbacks;
  decltype(&ov_clear) OvClear;
  decltype(&ov_info) OvInfo;
  decltype(&ov_read) OvRead;
  decltype(&ov_pcm_seek) OvPcmSeek;
  decltype(&ov_streams) OvStreams;
  decltype(&op_open_callbacks) OpOpenCallbacks;
  decltype(&op_free) OpFree;
  decltype(&op_head) OpHead;
  decltype(&op_read) OpRead;
  decltype(&op_pcm_seek) OpPcmSeek;
};

// The decoders' functions, or null with `why` set when they cannot be
// loaded (sound is then off). Loaded once and kept.
const DecoderLibrary* LoadDecoderLibrary(std::string* why);

}  // namespace plat::backend
