#include "platform/core/random.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/numfmt.h"

namespace plat::core {
namespace {

constexpr std::uint64_t kDefaultState = 0x5eed5eed5eed5eedULL;

// The seed named by SUITE_SEED, if any.
bool SeedOverride(std::uint64_t& state) {
  const char* text = std::getenv("SUITE_SEED");
  if (!text || !*text) return false;
  state = static_cast<std::uint64_t>(static_cast<std::int64_t>(StringToNumber(text)));
  return true;
}

std::uint64_t& State() {
  static std::uint64_t state = [] {
    std::uint64_t s = kDefaultState;
    SeedOverride(s);
    return s;
  }();
  return state;
}

// splitmix64: every state gives a well-mixed output, so nearby seeds (timer
// values a moment apart) still start unrelated sequences.
std::uint64_t NextBits() {
  std::uint64_t z = (State() += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

void Randomize(double seed) {
  std::uint64_t state;
  if (!SeedOverride(state)) std::memcpy(&state, &seed, sizeof state);
  State() = state;
}

double Rnd() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

void SeedRandom(std::uint64_t state) { State() = state; }

}  // namespace plat::core
