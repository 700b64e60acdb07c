// The fighters' pictures: the sprite table (frame word -> file and draw
// mode, built by the rules below for each fighter), the choice of a
// fighter's picture and its drawing, mirrored into boxes of four widths.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "duel/state.h"

namespace duel {

struct SpriteRow {
  std::string file;
  std::string drawMode;
};

using SpriteTable = std::unordered_map<std::string, SpriteRow>;

// 119 rows for A, 123 for B.
const SpriteTable& SpriteTableOf(Side side);
// Every file either table names, each once.
std::vector<std::string> SpriteFiles();

// The row of the fighter's frame word: its picture and draw mode; no row,
// no change.
void ChooseFighterSprite(Fighter& f);
// The current picture at the fighter's place, by its draw mode.
void DrawFighterSprite(Fighter& f);

}  // namespace duel
