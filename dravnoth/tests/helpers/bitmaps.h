// FreeImage bitmaps and picture files made by the tests themselves.
#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dravnoth/dravnoth.h"

namespace gfxtest {

// A bitmap that frees itself.
class Bitmap {
 public:
  explicit Bitmap(FIBITMAP* dib = nullptr) : dib_(dib) {}
  ~Bitmap() {
    if (dib_ != nullptr) FreeImage_Unload(dib_);
  }
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;
  FIBITMAP* get() const { return dib_; }
  explicit operator bool() const { return dib_ != nullptr; }

  // 0xAARRGGBB of the pixel at (x, y) counted from the top row.
  std::uint32_t At(unsigned x, unsigned y) const {
    RGBQUAD c{};
    FreeImage_GetPixelColor(dib_, x, FreeImage_GetHeight(dib_) - 1 - y, &c);
    return static_cast<std::uint32_t>(c.rgbReserved) << 24 | c.rgbRed << 16 | c.rgbGreen << 8 | c.rgbBlue;
  }
  void Set(unsigned x, unsigned y, std::uint32_t argb) {
    RGBQUAD c{static_cast<BYTE>(argb), static_cast<BYTE>(argb >> 8), static_cast<BYTE>(argb >> 16),
              static_cast<BYTE>(argb >> 24)};
    FreeImage_SetPixelColor(dib_, x, FreeImage_GetHeight(dib_) - 1 - y, &c);
  }

 private:
  FIBITMAP* dib_;
};

// A picture the library returned, freed the way a host frees it.
class Returned {
 public:
  explicit Returned(void* img) : img_(img) {}
  ~Returned() { std::free(img_); }
  Returned(const Returned&) = delete;
  Returned& operator=(const Returned&) = delete;
  void* get() const { return img_; }
  GFXINFO_T Info() const { return GFXInfo(img_); }
  std::uint32_t At(int x, int y) const {
    const GFXINFO_T i = Info();
    const auto* row = static_cast<const std::uint8_t*>(img_) + i.headerSize + y * i.pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }

 private:
  void* img_;
};

inline std::string FileBytes(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace gfxtest
