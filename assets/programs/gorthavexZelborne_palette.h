// The sword duel's fight palette: one 16-entry index layout shared by every
// picture drawn on the 16-colour fight screen. The stage pictures carry it as
// their GIF palette (the program copies it to the screen), fighter and effect
// pictures are drawn by index into it, and the program's own text and boxes
// use the fixed entries below.
//
//  index  name        colour           used for
//  -----  ----------  ---------------  -----------------------------------------
//   0     Ink         near black       outlines; the wipe, blanked life blocks and
//                                      the sorcerer's cover over the life bars
//   1     Royal       royal blue       B's clothes, the top of the sky, water
//   2     Pine        dark green       foliage in shadow, moss
//   3     Sky         light blue       sky, B's cloth highlights, distant hills
//   4     Red         red              blood, A's clothes, banners
//   5     Umber       dark brown-grey  hair, stone and wood in shadow
//   6     Leather     brown            leather, wood, skin in shadow
//   7     Stone       grey             stone, steel in shadow
//   8     Accent      per stage        set by the program: yellow on the arena and
//                                      the forest, cyan on the throne, magenta on
//                                      the plain; flowers, gems, flames, magic
//   9     Leaf        green            grass and leaves in light
//  10     Sand        sand             sand, straw, bone, parchment
//  11     Skin        skin             skin in light
//  12     Crimson     dark crimson     behind the score and level fields; A's
//                                      clothes in shadow; dark blood
//  13     Steel       light steel      blades, helmets, carved stone in light
//  14     Gold        gold             the score digits and the sorcerer's two
//                                      boxes; hilts, trims
//  15     White       near white       the version text; highlights, clouds
//
// Sprites keep their transparent index outside 0..15 (kFightTransparent).
#pragma once

#include <array>
#include <cstdint>

namespace assets::gorthavexZelborne {

enum FightIndex : uint8_t {
  kInk = 0,
  kRoyal = 1,
  kPine = 2,
  kSky = 3,
  kRed = 4,
  kUmber = 5,
  kLeather = 6,
  kStone = 7,
  kAccent = 8,
  kLeaf = 9,
  kSand = 10,
  kSkin = 11,
  kCrimson = 12,
  kSteel = 13,
  kGold = 14,
  kWhite = 15,
};

inline constexpr int kFightColours = 16;
// The first index past the fight colours: never copied to the screen.
inline constexpr int kFightTransparent = 16;

struct FightColour {
  uint8_t r, g, b;
};

// Entry 8 holds the arena's and the forest's yellow; the program sets it per
// stage after copying the palette.
inline constexpr std::array<FightColour, kFightColours> kFightPalette{{
    {14, 12, 20},    // 0 Ink
    {48, 72, 156},   // 1 Royal
    {34, 82, 46},    // 2 Pine
    {112, 164, 224}, // 3 Sky
    {186, 36, 32},   // 4 Red
    {84, 64, 56},    // 5 Umber
    {160, 100, 58},  // 6 Leather
    {132, 132, 140}, // 7 Stone
    {255, 255, 0},   // 8 Accent
    {98, 164, 66},   // 9 Leaf
    {216, 188, 130}, // 10 Sand
    {240, 186, 140}, // 11 Skin
    {104, 28, 34},   // 12 Crimson
    {198, 206, 218}, // 13 Steel
    {250, 206, 72},  // 14 Gold
    {252, 250, 238}, // 15 White
}};

// Entry 8 as the program sets it on each stage.
inline constexpr FightColour kAccentArena{255, 255, 0};
inline constexpr FightColour kAccentForest{255, 255, 0};
inline constexpr FightColour kAccentThrone{0, 255, 255};
inline constexpr FightColour kAccentPlain{255, 0, 255};

}  // namespace assets::gorthavexZelborne
