#include "voxel/editor/document.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/save.h"

#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

namespace voxel::editor {

std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

bool FileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && ::stat(name.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

DocumentChoice ChooseDocument(const std::string& commandLine) {
  if (FileExists(commandLine)) return {commandLine, true};
  // An existing "Untitled.png" is opened, never replaced by an empty volume.
  return {kUntitled, FileExists(kUntitled)};
}

std::string WhyNotLoadable(const std::string& name) {
  switch (CheckVolumePng(name.c_str(), 0)) {
    case DocumentStatus::Readable: return "";
    case DocumentStatus::Unreadable: return "it is empty or cannot be read";
    case DocumentStatus::NotPng: return "it is not a PNG picture";
    case DocumentStatus::TooLarge:
      return "it is too large (over " + std::to_string(MaxVolumeSide()) + " voxels on a side or 2 GB of voxels)";
    case DocumentStatus::Damaged: return "it is damaged";
  }
  return "it cannot be read";
}

std::string WhyNotSavable(const std::string& name) {
  const plat::core::SaveResult savable = plat::core::CheckSavable(name);
  return savable ? "" : "it could never be saved there (" + savable.reason + ")";
}

std::string SaveRecoveryCopy(const std::string& documentName, std::string* why) {
  constexpr int kMaxNumber = 99;
  std::vector<std::filesystem::path> folders;
  if (const char* home = std::getenv("HOME"); home && *home) folders.emplace_back(home);
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (!error) folders.push_back(temp);
  std::string stem = std::filesystem::path(documentName).stem().string();
  if (stem.empty()) stem = "voxelpaint";
  // Encoded once, whichever names are taken.
  std::string bytes;
  if (const plat::core::SaveResult encoded = EncodeVolumeDocument(-1, bytes); !encoded) {
    *why = encoded.reason;
    return "";
  }
  for (const std::filesystem::path& folder : folders) {
    for (int n = 1; n <= kMaxNumber; ++n) {
      const std::string path = (folder / (stem + "-recovered-" + std::to_string(n) + ".png")).string();
      const plat::core::SaveResult saved = plat::core::SaveFile(path, bytes, plat::core::SaveMode::kNewOnly);
      if (saved) return path;
      *why = saved.reason;
      // That name is taken: the next one. Anything else: the next folder.
      if (saved.error != EEXIST) break;
    }
  }
  return "";
}

uint64_t DocumentFingerprint() {
  const Volume& v = volumes[CurrentContext().renderVolume];
  std::string_view bytes;
  if (v.HasRam()) bytes = {reinterpret_cast<const char*>(v.voxels.Data()), static_cast<size_t>(v.VoxelCount()) * 4};
  uint64_t h = std::hash<std::string_view>{}(bytes);
  for (const int32_t side : {v.sizeX, v.sizeY, v.sizeZ}) h = h * 0x100000001B3u ^ static_cast<uint32_t>(side);
  return h;
}

}  // namespace voxel::editor

namespace voxel::editor {

std::string& DocumentName() {
  static std::string name;
  return name;
}

}  // namespace voxel::editor
