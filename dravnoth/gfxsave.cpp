// Saving a picture: the format follows the file's extension, JPEG for any
// extension not listed; the file is written under exactly the given name,
// made whole in memory first and then saved whole or not at all.
#include <FreeImage.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dravnoth/dravnoth.h"
#include "dravnoth/gfxpcx.h"
#include "dravnoth/gfxview.h"
#include "dravnoth/internal.h"
#include "platform/core/save.h"
#include "platform/v2/graphics.h"

namespace {

struct SaveFormat {
  std::string_view extension;
  FREE_IMAGE_FORMAT format;
  int flags;
};

constexpr SaveFormat kFormats[] = {
    {"tga", FIF_TARGA, 0},
    {"png", FIF_PNG, PNG_Z_DEFAULT_COMPRESSION},
    {"pcx", FIF_PCX, 0},
    {"bmp", FIF_BMP, 0},
};
constexpr SaveFormat kDefaultFormat{"", FIF_JPEG, JPEG_QUALITYSUPERB | JPEG_PROGRESSIVE | JPEG_SUBSAMPLING_444};

// The text after the last "." (the whole name without one), lower case.
SaveFormat FormatFor(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  const std::string ext = dravnoth::Lower(dot == std::string_view::npos ? file : file.substr(dot + 1));
  for (const SaveFormat& f : kFormats)
    if (ext == f.extension) return f;
  return kDefaultFormat;
}

// A 32-bit copy with the long header (the source may have either header).
FIBITMAP* BitmapOf(void* img) {
  const GFXINFO_T info = GFXInfo(img);
  plat::v2::ImageBuffer* copy = plat::v2::ImageCreate(info.width, info.height);
  if (copy == nullptr) return nullptr;
  plat::v2::PutImage(0, 0, static_cast<const plat::v2::ImageBuffer*>(img), plat::v2::PutModePset, copy);
  FIBITMAP* dib = GFXConvFB2FI(copy);
  plat::v2::ImageDestroy(copy);
  return dib;
}

// The file's bytes in the format its extension names; empty when they
// cannot be made.
std::string Encoded(FIBITMAP* dib24, const SaveFormat& f) {
  if (f.format == FIF_PCX) {
    const std::vector<std::uint8_t> pcx = dravnoth::gfx::EncodePcx(dib24);
    return std::string(pcx.begin(), pcx.end());
  }
  std::unique_ptr<FIMEMORY, void (*)(FIMEMORY*)> memory(FreeImage_OpenMemory(), FreeImage_CloseMemory);
  BYTE* data = nullptr;
  DWORD size = 0;
  if (!memory || !FreeImage_SaveToMemory(f.format, dib24, memory.get(), f.flags) ||
      !FreeImage_AcquireMemory(memory.get(), &data, &size))
    return {};
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace

std::uint8_t GFXSavePic(StringDescriptor& file, void* img, std::int32_t /*unused*/) noexcept {
  return dravnoth::Shielded(std::uint8_t{kGfxSaveUnwritable}, [&]() -> std::uint8_t {
    const std::string name = dravnoth::Str(file);
    if (dravnoth::BadName(name)) return kGfxSaveUnwritable;
    dravnoth::gfx::PixelView v;
    if (!dravnoth::gfx::ViewPicture(img, v)) return kGfxSaveNoPicture;
    FIBITMAP* dib32 = BitmapOf(img);
    if (dib32 == nullptr) return kGfxSaveNoPicture;
    FIBITMAP* dib24 = FreeImage_ConvertTo24Bits(dib32);
    FreeImage_Unload(dib32);
    if (dib24 == nullptr) return kGfxSaveNoPicture;
    const std::string bytes = Encoded(dib24, FormatFor(name));
    FreeImage_Unload(dib24);
    if (bytes.empty()) return kGfxSaveNoPicture;
    // Under exactly the name given, whole or not at all.
    return plat::core::SaveFile(name, bytes) ? kGfxSaved : kGfxSaveUnwritable;
  });
}
