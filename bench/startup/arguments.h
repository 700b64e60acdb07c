// What the start-up benchmarks share: their command line (--runs N among the
// program paths) and the quantiles they print.
#pragma once

#include <limits.h>
#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace startup {

struct Arguments {
  int runs;
  std::vector<std::string> programs;  // as given
};

inline Arguments ReadArguments(int argc, char** argv, int runs) {
  Arguments a{runs, {}};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      a.runs = std::max(1, std::atoi(argv[++i]));
    else
      a.programs.emplace_back(argv[i]);
  }
  return a;
}

// The path made absolute, so that the program can run from its own folder.
inline std::string Absolute(std::string path) {
  if (char* full = realpath(path.c_str(), nullptr)) {
    path = full;
    std::free(full);
  }
  return path;
}

inline double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const size_t low = static_cast<size_t>(at);
  const size_t high = std::min(low + 1, v.size() - 1);
  return v[low] + (v[high] - v[low]) * (at - static_cast<double>(low));
}

}  // namespace startup
