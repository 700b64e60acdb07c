// An Ogg Vorbis or Opus file decoded by libvorbisfile or libopusfile, as the
// decoders give it: 16-bit samples in the machine's byte order, at each
// link's own rate and channels.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "platform/backend/decoder_library.h"

namespace plat::backend {

struct PcmFormat {
  int rate = 0;
  int channels = 0;
  bool operator==(const PcmFormat&) const = default;
};

class OggDecoder {
 public:
  virtual ~OggDecoder() = default;
  // Decodes on into `to`, at most `samples` samples (whole frames, each of
  // up to 8 channels), their format in `format`: the frames given, 0 at the
  // end or where the decoder cannot go on.
  virtual long Read(std::int16_t* to, long samples, PcmFormat* format) = 0;
  // The work of decoding each frame last read, in channel samples of Vorbis
  // (sound_length.h).
  virtual double WorkPerFrame() const = 0;
  // Back to the start; false when the decoder cannot go there.
  virtual bool Restart() = 0;
};

// The decoder for the Vorbis or Opus file `file`, by its first packet
// (Vorbis when it is neither), taking the file (closed with the decoder);
// null when the decoder refuses it, the file then still the caller's.
std::unique_ptr<OggDecoder> OpenOggDecoder(std::FILE* file, const DecoderLibrary& decoders);

}  // namespace plat::backend
