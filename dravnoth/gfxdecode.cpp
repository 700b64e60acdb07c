// FreeImage's decoding, its TGA and PCX readers fenced.
#include "dravnoth/gfxdecode.h"

#include <cstdint>
#include <span>
#include <vector>

#include "dravnoth/gfxpcx.h"
#include "dravnoth/gfxtga.h"

namespace dravnoth::gfx {

FIBITMAP* DecodeChecked(FREE_IMAGE_FORMAT format, FIMEMORY* stream, const std::uint8_t* data, std::size_t size,
                        const StatedSize& stated, int flags) {
  if (format == FIF_PCX && !PcxScanLinesWhole(data, size, stated.width, stated.height)) return nullptr;
  if (format != FIF_TARGA) return FreeImage_LoadFromMemory(format, stream, flags);
  TgaLayout layout;
  std::vector<std::uint8_t> copy;  // released as soon as FreeImage has decoded it
  if (!ReadTgaLayout(data, size, layout)) return nullptr;
  const std::span<const std::uint8_t> checked = TgaForDecoder(data, size, layout, copy);
  if (checked.empty() || checked.size() > UINT32_MAX) return nullptr;
  FIMEMORY* own = FreeImage_OpenMemory(const_cast<BYTE*>(checked.data()), static_cast<DWORD>(checked.size()));
  if (own == nullptr) return nullptr;
  FIBITMAP* dib = FreeImage_LoadFromMemory(FIF_TARGA, own, flags);
  FreeImage_CloseMemory(own);
  return dib;
}

}  // namespace dravnoth::gfx
