// assetgen <program> <output-dir>: writes one program's data folder.
#include <cstdio>
#include <exception>

#include "kit/registry.h"

namespace assets {
std::map<std::string, Generator>& Registry() {
  static std::map<std::string, Generator> registry;
  return registry;
}
}  // namespace assets

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: assetgen <program> <output-dir>\n");
    return 2;
  }
  auto& registry = assets::Registry();
  std::filesystem::path out = argv[2];
  std::filesystem::create_directories(out);
  auto it = registry.find(argv[1]);
  if (it == registry.end()) return 0;  // a program with no data of its own
  try {
    it->second(out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
