// What one pass of a theme made, kept as it comes while it is short, so that
// a theme of a few samples is decoded once and then played from memory on
// and on: decoded again at each loop, it took the mixer hundreds of restarts
// of the decoder and of a resampler to fill each of its buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/ogg_decoder.h"

namespace plat::backend {

class PcmKeeper {
 public:
  explicit PcmKeeper(std::size_t mostSamples) : most_(mostSamples) {}

  // Keeps `count` 16-bit samples of `format` (whole frames, in the
  // machine's order, wherever they lie) after those before; past the bound,
  // or at another format, nothing more is kept and what was is let go.
  void Add(const void* samples, std::size_t count, const PcmFormat& format);
  // Everything added so far is kept: a frame at least, of one format.
  bool Whole() const { return !dropped_ && !samples_.empty(); }
  // Nothing was added since the start or the last Clear.
  bool Empty() const { return !dropped_ && samples_.empty(); }
  void Clear();
  // What is kept (Whole) as a decoder that gives it again and again without
  // end, at no work; the keeper is left empty.
  std::unique_ptr<OggDecoder> TakeLooped();

 private:
  std::size_t most_;
  std::vector<std::int16_t> samples_;
  PcmFormat format_;
  bool dropped_ = false;
};

}  // namespace plat::backend
