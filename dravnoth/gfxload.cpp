// Loading a picture through the library's file search: decoded by FreeImage
// whatever its format (found from the data, not the name), rescaled, and
// copied into a new picture; a 16x16 placeholder stands in for a missing file.
#include <FreeImage.h>

#include "dravnoth/dravnoth.h"
#include "dravnoth/internal.h"
#include "platform/core/image.h"
#include "platform/v2/graphics.h"

namespace {

constexpr std::uint8_t kNullWhenMissing = 1;

// One step off the mask colour, so the placeholder stays visible when drawn
// with transparency.
constexpr std::uint32_t kPlaceholderBack = 0xFFFE00FEu;
constexpr std::uint32_t kPlaceholderBlue = 0xFF0000FFu;
constexpr std::uint32_t kPlaceholderWhite = 0xFFFFFFFFu;
constexpr char kPlaceholderScrawl[] =
    "c0bm0,6d3f1e1u1f2e1r1f1r1e1f1r1e1f1r1e1h1u2h1g1d2l1u2h1g1d2u2h1g1d2u2h1g1d2u2h1g1d1h2";

void* Placeholder() {
  using namespace plat::v2;
  ImageBuffer* img = ImageCreate(16, 16, kPlaceholderBack);
  if (img == nullptr) return nullptr;
  DrawLine(0, 0, 7, 7, kPlaceholderBlue, LineKind::FilledBox, img);
  DrawLine(8, 8, 15, 15, kPlaceholderBlue, LineKind::FilledBox, img);
  DrawLine(1, 6, 14, 9, kPlaceholderWhite, LineKind::FilledBox, img);
  DrawCommands(kPlaceholderScrawl, img);
  SetColor(0xFFFFFFFFu);
  return img;
}

// A picture of this size can be made at 32 bits (a rescale to a size that
// cannot would spend minutes and gigabytes before failing).
bool Fits(std::uint64_t width, std::uint64_t height) {
  std::uint64_t pitch = (width * 4 + 15) & ~std::uint64_t{15};
  return pitch * height <= plat::core::kMaxImageBytes;
}

// The picture in a lump's bytes at the given size (0 in either keeps the
// picture's own size), or null when FreeImage cannot read it.
void* Decode(const DATALUMP_T& lump, unsigned width, unsigned height) {
  FIMEMORY* stream = FreeImage_OpenMemory(lump.data, lump.size);
  if (stream == nullptr) return nullptr;
  const FREE_IMAGE_FORMAT format = FreeImage_GetFileTypeFromMemory(stream, 0);
  FIBITMAP* decoded = format == FIF_UNKNOWN ? nullptr : FreeImage_LoadFromMemory(format, stream, 0);
  void* img = nullptr;
  if (decoded != nullptr) {
    if (width == 0 || height == 0) {
      width = FreeImage_GetWidth(decoded);
      height = FreeImage_GetHeight(decoded);
    }
    if (!Fits(width, height)) {
      FreeImage_Unload(decoded);
      FreeImage_CloseMemory(stream);
      return nullptr;
    }
    FIBITMAP* scaled = FreeImage_Rescale(decoded, static_cast<int>(width), static_cast<int>(height), FILTER_BILINEAR);
    FreeImage_Unload(decoded);
    img = GFXConvFI2FB(scaled);
    if (scaled != nullptr) FreeImage_Unload(scaled);
  }
  FreeImage_CloseMemory(stream);
  return img;
}

}  // namespace

void* GFXLoadPic(StringDescriptor& name, std::uint16_t width, std::uint16_t height, std::uint8_t flags) noexcept {
  return dravnoth::Shielded(static_cast<void*>(nullptr), [&]() -> void* {
    // A requested size no picture can have is refused before anything is read.
    if (!Fits(width, height)) return nullptr;
    DATALUMP_T lump = FLoad(name);
    void* img;
    if (lump.data == nullptr || lump.size == 0)
      img = (flags & kNullWhenMissing) ? nullptr : Placeholder();
    else
      img = Decode(lump, width, height);
    FUnload(lump);
    DravnothFreeLumpTexts(lump);
    return img;
  });
}
