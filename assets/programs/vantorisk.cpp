// The chess program's pictures: the board (also its window icon), the
// background and the twelve pieces.
#include <cmath>
#include <filesystem>
#include <string>

#include "kit/draw.h"
#include "kit/image_files.h"
#include "kit/noise.h"
#include "kit/registry.h"
#include "vantorisk_pieces.h"

namespace assets::vantorisk {

namespace {

constexpr int kSquare = 50;
constexpr int kFrame = 20;
constexpr int kBoard = 8 * kSquare + 2 * kFrame;  // 440

// Wood: colour bands along x bent by noise, for the squares and the frame.
Rgba Wood(double x, double y, Rgba light, Rgba dark, uint32_t seed, double grain) {
  double bend = FractalNoise(x / 60, y / 8, 3, seed) * 6;
  double band = 0.5 + 0.5 * std::sin((y / grain + bend) * 2.1);
  double fleck = FractalNoise(x / 3, y / 1.5, 2, seed + 7);
  return Lerp(light, dark, 0.65 * band * band + 0.35 * fleck);
}

Picture Board() {
  Picture pic(kBoard, kBoard);
  // The frame: dark wood with a raised bevel.
  for (int y = 0; y < kBoard; ++y)
    for (int x = 0; x < kBoard; ++x) pic.At(x, y) = Wood(x, y, Rgb(112, 66, 38), Rgb(78, 42, 22), 3, 5);
  Stroke(pic, {{1, 439}, {1, 1}, {439, 1}}, Rgb(168, 118, 78), 2);
  Stroke(pic, {{439, 1}, {439, 439}, {1, 439}}, Rgb(44, 22, 10), 2);
  Stroke(pic, {{kFrame - 1.5, kBoard - kFrame + 1.5}, {kFrame - 1.5, kFrame - 1.5}, {kBoard - kFrame + 1.5, kFrame - 1.5}},
         Rgb(52, 28, 14), 3);
  Stroke(pic, {{kBoard - kFrame + 1.5, kFrame - 1.5}, {kBoard - kFrame + 1.5, kBoard - kFrame + 1.5}, {kFrame - 1.5, kBoard - kFrame + 1.5}},
         Rgb(150, 104, 66), 3);
  // The squares; the top-left one (a8) is light.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col) {
      bool light = (row + col) % 2 == 0;
      int x0 = kFrame + col * kSquare, y0 = kFrame + row * kSquare;
      uint32_t seed = 100 + row * 8 + col;
      for (int y = y0; y < y0 + kSquare; ++y)
        for (int x = x0; x < x0 + kSquare; ++x) {
          // Grain runs across alternate squares, as in a glued board.
          double u = (row + col) % 4 < 2 ? x : y, v = (row + col) % 4 < 2 ? y : x;
          pic.At(x, y) = light ? Wood(v, u, Rgb(242, 220, 184), Rgb(222, 192, 148), seed, 9)
                               : Wood(v, u, Rgb(178, 124, 82), Rgb(150, 98, 60), seed, 7);
        }
    }
  return pic;
}

// Marble: soft veins from a turbulent sine.
Picture Background() {
  Picture pic(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      double turbulence = FractalNoise(x / 90.0, y / 90.0, 6, 41);
      double vein = std::fabs(std::sin((x * 0.6 + y * 0.9) / 70.0 + turbulence * 9));
      double cloud = FractalNoise(x / 200.0, y / 200.0, 3, 77);
      Rgba base = Lerp(Rgb(46, 58, 52), Rgb(70, 86, 76), cloud);
      pic.At(x, y) = Lerp(Rgb(156, 170, 158), base, std::pow(vein, 0.25));
    }
  return pic;
}

void Generate(const std::filesystem::path& out) {
  std::filesystem::path dir = out / "chessgui";
  std::filesystem::create_directories(dir / "pieces");
  WriteJpeg(dir / "Boardbrown.jpg", Board(), 95);
  WriteJpeg(dir / "marback.jpg", Background(), 90);
  struct Named {
    Piece piece;
    const char* letter;
  };
  for (Named n : {Named{Piece::Rook, "R"}, Named{Piece::Bishop, "B"}, Named{Piece::Knight, "N"},
                  Named{Piece::Queen, "Q"}, Named{Piece::Pawn, "P"}, Named{Piece::King, "K"}}) {
    WritePng(dir / "pieces" / (std::string("White") + n.letter + ".png"), DrawPiece(n.piece, true));
    WritePng(dir / "pieces" / (std::string("Black") + n.letter + ".png"), DrawPiece(n.piece, false));
  }
}

}  // namespace

ASSET_GENERATOR("vantorisk", Generate);

}  // namespace assets::vantorisk
