// The chess program's data folder as the generator writes it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/harness/scratch_dir.h"

namespace assets {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class VantoriskAssets : public ::testing::Test {
 protected:
  // The generator runs once for the whole suite. A nonzero exit status fails setup.
  static void SetUpTestSuite() {
    // The folder lives on the heap for the whole suite and is freed in TearDownTestSuite.
    dir = new plat::harness::ScratchDir;
    std::string command = std::string(ASSETGEN) + " vantorisk " + dir->path().string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static void TearDownTestSuite() { delete dir; }

  // The file as a 32-bit RGBA surface, checking its kind on the way.
  static Surface Load(const std::string& name, int (*isKind)(SDL_RWops*)) {
    std::string path = (dir->path() / name).string();
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    EXPECT_NE(rw, nullptr) << name;
    if (!rw) return nullptr;
    // isKind checks the file's signature. IMG_Load_RW then takes ownership of rw and closes it.
    EXPECT_TRUE(isKind(rw)) << name;
    Surface loaded(IMG_Load_RW(rw, 1));
    EXPECT_NE(loaded, nullptr) << name;
    if (!loaded) return nullptr;
    // The converted RGBA32 copy is returned, and the original surface is freed when `loaded` goes
    // out of scope.
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  static const uint8_t* Pixel(const Surface& s, int x, int y) {
    // The 4 * x offset holds only for the RGBA32 surfaces that Load returns.
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
  }
  static double Brightness(const Surface& s, int x0, int y0, int size) {
    double sum = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) sum += Pixel(s, x, y)[0] + Pixel(s, x, y)[1] + Pixel(s, x, y)[2];
    // This returns the mean over the square's red, green and blue values, in the range 0 to 255.
    return sum / (3.0 * size * size);
  }
  static plat::harness::ScratchDir* dir;
};
plat::harness::ScratchDir* VantoriskAssets::dir = nullptr;

TEST_F(VantoriskAssets, BoardHasLightA8InsideAFrame) {
  Surface board = Load("chessgui/Boardbrown.jpg", IMG_isJPG);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->w, 440);
  EXPECT_EQ(board->h, 440);
  // Since 440 = 2 × 20 + 8 × 50, each square is 50 pixels wide inside a 20-pixel frame. Square a8
  // is top-left and h1 bottom-right, and both must be light.
  double a8 = Brightness(board, 20, 20, 50), b8 = Brightness(board, 70, 20, 50);
  double a1 = Brightness(board, 20, 370, 50), h1 = Brightness(board, 370, 370, 50);
  // The 18-pixel corner lies entirely inside the frame.
  double frame = Brightness(board, 0, 0, 18);
  EXPECT_GT(a8, b8 + 40);
  EXPECT_GT(h1, a1 + 40);
  EXPECT_LT(frame, b8);
}

TEST_F(VantoriskAssets, BackgroundFillsTheScreen) {
  Surface back = Load("chessgui/marback.jpg", IMG_isJPG);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->w, 640);
  EXPECT_EQ(back->h, 480);
}

TEST_F(VantoriskAssets, PiecesAreOpaqueShapesOnATransparentSurround) {
  for (const char* colour : {"White", "Black"})
    for (const char* kind : {"R", "B", "N", "Q", "P", "K"}) {
      std::string name = std::string("chessgui/pieces/") + colour + kind + ".png";
      Surface piece = Load(name, IMG_isPNG);
      ASSERT_TRUE(piece) << name;
      EXPECT_EQ(piece->w, 50) << name;
      EXPECT_EQ(piece->h, 50) << name;
      int opaque = 0;
      for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) opaque += Pixel(piece, x, y)[3] == 255;
      // Between 300 and 1500 of the 2500 pixels must be fully opaque.
      EXPECT_GT(opaque, 300) << name;
      EXPECT_LT(opaque, 1500) << name;
      // The four corners and the middle of the top edge must be fully transparent.
      for (auto [x, y] : {std::pair{0, 0}, {49, 0}, {0, 49}, {49, 49}, {25, 0}})
        EXPECT_EQ(Pixel(piece, x, y)[3], 0) << name << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace assets
