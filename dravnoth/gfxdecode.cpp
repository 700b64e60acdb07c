// FreeImage's decoding, its TGA and PCX readers fenced.
#include "dravnoth/gfxdecode.h"

#include <cstdint>

#include "dravnoth/gfxpcx.h"
#include "dravnoth/gfxtga.h"

namespace dravnoth::gfx {

FIBITMAP* DecodeChecked(FREE_IMAGE_FORMAT format, FIMEMORY* stream, const std::uint8_t* data, std::size_t size,
                        const StatedSize& stated, int flags) {
  // A PCX whose scan lines or 256-colour palette are not whole for the stated size is refused
  // here, before FreeImage reads it.
  if (format == FIF_PCX && !PcxWhole(data, size, stated.width, stated.height)) return nullptr;
  // Other formats but TGA go to FreeImage's reader unchanged.
  if (format != FIF_TARGA) return FreeImage_LoadFromMemory(format, stream, flags);
  TgaLayout layout;
  return ReadTgaLayout(data, size, layout) ? DecodeTga(data, size, layout, flags) : nullptr;
}

}  // namespace dravnoth::gfx
