// Pictures of the tile adventure, authored as 16 x 16 palette indices in
// normal row order (255 = not drawn) and written as ".pix" text files,
// which store them column by column.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace assets::tilegame {

inline constexpr int kClear = 255;

// Indices of the default 256-colour palette the game draws with.
namespace pal {
inline constexpr int kBlack = 16;  // visible black (index 0 is see-through in sprites and text)
inline constexpr int kWhite = 31;
inline constexpr int kGrey1 = 19, kGrey2 = 22, kGrey3 = 24, kGrey4 = 26, kGrey5 = 28, kGrey6 = 30;
inline constexpr int kGrassDark = 216, kGrass = 144, kGrassLight = 168, kGrassYellow = 142, kGrassDeep = 192;
inline constexpr int kDirtDark = 210, kDirt = 138, kDirtLight = 162, kSand = 163, kSandLight = 139;
inline constexpr int kWaterDeep = 104, kWater = 126, kWaterMid = 125, kWaterLight = 54, kFoam = 101;
inline constexpr int kWoodDark = 186, kWood = 114, kWoodLight = 6, kWoodPale = 66;
inline constexpr int kRoofDark = 184, kRoof = 112, kRoofLight = 4, kRoofPale = 136;
inline constexpr int kSkin = 90, kSkinShade = 65, kSkinDark = 137, kSkinDeep = 209;
inline constexpr int kRed = 40, kRedDark = 4, kOrange = 42, kYellow = 44, kGold = 43, kPaleYellow = 68;
inline constexpr int kBlue = 1, kBlueLight = 9, kSky = 78, kNavy = 176;
inline constexpr int kGreen = 2, kLeaf = 120, kLeafLight = 118, kLeafDark = 192;
inline constexpr int kPurple = 5, kPurpleLight = 58, kPink = 62, kBrownRed = 136;
}  // namespace pal

class Pix {
 public:
  explicit Pix(int fill = kClear) { for (auto& row : v_) row.fill(static_cast<std::uint8_t>(fill)); }
  // From 16 rows of 16 characters and a legend; characters not in it stay clear.
  static Pix FromRows(std::initializer_list<const char*> rows, const std::map<char, int>& legend);

  int Get(int x, int y) const { return Inside(x, y) ? v_[y][x] : kClear; }
  void Set(int x, int y, int colour) {
    if (Inside(x, y)) v_[y][x] = static_cast<std::uint8_t>(colour);
  }
  void Rect(int x, int y, int w, int h, int colour);
  void Frame(int x, int y, int w, int h, int colour);
  void HLine(int x, int y, int w, int colour) { Rect(x, y, w, 1, colour); }
  void VLine(int x, int y, int h, int colour) { Rect(x, y, 1, h, colour); }
  // Overlays the drawn pixels of `top` (offset by dx, dy).
  void Over(const Pix& top, int dx = 0, int dy = 0);
  Pix Mirrored() const;
  // Every clear pixel next to a drawn one (4 ways) becomes `colour`.
  void Outline(int colour);
  // Replaces one colour by another.
  void Recolour(int from, int to);

 private:
  static bool Inside(int x, int y) { return x >= 0 && y >= 0 && x < 16 && y < 16; }
  std::array<std::array<std::uint8_t, 16>, 16> v_;
};

// A small deterministic hash for texture choices: 0..65535.
std::uint32_t Hash(int x, int y, std::uint32_t seed);

// Writes "tiles/<stem>.pix": the 256 values column by column, one per line.
void WritePix(const std::filesystem::path& dataDir, const std::string& stem, const Pix& pix);

// The 16 sprite stems of a figure in the order of a character file: for
// facings up, right, down, left the walk frames step, stand, other step, stand.
std::vector<std::string> SpriteStems(const std::string& prefix);

// The parts of the sample world, each writing its files into the data folder.
void WriteGlyphPictures(const std::filesystem::path& dataDir);
void WriteMapTiles(const std::filesystem::path& dataDir);
void WriteItemPictures(const std::filesystem::path& dataDir);
void WriteEditorButtons(const std::filesystem::path& dataDir);
void WritePeople(const std::filesystem::path& dataDir);
void WriteWorldFiles(const std::filesystem::path& dataDir);

}  // namespace assets::tilegame
