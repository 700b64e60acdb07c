// Each program's asset set registers a generator under the program's name;
// assetgen <program> <dir> runs it to write that program's data folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace assets {

using Generator = void (*)(const std::filesystem::path& outDir);

std::map<std::string, Generator>& Registry();

struct Registrar {
  Registrar(const char* program, Generator generator) { Registry()[program] = generator; }
};

}  // namespace assets

#define ASSET_GENERATOR(program, function) \
  static ::assets::Registrar assetRegistrar_##function(program, function)
