// Pictures written by the kit and read back by the libraries the programs use.
#include <FreeImage.h>
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "kit/draw.h"
#include "kit/image_files.h"
#include "platform/harness/scratch_dir.h"

namespace assets {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A null result is recorded only as a non-fatal failure with IMG_GetError, and the null Surface is
// still returned, so callers must ASSERT_TRUE before they dereference it.
Surface Load(const std::filesystem::path& path) {
  Surface s(IMG_Load(path.c_str()));
  EXPECT_NE(s, nullptr) << IMG_GetError();
  return s;
}

// The loaded picture in RGBA byte order, for comparing pixel by pixel.
Picture AsPicture(SDL_Surface* loaded) {
  // Converting to RGBA32 gives four bytes per pixel in R, G, B, A memory order whatever the file
  // held, so row[4 * x] is always red. The converted copy is freed on return; the caller keeps
  // ownership of `loaded`.
  Surface s(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  Picture p(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    // Rows can be padded past 4 * w bytes, so each row starts at y * pitch rather than at y * w *
    // 4.
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) p.At(x, y) = Rgb(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
  }
  return p;
}

// An odd-sized picture with gradients, partial alpha and hard detail, so that
// row padding, channel order and alpha all show up in a comparison.
Picture Sample(bool opaque) {
  // At 37 pixels wide, a 3-byte row is 111 bytes, which is not a multiple of 4, so a writer that
  // ignores row padding shows up in the comparison.
  Picture p(37, 23, opaque ? Rgb(20, 40, 60) : kTransparent);
  // When opaque is false, the gradient's start colour has alpha 90, so alpha varies across the
  // picture.
  Rect(p, 0, 0, 37, 23, Paint::Linear(0, 0, 37, 23, Rgb(250, 10, 30, opaque ? 255 : 90), Rgb(10, 200, 240)));
  Disc(p, 12, 11, 7, Rgb(255, 255, 0));
  Line(p, 20, 2, 34, 20, Rgb(0, 0, 0), 2);
  return p;
}

class ImageFiles : public ::testing::Test {
 protected:
  plat::harness::ScratchDir dir;
};

TEST_F(ImageFiles, PngKeepsEveryRgbaPixel) {
  Picture p = Sample(false);
  WritePng(dir / "a.png", p);
  Surface s = Load(dir / "a.png");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->format->BytesPerPixel, 4);
  Picture back = AsPicture(s.get());
  ASSERT_EQ(back.Width(), 37);
  ASSERT_EQ(back.Height(), 23);
  // The comparison is exact, so any change at all to a channel fails.
  EXPECT_EQ(back.Pixels(), p.Pixels());
}

TEST_F(ImageFiles, JpegIsCloseAndOpaque) {
  Picture p = Sample(true);
  WriteJpeg(dir / "a.jpg", p);
  Surface s = Load(dir / "a.jpg");
  ASSERT_TRUE(s);
  Picture back = AsPicture(s.get());
  ASSERT_EQ(back.Width(), 37);
  double error = 0;
  for (size_t i = 0; i < p.Pixels().size(); ++i) {
    Rgba a = p.Pixels()[i], b = back.Pixels()[i];
    EXPECT_EQ(b.a, 255);
    error += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }
  // The mean absolute difference per colour channel must stay under 4 out of 255, which allows for
  // JPEG loss.
  EXPECT_LT(error / (3.0 * p.Pixels().size()), 4.0);
}

TEST_F(ImageFiles, BmpIs24BitComposedOverTheBackground) {
  // The background is red with zero alpha. Composing must replace it with the blue backdrop, so a
  // red pixel in the file would show that alpha was ignored.
  Picture p(5, 3, Rgb(255, 0, 0, 0));
  p.At(0, 0) = Rgb(1, 2, 3);
  p.At(4, 2) = Rgb(200, 100, 50);
  WriteBmp(dir / "a.bmp", p, Rgb(0, 0, 255));
  // FreeImage checks the bit depth stored in the file, and SDL_image then checks the pixel values.
  FIBITMAP* fi = FreeImage_Load(FIF_BMP, (dir / "a.bmp").c_str(), 0);
  ASSERT_NE(fi, nullptr);
  EXPECT_EQ(FreeImage_GetBPP(fi), 24u);
  FreeImage_Unload(fi);
  Surface s = Load(dir / "a.bmp");
  ASSERT_TRUE(s);
  Picture back = AsPicture(s.get());
  EXPECT_EQ(back.At(0, 0), Rgb(1, 2, 3));
  EXPECT_EQ(back.At(4, 2), Rgb(200, 100, 50));
  // Pixel (2,1) was never drawn, so it is fully transparent and must come out as exactly the
  // backdrop colour.
  EXPECT_EQ(back.At(2, 1), Rgb(0, 0, 255));
}

TEST_F(ImageFiles, GifAndPalettePngKeepPaletteIndicesAndTransparentIndex) {
  Picture p(9, 7);
  // Without antialiasing, the disc edge carries only the exact disc colour, which keeps the
  // picture to two drawn colours.
  p.antialias = false;
  Disc(p, 4.5, 3.5, 3, Rgb(10, 20, 30));
  FillRect(p, 0, 0, 2, 2, Rgb(250, 250, 250));
  IndexedPicture ip = Quantize(p, 16, 5);
  ASSERT_EQ(ip.palette.size(), 6u);  // two colours, then the reserved entry at 5
  // Pixel (0,6) is about 5.1 from the disc centre, outside the radius of 3, and outside the 2×2
  // square, so it must map to the transparent index.
  EXPECT_EQ(ip.At(0, 6), 5);
  EXPECT_EQ(ip.palette[ip.At(4, 3)], Rgb(10, 20, 30));
  EXPECT_EQ(ip.palette[ip.At(0, 0)], Rgb(250, 250, 250));
  using Writer = void (*)(const std::filesystem::path&, const IndexedPicture&);
  // The same indexed picture goes through both writers, and every failure message carries the file
  // name.
  for (auto [name, write] : {std::pair<const char*, Writer>{"a.gif", WriteGif}, {"a.png", WritePng}}) {
    write(dir / name, ip);
    Surface s = Load(dir / name);
    ASSERT_TRUE(s) << name;
    ASSERT_EQ(s->format->BitsPerPixel, 8) << name;
    Uint32 key = 0;
    // SDL_GetColorKey returns 0 only when the surface has a colour key. The key must equal the
    // reserved index 5.
    ASSERT_EQ(SDL_GetColorKey(s.get(), &key), 0) << name;
    EXPECT_EQ(key, 5u) << name;
    for (size_t i = 0; i < ip.palette.size(); ++i) {
      // The transparent entry's RGB is not compared, only the visible entries.
      if (static_cast<int>(i) == ip.transparent) continue;
      SDL_Color c = s->format->palette->colors[i];
      EXPECT_EQ(Rgb(c.r, c.g, c.b), ip.palette[i]) << name << " entry " << i;
    }
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        EXPECT_EQ(static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x], ip.At(x, y)) << name;
  }
}

