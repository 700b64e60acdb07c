// The fighters' pictures: the sprite table (frame word -> file and draw
// mode, built by the rules below for each fighter), the choice of a
// fighter's picture and its drawing, mirrored into boxes of four widths.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duel/state.h"

namespace duel {

struct SpriteRow {
  Picture word;
  std::string file;
  DrawMode drawMode;
};

// One fighter's rows, found by their frame word.
class SpriteTable {
 public:
  explicit SpriteTable(std::vector<SpriteRow> rows);
  // The word's row; null when it has none.
  const SpriteRow* Find(Picture word) const {
    const std::int16_t at = index_[static_cast<std::size_t>(word)];
    return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
  }
  std::size_t size() const { return rows_.size(); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<SpriteRow> rows_;
  std::array<std::int16_t, kPictureWords.text.size()> index_;
};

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
