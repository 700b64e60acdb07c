/*
 * Gathers decoded 16-bit samples, bounded and of one format, and hands them over as a decoder that
 * loops them. Add appends until the bound or a format change drops everything for good, until
 * Clear. TakeLooped moves the samples into a LoopedPcm and leaves the keeper empty.
 */
#include "platform/backend/pcm_keeper.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat::backend {
namespace {

// The kept samples, given from where the last read stopped, round and round.
class LoopedPcm : public OggDecoder {
 public:
  LoopedPcm(std::vector<std::int16_t> samples, const PcmFormat& format)
      : samples_(std::move(samples)), format_(format) {}

  long Read(std::int16_t* to, long samples, PcmFormat* format) override {
    if (samples_.empty()) return 0;
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    // The request is cut to whole frames. With 2 channels and 5 samples asked, 4 are given and 2
    // frames are returned.
    const std::size_t wanted = static_cast<std::size_t>(std::max(0L, samples)) / channels * channels;
    for (std::size_t given = 0; given < wanted;) {
      const std::size_t n = std::min(wanted - given, samples_.size() - at_);
      std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(at_), n, to + given);
      given += n;
      // Wraps at the end. With 6 kept, at_ 4 and 4 wanted, 2 are copied, at_ becomes 0, then 2
      // more, leaving at_ at 2.
      at_ = (at_ + n) % samples_.size();
    }
    *format = format_;
    return static_cast<long>(wanted / channels);
  }
  double WorkPerFrame() const override { return 0; }
  bool Restart() override {
    at_ = 0;
    return true;
  }

 private:
  std::vector<std::int16_t> samples_;
  PcmFormat format_;
  std::size_t at_ = 0;
};

}  // namespace

void PcmKeeper::Add(const void* samples, std::size_t count, const PcmFormat& format) {
  if (dropped_) return;
  // Samples only grow while count fits under most_ minus the size, so size never passes most_ and
  // this subtraction never wraps.
  if ((!samples_.empty() && format != format_) || count > most_ - samples_.size()) {
    dropped_ = true;
    // Swapping with an empty vector gives the memory back, which clear() would keep.
    std::vector<std::int16_t>().swap(samples_);
    return;
  }
  format_ = format;
  const std::size_t at = samples_.size();
  samples_.resize(at + count);
  std::memcpy(samples_.data() + at, samples, count * sizeof(std::int16_t));
}

void PcmKeeper::Clear() {
  std::vector<std::int16_t>().swap(samples_);
  dropped_ = false;
}

std::unique_ptr<OggDecoder> PcmKeeper::TakeLooped() {
  auto looped = std::make_unique<LoopedPcm>(std::move(samples_), format_);
  Clear();
  return looped;
}

}  // namespace plat::backend
