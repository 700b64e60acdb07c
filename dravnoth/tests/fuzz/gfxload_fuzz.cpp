// GFXLoadPic over arbitrary file bytes: the size a file states is read and
// held to the picture limit before anything is decoded. The limit is
// lowered here so that a picture within it (decoded, converted, rescaled and
// copied) stays far below the run's memory limit; a forged size past it
// must be refused, never decoded. What the bound on a file's bytes lets
// through is checked at the real limit too, without decoding: there no
// file may pass that states more pixels than its bytes could stand for (but
// for a small picture in a coding that makes pixels at no cost in bytes).
#include <FreeImage.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxbound.h"
#include "dravnoth/gfxsize.h"
#include "platform/core/image.h"
#include "platform/core/picture_rebuild.h"
#include "platform/harness/fuzz_folder.h"

namespace {

constexpr std::uint64_t kFuzzPictureLimit = 16u << 20;  // 2048 x 2048 at 32 bits
const char kName[] = "picture";

StringDescriptor Host(const std::string& text) {
  StringDescriptor s{nullptr, 0, 0};
  s.data = static_cast<char*>(malloc(text.size() + 1));
  std::memcpy(s.data, text.c_str(), text.size() + 1);
  s.length = static_cast<std::uint32_t>(text.size());
  s.size = s.length + 1;
  return s;
}

bool Ready() {
  plat::harness::EnterFuzzFolder("dravnoth_gfxload_fuzz");
  plat::core::SetPictureLimit(kFuzzPictureLimit);
  StringDescriptor path2 = Host(""), path1 = Host("");
  DLL_Main(path2, path1, 0);  // the library's screen: pictures can be made
  DravnothFreeString(path2);
  DravnothFreeString(path1);
  return true;
}

// The stated size read and held to the real limit and to the file's bytes,
// as GFXLoadPic holds it (a PNG or JPEG rebuilt first), but nothing decoded.
void CheckBoundAtTheRealLimit(const std::uint8_t* file, std::size_t fileBytes) {
  using namespace dravnoth::gfx;
  std::vector<std::uint8_t> bytes(file, file + fileBytes);
  const char* damage = nullptr;
  const std::size_t size = plat::core::RebuildInPlace(bytes.data(), bytes.size(), damage);
  if (damage != nullptr) return;
  const std::uint8_t* data = bytes.data();
  FIMEMORY* stream = FreeImage_OpenMemory(bytes.data(), static_cast<DWORD>(size));
  if (stream == nullptr) return;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(stream, 0);
  StatedSize stated;
  plat::core::SetPictureLimit(0);
  if (format != FIF_UNKNOWN && ReadStatedSize(format, stream, data, size, stated) == SizeRead::kRead &&
      DecodeFits(stated) && FileCanHold(format, data, size, fileBytes, stated) &&
      (plat::core::LargePicture(stated.width, stated.height) || !CodesPixelsAtNoCost(format, data, size)) &&
      stated.width * stated.height > fileBytes * kMostPixelsPerFileByte)
    __builtin_trap();
  plat::core::SetPictureLimit(kFuzzPictureLimit);
  FreeImage_CloseMemory(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = Ready();
  (void)ready;
  CheckBoundAtTheRealLimit(data, size);
  std::ofstream(kName, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  StringDescriptor name = Host(kName);
  void* img = GFXLoadPic(name, 0, 0, 0);
  if (img != nullptr) {
    // Whatever was made is a whole picture within the limit.
    const GFXINFO_T info = GFXInfo(img);
    if (!dravnoth::gfx::PictureFits(static_cast<std::uint64_t>(info.width), static_cast<std::uint64_t>(info.height)))
      __builtin_trap();
    free(img);
  }
  DravnothFreeString(name);
  return 0;
}