TEST(Indexing, ManyColoursReduceToThePaletteSize) {
  Picture p(64, 64);
  Rect(p, 0, 0, 64, 64, Paint::Linear(0, 0, 64, 64, Rgb(0, 0, 0), Rgb(255, 128, 64)));
  Disc(p, 32, 32, 20, Paint::Radial(32, 32, 20, Rgb(0, 255, 0), Rgb(0, 0, 255)));
  IndexedPicture ip = Quantize(p, 32);
  EXPECT_LE(ip.palette.size(), 32u);
  double error = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Rgba a = p.At(x, y), b = ip.palette[ip.At(x, y)];
      error += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
  // The mean error per colour channel after reduction to at most 32 entries must stay under 8.
  EXPECT_LT(error / (3 * 64 * 64), 8.0);
}

TEST(Indexing, OpaquePixelsNeverTakeTheTransparentIndex) {
  Picture p(2, 1);
  p.At(0, 0) = Rgb(255, 0, 255);  // exactly the transparent entry's colour
  // Entry 0 is both transparent and magenta. The opaque magenta pixel must take entry 1
  // (250,0,250), which is 5 away in two channels, while the undrawn pixel (1,0) takes index 0.
  IndexedPicture ip = ToIndexed(p, {Rgb(255, 0, 255), Rgb(250, 0, 250), Rgb(0, 0, 0)}, 0);
  EXPECT_EQ(ip.At(0, 0), 1);
  EXPECT_EQ(ip.At(1, 0), 0);
  // An empty palette with no transparent index is rejected, and so is a transparent index of 1 in
  // a one-entry palette.
  EXPECT_THROW(ToIndexed(p, {}, -1), std::invalid_argument);
  EXPECT_THROW(ToIndexed(p, {Rgb(0, 0, 0)}, 1), std::invalid_argument);
}

TEST_F(ImageFiles, UnwritablePathThrows) {
  Picture p(2, 2);
  // The folder "missing" is never created, so the write fails and must throw rather than write
  // nothing.
  EXPECT_THROW(WritePng(dir / "missing" / "a.png", p), std::runtime_error);
}

}  // namespace
}  // namespace assets
