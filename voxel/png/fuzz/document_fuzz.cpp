// Loads and checks arbitrary bytes as a volume document (decoder, depth walk,
// side caps, the image data's plausibility).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "voxel/png/png_target.h"
#include "voxel/png/volume_document.h"
#include "voxel/volume/draw_context.h"
#include "voxel/volume/volume_store.h"

// Pictures may reach 2 GB; here the limit is lowered so that a legitimate
// input stays well within the run's memory and time for one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  voxel::SetPictureByteLimit(int64_t{16} << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string name = "/tmp/voxel_document_fuzz_" + std::to_string(::getpid()) + ".png";
  static const int removedAtExit = std::atexit([] { std::remove(name.c_str()); });
  (void)removedAtExit;
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  voxel::ResetVolumeStore();
  voxel::InitVolumes(nullptr, 0);
  voxel::LoadVolumePng(name.c_str(), 0, voxel::RamOnly);
  voxel::LoadVolumePng(name.c_str(), 3, voxel::TextureAndRam);
  voxel::LoadVolumePng(name.c_str(), 0, voxel::RamOnly, 128);  // a small cap, as for the tool bar's buttons
  // The check keeps one row, so it runs at the real limit: only the image
  // data's plausibility bounds what a small input can make it inflate.
  voxel::SetPictureByteLimit(voxel::kMaxPictureBytes);
  voxel::CheckVolumePng(name.c_str(), 0);
  voxel::SetPictureByteLimit(int64_t{16} << 20);
  return 0;
}
