// Random numbers: Rnd in [0, 1) with double precision from a small
// deterministic generator. Randomize seeds it (the programs pass the timer);
// the environment variable SUITE_SEED, when set, replaces every seed so that
// runs and tests repeat exactly. Without any Randomize the sequence is fixed.
#pragma once

#include <cstdint>

namespace plat::core {

void Randomize(double seed);
double Rnd();
// The generator's exact state, for tests.
void SeedRandom(std::uint64_t state);

}  // namespace plat::core
