#include "voxel/editor/document.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

std::string DocumentProblem(DocumentStatus status, int32_t maxSide) {
  switch (status) {
    case DocumentStatus::Readable: return "";
    case DocumentStatus::Unreadable: return "empty or cannot be read";
    case DocumentStatus::NotPng: return "not a PNG picture";
    case DocumentStatus::TooLarge:
      return "too large (over " + std::to_string(maxSide > 0 ? maxSide : MaxVolumeSide()) +
             " voxels on a side or 2 GB of voxels)";
    case DocumentStatus::Damaged: return "damaged";
    case DocumentStatus::Missing: return "missing";
    case DocumentStatus::NotAFile: return "not a file";
    case DocumentStatus::NoMemory: return "too large for the memory left";
  }
  return "unreadable";
}

std::string WhyNotLoadable(DocumentStatus status) {
  return status == DocumentStatus::Readable ? "" : "it is " + DocumentProblem(status);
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

namespace {

// A hash of the words in four lanes of 64 bits, fast enough for a volume of
// a gigabyte at start and again at quit. Each step, (h ^ word) * odd, is one
// to one in h and in the word: a document that differs in one place never
// keeps its fingerprint.
uint64_t HashWords(const uint32_t* words, int64_t count) {
  constexpr uint64_t kOdd = 0x9E3779B97F4A7C15u;
  uint64_t lanes[4] = {1, 2, 3, 4};
  const auto pair = [&](int64_t i) { return words[i] | uint64_t{words[i + 1]} << 32; };
  int64_t i = 0;
  for (; i + 8 <= count; i += 8)
    for (int k = 0; k < 4; ++k) lanes[k] = (lanes[k] ^ pair(i + 2 * k)) * kOdd;
  for (; i < count; ++i) lanes[0] = (lanes[0] ^ words[i]) * kOdd;
  uint64_t h = 0;
  for (const uint64_t lane : lanes) h = (h ^ lane ^ lane >> 29) * kOdd;
  return h;
}

}  // namespace

uint64_t DocumentFingerprint() {
  const Volume& v = volumes[CurrentContext().renderVolume];
  uint64_t h = v.HasRam() ? HashWords(v.voxels.Data(), v.VoxelCount()) : 0;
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
