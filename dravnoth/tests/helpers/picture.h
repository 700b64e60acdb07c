// Test pictures: ImageBuffer memory built by hand, with the 32-byte header and
// a pitch that may be padded past the row's pixels.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace gfxtest {

class Picture {
 public:
  Picture(int width, int height, std::uint32_t fill, int padPixels = 0)
      : width_(width), height_(height), stride_(width + padPixels), words_(8 + stride_ * height, 0xDEADBEEFu) {
    words_[0] = 7;
    words_[1] = 4;
    words_[2] = static_cast<std::uint32_t>(width);
    words_[3] = static_cast<std::uint32_t>(height);
    words_[4] = static_cast<std::uint32_t>(stride_ * 4);
    words_[5] = words_[6] = words_[7] = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = fill;
  }

  void* Data() { return words_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t& At(int x, int y) { return words_[8 + y * stride_ + x]; }
  std::uint32_t At(int x, int y) const { return words_[8 + y * stride_ + x]; }
  // The padding words after each row; they must never change.
  std::uint32_t Pad(int x, int y) const { return words_[8 + y * stride_ + width_ + x]; }

  // Pixel (x, y) gets a colour that names its position.
  static Picture Numbered(int width, int height) {
    Picture p(width, height, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p.At(x, y) = 0xFF000000u | static_cast<std::uint32_t>(y << 8 | x);
    return p;
  }

 private:
  int width_, height_, stride_;
  std::vector<std::uint32_t> words_;
};

}  // namespace gfxtest
