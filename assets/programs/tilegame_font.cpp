// The adventure's lettering: a 5 x 7 font with a black drop shadow for the
// big (and huge) sheets, a 3 x 5 font for the small sheet and tall shaded
// digits, cut into the tile pictures the programs assemble at start-up.
#include <map>
#include <string>
#include <vector>

#include "tilegame_pix.h"

namespace assets::tilegame {

namespace {

using Bitmap = std::vector<std::string>;  // rows of '#' (ink) and ' '

// Rows 0..6 hold capitals and digits; lower case may use row 7 for descenders.
const std::map<char, Bitmap>& BigGlyphs() {
  // Each string is one pixel row and '#' marks ink. Some glyphs have shorter or fewer rows, such
  // as '^', the apostrophe, '|' and '~'. PutShadowed treats the missing rows and columns as blank,
  // so these glyphs fill only the top-left of their cell.
  static const std::map<char, Bitmap> glyphs = {
      {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
      {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
      {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
      {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
      {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
      {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
      {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
      {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
      {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
      {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
      {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
      {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
      {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
      {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
      {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
      {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
      {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
      {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
      {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
      {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
      {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
      {'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", " ####"}},
      {'b', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#### "}},
      {'c', {"     ", "     ", " ### ", "#    ", "#    ", "#   #", " ### "}},
      {'d', {"    #", "    #", " ## #", "#  ##", "#   #", "#   #", " ####"}},
      {'e', {"     ", "     ", " ### ", "#   #", "#####", "#    ", " ### "}},
      {'f', {"  ## ", " #  #", " #   ", "###  ", " #   ", " #   ", " #   "}},
      {'g', {"     ", "     ", " ####", "#   #", "#   #", " ####", "    #", " ### "}},
      {'h', {"#    ", "#    ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
      {'i', {"  #  ", "     ", " ##  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'j', {"   # ", "     ", "  ## ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
      {'k', {"#    ", "#    ", "#  # ", "# #  ", "##   ", "# #  ", "#  # "}},
      {'l', {" ##  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'m', {"     ", "     ", "## # ", "# # #", "# # #", "#   #", "#   #"}},
      {'n', {"     ", "     ", "# ## ", "##  #", "#   #", "#   #", "#   #"}},
      {'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", " ### "}},
      {'p', {"     ", "     ", "#### ", "#   #", "#   #", "#### ", "#    ", "#    "}},
      {'q', {"     ", "     ", " ## #", "#  ##", "#   #", " ####", "    #", "    #"}},
      {'r', {"     ", "     ", "# ## ", "##  #", "#    ", "#    ", "#    "}},
      {'s', {"     ", "     ", " ####", "#    ", " ### ", "    #", "#### "}},
      {'t', {" #   ", " #   ", "###  ", " #   ", " #   ", " #  #", "  ## "}},
      {'u', {"     ", "     ", "#   #", "#   #", "#   #", "#  ##", " ## #"}},
      {'v', {"     ", "     ", "#   #", "#   #", "#   #", " # # ", "  #  "}},
      {'w', {"     ", "     ", "#   #", "#   #", "# # #", "# # #", " # # "}},
      {'x', {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"}},
      {'y', {"     ", "     ", "#   #", "#   #", "#   #", " ####", "    #", " ### "}},
      {'z', {"     ", "     ", "#####", "   # ", "  #  ", " #   ", "#####"}},
      {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
      {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
      {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
      {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
      {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
      {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
      {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
      {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
      {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
      {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
      {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
      {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
      // Money: "$" is drawn as the pound sign, "|" and "~" as small raised s and d.
      {'$', {"  ## ", " #  #", " #   ", "#### ", " #   ", " #   ", "#####"}},
      {'|', {" ## ", "#   ", " #  ", "  # ", "##  "}},
      {'~', {"   #", "   #", " ###", "#  #", " ###"}},
      {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
      {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
      {'\'', {"  #  ", "  #  ", " #   "}},
      {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
      {',', {"     ", "     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
      {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
      {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
      {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
      {'@', {" ### ", "#   #", "# ###", "# # #", "# ###", "#    ", " ####"}},
      {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
      {'^', {"  #  ", " # # ", "#   #"}},
      {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
      {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
      {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
      {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
      {'[', {" ### ", " #   ", " #   ", " #   ", " #   ", " #   ", " ### "}},
      {']', {" ### ", "   # ", "   # ", "   # ", "   # ", "   # ", " ### "}},
  };
  return glyphs;
}

// These glyphs are at most three columns wide and five rows tall. Glyphs with fewer rows, such as
// '-', '^' or '`', draw only in the top rows of their cell.
const std::map<char, Bitmap>& SmallGlyphs() {
  static const std::map<char, Bitmap> glyphs = {
      {'A', {" # ", "# #", "###", "# #", "# #"}}, {'B', {"## ", "# #", "## ", "# #", "## "}},
      {'C', {" ##", "#  ", "#  ", "#  ", " ##"}}, {'D', {"## ", "# #", "# #", "# #", "## "}},
      {'E', {"###", "#  ", "## ", "#  ", "###"}}, {'F', {"###", "#  ", "## ", "#  ", "#  "}},
      {'G', {" ##", "#  ", "# #", "# #", " ##"}}, {'H', {"# #", "# #", "###", "# #", "# #"}},
      {'I', {"###", " # ", " # ", " # ", "###"}}, {'J', {"  #", "  #", "  #", "# #", " # "}},
      {'K', {"# #", "# #", "## ", "# #", "# #"}}, {'L', {"#  ", "#  ", "#  ", "#  ", "###"}},
      {'M', {"# #", "###", "###", "# #", "# #"}}, {'N', {"## ", "# #", "# #", "# #", "# #"}},
      {'O', {" # ", "# #", "# #", "# #", " # "}}, {'P', {"## ", "# #", "## ", "#  ", "#  "}},
      {'Q', {" # ", "# #", "# #", "## ", " ##"}}, {'R', {"## ", "# #", "## ", "# #", "# #"}},
      {'S', {" ##", "#  ", " # ", "  #", "## "}}, {'T', {"###", " # ", " # ", " # ", " # "}},
      {'U', {"# #", "# #", "# #", "# #", "###"}}, {'V', {"# #", "# #", "# #", "# #", " # "}},
      {'W', {"# #", "# #", "###", "###", "# #"}}, {'X', {"# #", "# #", " # ", "# #", "# #"}},
      {'Y', {"# #", "# #", " # ", " # ", " # "}}, {'Z', {"###", "  #", " # ", "#  ", "###"}},
      {'0', {"###", "# #", "# #", "# #", "###"}}, {'1', {" # ", "## ", " # ", " # ", "###"}},
      {'2', {" # ", "# #", "  #", " # ", "###"}}, {'3', {"## ", "  #", " # ", "  #", "## "}},
      {'4', {"# #", "# #", "###", "  #", "  #"}}, {'5', {"###", "#  ", "## ", "  #", "## "}},
      {'6', {" ##", "#  ", "###", "# #", "###"}}, {'7', {"###", "  #", " # ", " # ", " # "}},
      {'8', {"###", "# #", "###", "# #", "###"}}, {'9', {"###", "# #", "###", "  #", "## "}},
      {'!', {" # ", " # ", " # ", "   ", " # "}}, {'@', {"###", "# #", "## ", "#  ", " ##"}},
      {'#', {"# #", "###", "# #", "###", "# #"}}, {'$', {" ##", "## ", " # ", " ##", "## "}},
      {'%', {"# #", "  #", " # ", "#  ", "# #"}}, {'^', {" # ", "# #"}},
      {'&', {" # ", "# #", " # ", "# #", " ##"}}, {'*', {"   ", "# #", " # ", "# #"}},
      {'(', {"  #", " # ", " # ", " # ", "  #"}}, {')', {"#  ", " # ", " # ", " # ", "#  "}},
      {'_', {"   ", "   ", "   ", "   ", "###"}}, {'+', {"   ", " # ", "###", " # "}},
      {'~', {"   ", "   ", "## ", " ##"}},       {'`', {"#  ", " # "}},
      {'-', {"   ", "   ", "###"}},              {'=', {"   ", "###", "   ", "###"}},
      {'{', {" ##", " # ", "#  ", " # ", " ##"}}, {'}', {"## ", " # ", "  #", " # ", "## "}},
      {'[', {"## ", "#  ", "#  ", "#  ", "## "}}, {']', {" ##", "  #", "  #", "  #", " ##"}},
      {'|', {" # ", " # ", " # ", " # ", " # "}}, {'\\', {"#  ", "#  ", " # ", "  #", "  #"}},
      {':', {"   ", " # ", "   ", " # "}},       {';', {"   ", " # ", "   ", " # ", "#  "}},
      {'\'', {" # ", " # "}},                    {',', {"   ", "   ", "   ", " # ", "#  "}},
      {'.', {"   ", "   ", "   ", "   ", " # "}}, {'?', {"## ", "  #", " # ", "   ", " # "}},
      {'<', {"  #", " # ", "#  ", " # ", "  #"}}, {'>', {"#  ", " # ", "  #", " # ", "#  "}},
      {'/', {"  #", "  #", " # ", "#  ", "#  "}},
  };
  return glyphs;
}

// A canvas of palette values larger than one picture, cut into pictures.
class Sheet {
 public:
  // Values are stored row by row at index y * width + x. Every value starts as kClear, so any part
  // of a cell that no glyph or shadow touches stays clear when cut.
  Sheet(int width, int height) : w_(width), h_(height), v_(static_cast<size_t>(width * height), kClear) {}
  // Writes outside the sheet are dropped rather than failing. Glyphs, shadows and outlines can
  // therefore reach the sheet's edges without any range checks at the callers.
  void Set(int x, int y, int c) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) v_[static_cast<size_t>(y * w_ + x)] = c;
  }
  // A read outside the sheet yields kClear. The outline and shadow tests therefore see no ink past
  // the border.
  int Get(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ ? v_[static_cast<size_t>(y * w_ + x)] : kClear; }
  // Copies the 16 x 16 window whose top-left value is (x0, y0). Any part of the window past the
  // sheet comes out as kClear.
  Pix Cut(int x0, int y0) const {
    Pix p;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) p.Set(x, y, Get(x0 + x, y0 + y));
    return p;
  }

 private:
  int w_, h_;
  std::vector<int> v_;
};

// A glyph with its ink and a black shadow one value down and right.
void PutShadowed(Sheet& sheet, int x0, int y0, const Bitmap& glyph, int ink, int cellW, int cellH) {
  // True only where the bitmap has a '#'. Coordinates outside the bitmap's rows, or past a short
  // row's length, count as no ink. This also covers x - 1 or y - 1 being -1 at the cell's first
  // row and column.
  auto inkAt = [&](int x, int y) {
    return y >= 0 && y < static_cast<int>(glyph.size()) && x >= 0 && x < static_cast<int>(glyph[y].size()) &&
           glyph[y][x] == '#';
  };
  // The loop covers the whole cellW x cellH area, not just the bitmap. The shadow can therefore
  // land one column right of the last ink column and one row below the last ink row; anything
  // beyond the cell size is not drawn.
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < cellW; ++x) {
      // Ink wins over shadow: a value turns black only when it has no ink and the value up and to
      // the left of it does. For 'L', the foot "#####" in row 6 casts black onto row 7 at columns
      // 1 to 5, and the stem in column 0 shades column 1 of rows 1 to 6.
      if (inkAt(x, y))
        sheet.Set(x0 + x, y0 + y, ink);
      else if (inkAt(x - 1, y - 1))
        sheet.Set(x0 + x, y0 + y, pal::kBlack);
    }
}

// Lays the big glyphs on a 128 x 48 sheet, one 8 x 8 cell each, sixteen to a row. It then cuts the
// sheet into 24 pictures of 2 x 2 cells: eight texta, eight textb and eight textc.
void WriteBigSheets(const std::filesystem::path& dir) {
  // A character's position in this string is its cell number. Inserting or removing a character
  // shifts every later glyph into another cell and possibly another picture. Index 16 is '0', so
  // the digits begin the second cell row.
  const std::string order = ":!|$+%~'  * ,-./0123456789@#^  ? ABCDEFGHIJKLMNOPQRSTUVWXYZ&()[] abcdefghijklmnopqrstuvwxyz";
  Sheet sheet(128, 48);  // 16 x 6 cells of 8 x 8 values
  for (size_t j = 0; j < order.size(); ++j) {
    auto it = BigGlyphs().find(order[j]);
    // Any character without a big glyph is skipped the same way, leaving its cell clear rather
    // than raising an error.
    if (it == BigGlyphs().end()) continue;  // the blanks
    // Cell j sits at column j % 16 and row j / 16. The 7 x 8 area holds the five glyph columns
    // plus the shadow column, and the seven glyph rows plus the shadow row below them.
    const int cell = static_cast<int>(j);
    // Raised money signs sit in the top rows; everything else one column in.
    PutShadowed(sheet, (cell % 16) * 8 + 1, (cell / 16) * 8, it->second, pal::kWhite, 7, 8);
  }
  // Picture i of row r covers cell columns 2i and 2i + 1 of cell rows 2r and 2r + 1. For example,
  // texta1 holds ':' and '!' above '0' and '1'.
  const char* const rows[3] = {"texta", "textb", "textc"};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; i < 8; ++i) WritePix(dir, rows[r] + std::to_string(i + 1), sheet.Cut(i * 16, r * 16));

  // The huge sheet: "0123456789$,* " in gold, four pictures of 2 x 2 glyphs.
  const std::string huge = "0123456789$,* ";
  Sheet big(32, 32);
  // Here the cells go eight to a row, with the same one-value inset and 7 x 8 area as the main
  // sheet.
  for (size_t j = 0; j < huge.size(); ++j) {
    auto it = BigGlyphs().find(huge[j]);
    // The trailing space has no big glyph, so its cell stays clear.
    if (it == BigGlyphs().end()) continue;
    const int cell = static_cast<int>(j);
    PutShadowed(big, (cell % 8) * 8 + 1, (cell / 8) * 8, it->second, pal::kYellow, 7, 8);
  }
  for (int i = 0; i < 4; ++i) WritePix(dir, "ec" + std::to_string(i + 1), big.Cut(i * 16, 0));
}

// Uses the same scheme with the 3 x 5 glyphs: 4 x 8 cells, sixteen to a row, on a 64 x 48 sheet.
// Each 16 x 16 picture holds four cells across and two down.
void WriteSmallSheets(const std::filesystem::path& dir) {
  // These 48 characters fill cell rows 0 to 2 exactly. Cell row 2 begins with '0', so stextb1
  // starts with "0123".
  std::string order = "ABCDEFGHIJKLMNO!PQRSTUVWXYZ@#$%^0123456789&*()_+";
  // The remaining characters are appended by code as cells 48 to 68. A repeated code takes a
  // second cell, and a code with no small glyph leaves its cell clear.
  for (int code : {126, 96, 45, 61, 123, 125, 91, 93, 124, 92, 58, 59, 39, 44, 46, 63, 44, 60, 62, 47, 32})
    order += static_cast<char>(code);
  Sheet sheet(64, 48);  // 16 x 6 cells of 4 x 8 values
  for (size_t j = 0; j < order.size(); ++j) {
    auto it = SmallGlyphs().find(order[j]);
    if (it == SmallGlyphs().end()) continue;
    const int cell = static_cast<int>(j);
    // The glyph sits at the cell's left edge but one row down, in a 4 x 7 area. That area fits the
    // shadow column right of the three glyph columns and the shadow row under a five-row glyph.
    PutShadowed(sheet, (cell % 16) * 4, (cell / 16) * 8 + 1, it->second, pal::kWhite, 4, 7);
  }
  // Cell rows 0 and 1 become stexta1 to stexta4; cell rows 2 and 3 become stextb1 to stextb4.
  for (int i = 0; i < 4; ++i) {
    WritePix(dir, "stexta" + std::to_string(i + 1), sheet.Cut(i * 16, 0));
    WritePix(dir, "stextb" + std::to_string(i + 1), sheet.Cut(i * 16, 16));
  }
  // Only one picture is cut from the last two cell rows: their first four columns, which hold
  // cells 64 to 67 above an empty row.
  WritePix(dir, "stextc1", sheet.Cut(0, 32));
}

// Digits 8 x 16 values: the big font's digits at double height, shaded from
// pale yellow to orange, outlined in black.
void WriteDigits(const std::filesystem::path& dir) {
  // There is one colour per drawn row, y 0 to 13, and each glyph row is drawn twice. Glyph row 0
  // is pale yellow in both its rows, glyph row 2 gets one yellow and one gold row, and glyph rows
  // 5 and 6 are all orange.
  const int shades[14] = {pal::kPaleYellow, pal::kPaleYellow, pal::kYellow, pal::kYellow, pal::kYellow,
                          pal::kGold,       pal::kGold,       pal::kGold,   pal::kGold,   pal::kOrange,
                          pal::kOrange,     pal::kOrange,     pal::kOrange, pal::kOrange};
  // Picture i takes characters 2i and 2i + 1 of this string, which matches the names below; the
  // last picture pairs 9 with 0.
  const std::string digits = "1234567890";
  // Each digit gets an 8-value-wide column. It is drawn five values wide from column k * 8 + 1, on
  // rows 1 to 14, leaving clear values around it for the black outline.
  Sheet sheet(80, 16);
  for (int k = 0; k < 10; ++k) {
    // at throws std::out_of_range for a missing key. All ten digits are present, and each has the
    // seven rows that y / 2 (up to 6) indexes.
    const Bitmap& glyph = BigGlyphs().at(digits[static_cast<size_t>(k)]);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 5; ++x)
        if (glyph[static_cast<size_t>(y / 2)][static_cast<size_t>(x)] == '#') sheet.Set(k * 8 + 1 + x, 1 + y, shades[y]);
  }
  // A frozen copy of the painted digits. The outline pass tests this copy, so black values it adds
  // never count as ink and the outline stays one value thick.
  const Sheet inked = sheet;
  auto inkAt = [&](int x, int y) { return inked.Get(x, y) != kClear; };
  // Every clear value with ink directly left, right, above or below turns black. Diagonal
  // neighbours do not count, so the value diagonally off a corner of ink stays clear.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 80; ++x)
      if (!inkAt(x, y) && (inkAt(x - 1, y) || inkAt(x + 1, y) || inkAt(x, y - 1) || inkAt(x, y + 1)))
        sheet.Set(x, y, pal::kBlack);
  const char* const names[5] = {"n12", "n34", "n56", "n78", "n90"};
  // Each 16-value window holds two digit columns, for k = 2i and 2i + 1.
  for (int i = 0; i < 5; ++i) WritePix(dir, names[i], sheet.Cut(i * 16, 0));
}

}  // namespace

// Each writer builds its own Sheet and shares nothing with the others but the directory. Their
// order only decides which files are written first.
void WriteGlyphPictures(const std::filesystem::path& dataDir) {
  WriteBigSheets(dataDir);
  WriteSmallSheets(dataDir);
  WriteDigits(dataDir);
}

}  // namespace assets::tilegame
