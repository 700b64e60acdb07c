#include "voxel/editor/document.h"

#include <sys/stat.h>

#include <functional>
#include <string_view>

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
