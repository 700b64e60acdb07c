// The formats real recordings come in, whatever their kind: 1 to 8 channels
// (7.1, the most SDL converts) at 4000 to 192000 Hz (old sound cards' lowest
// rates to studio recording's highest). Below those rates the mixer's rate
// makes thousands of frames of each one a file holds (8 KB of a WAV at 1 Hz
// took 930 MB as a theme); past those rates and channels a theme could cost
// more to decode than it takes to play.
#pragma once

#include <cstdint>
#include <string>

namespace plat::backend {

constexpr std::uint32_t kLowestRate = 4000;
constexpr std::uint32_t kHighestRate = 192000;
constexpr std::uint32_t kMostChannels = 8;

// "" for a real recording's rate and channels, else why not: "WAV at 1 Hz,
// a rate no real sound has", "Vorbis of 9 channels".
inline std::string OddFormat(const std::string& kind, std::uint32_t rate, std::uint32_t channels) {
  if (rate < kLowestRate || rate > kHighestRate)
    return kind + " at " + std::to_string(rate) + " Hz, a rate no real sound has";
  if (channels < 1 || channels > kMostChannels) return kind + " of " + std::to_string(channels) + " channels";
  return "";
}

}  // namespace plat::backend
