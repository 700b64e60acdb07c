#include "duel/sprites.h"

#include <algorithm>
#include <array>
#include <utility>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "platform/v1/graphics.h"

namespace duel {

namespace {

using P = Picture;

// The sprite table's base words; each has its "R" form as well.
constexpr std::array kBaseWords{
    P::debout,     P::assis1,     P::assis2,     P::attente1,   P::attente2,   P::attente3,   P::cou1,
    P::cou2,       P::cou3,       P::devant1,    P::devant2,    P::devant3,    P::genou1,     P::genou2,
    P::genou3,     P::marche1,    P::marche2,    P::marche3,    P::saut1,      P::saut2,      P::vainqueur1,
    P::vainqueur2, P::vainqueur3, P::retourne1,  P::retourne2,  P::retourne3,  P::front1,     P::front2,
    P::front3,     P::toile1,     P::toile2,     P::toile3,     P::toile4,     P::tombe1,     P::tombe2,
    P::tombe3,     P::protegeD,   P::protegeH,   P::tete1,      P::tete2,      P::touche1,    P::touche2,
    P::touche3,    P::pied1,      P::pied2,      P::decap1,     P::decap2,     P::decap3,     P::decap4,
    P::mort1,      P::mort2,      P::mort3,      P::mort4,      P::roulade1,   P::roulade2,   P::roulade3,
    P::roulade4,   P::roulade5,   P::roulade6};

// Words whose picture has another name, for both fighters.
constexpr std::array<std::pair<Picture, Picture>, 8> kSharedPictures{{
    {P::cou1, P::protegeH},
    {P::genou2, P::assis2},
    {P::touche1, P::touche2},
    {P::touche2, P::touche1},
    {P::touche3, P::touche2},
    {P::mort1, P::assis1},
    {P::roulade4, P::roulade2},
    {P::roulade6, P::roulade1},
}};

// B's words drawn from A's folder (both forms).
constexpr std::array kFromAsFolder{P::retourne2, P::front1,   P::decap1,   P::decap2,   P::decap3,
                                   P::decap4,    P::mort2,    P::mort4,    P::roulade1, P::roulade2,
                                   P::roulade3,  P::roulade4, P::roulade5, P::roulade6};

// Facing left, the picture is mirrored into a box 40 pixels wide but for these.
constexpr std::array kBox48{P::attente2, P::attente3, P::cou1,   P::cou2,   P::saut1,  P::saut2,  P::vainqueur2,
                            P::front1,   P::front2,   P::toile1, P::toile2, P::toile3, P::tombe1, P::protegeD,
                            P::protegeH, P::tete1,    P::pied1,  P::pied2,  P::decap3, P::mort2,  P::mort3};
constexpr std::array kBox64{P::devant3, P::genou3, P::front3, P::toile4, P::tombe2, P::tombe3, P::decap4, P::mort4};

template <typename List>
bool In(const List& list, Picture w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

enum class Rendering { AsStored, Box40, Box48, Box64, Box73 };

Rendering RenderingOf(Picture base, bool facesRight) {
  if (facesRight) return base == P::roulade4 || base == P::roulade6 ? Rendering::Box40 : Rendering::AsStored;
  if (base == P::roulade3 || base == P::roulade4 || base == P::roulade5 || base == P::roulade6) {
    return Rendering::AsStored;
  }
  if (In(kBox48, base)) return Rendering::Box48;
  if (In(kBox64, base)) return Rendering::Box64;
  if (base == P::cou3) return Rendering::Box73;
  return Rendering::Box40;
}

// Each rendering's draw mode, for A and for B.
constexpr std::array<std::array<DrawMode, 2>, 5> kModes{{
    {DrawMode::normal, DrawMode::inverse},
    {DrawMode::inverse, DrawMode::normal},
    {DrawMode::large1R, DrawMode::large1},
    {DrawMode::large3R, DrawMode::large3},
    {DrawMode::large4R, DrawMode::large4},
}};

DrawMode ModeOf(Rendering r, Side side) { return kModes[static_cast<size_t>(r)][side == Side::A ? 0 : 1]; }

// The picture's file: its folder, then the picture word's own text.
std::string FileOf(const char* folder, Picture picture) {
  return std::string(folder) + std::string(Text(picture)) + ".gif";
}

std::vector<SpriteRow> Build(Side side) {
  std::vector<SpriteRow> rows;
  for (Picture base : kBaseWords) {
    Picture picture = base;
    for (const auto& [word, shared] : kSharedPictures) {
      if (word == base) picture = shared;
    }
    if (side == Side::B && base == P::attente3) picture = P::attente2;
    for (bool r : {false, true}) {
      const Picture word = FormOf(base, r);
      const bool fromA = side == Side::A || In(kFromAsFolder, base) || word == P::mort3R;
      const bool facesRight = (side == Side::A) != r;
      rows.push_back({word, FileOf(fromA ? "ZELBORNE/spritesA/" : "ZELBORNE/spritesB/", picture),
                      ModeOf(RenderingOf(base, facesRight), side)});
    }
  }
  if (side == Side::A) {
    rows.push_back({P::fini, "ZELBORNE/spritesA/gagne.gif", DrawMode::normal});
  } else {
    constexpr std::array kSorcerer{P::sorcier1, P::sorcier2, P::sorcier3, P::sorcier4, P::sorcier5};
    for (size_t n = 0; n < kSorcerer.size(); ++n) {
      rows.push_back({kSorcerer[n], "ZELBORNE/sprites/vorn" + std::to_string(n + 1) + ".gif", DrawMode::inverse});
    }
  }
  return rows;
}

struct Box {
  int a, b;  // the mirrored rectangle runs from x + a down to x + b
};

// The picture's placement by draw mode: unmirrored, a mirrored box, or
// nothing (a mode that is not the fighter's own).
enum class Place { Nothing, AsStored, Mirrored };

Place PlaceOf(DrawMode mode, Side side, Box& box) {
  struct ModeBox {
    Place place;
    Box box;
  };
  // By rendering, as kModes lists them.
  static constexpr std::array<ModeBox, 5> kBoxes{{
      {Place::AsStored, {0, 0}},
      {Place::Mirrored, {39, 0}},
      {Place::Mirrored, {39, -8}},
      {Place::Mirrored, {40, -23}},
      {Place::Mirrored, {41, -31}},
  }};
  for (size_t r = 0; r < kModes.size(); ++r) {
    if (mode == kModes[r][side == Side::A ? 0 : 1]) {
      box = kBoxes[r].box;
      return kBoxes[r].place;
    }
  }
  return Place::Nothing;
}

void DrawAt(Fighter& f) {
  f.spriteCol = f.pos - 1;
  f.spriteRow = f.zoneRow[1] - 3;
  f.spriteX = f.spriteCol * 8;
  f.spriteY = f.spriteRow * 8;
  if (!f.hasSprite) return;  // before any picture was chosen
  Box box{};
  switch (PlaceOf(f.drawMode, f.side, box)) {
    case Place::AsStored: plat::v1::PutImage(f.sprite, f.spriteX, f.spriteY); break;
    case Place::Mirrored:
      plat::v1::PutImage(f.sprite, f.spriteX + box.a, f.spriteY, f.spriteX + box.b, f.spriteY + 79);
      break;
    case Place::Nothing: break;
  }
}

}  // namespace

SpriteTable::SpriteTable(std::vector<SpriteRow> rows) : rows_(std::move(rows)) {
  index_.fill(-1);
  for (size_t i = 0; i < rows_.size(); ++i) index_[static_cast<size_t>(rows_[i].word)] = static_cast<std::int16_t>(i);
}

const SpriteTable& SpriteTableOf(Side side) {
  static const SpriteTable a(Build(Side::A));
  static const SpriteTable b(Build(Side::B));
  return side == Side::A ? a : b;
}

std::vector<std::string> SpriteFiles() {
  std::vector<std::string> files;
  for (Side side : {Side::A, Side::B}) {
    for (const SpriteRow& row : SpriteTableOf(side)) files.push_back(row.file);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

void ChooseFighterSprite(Fighter& f) {
  const SpriteRow* row = SpriteTableOf(f.side).Find(f.frame);
  if (row == nullptr) return;
  f.sprite = LoadPictureOnce(row->file, 256);
  f.drawMode = row->drawMode;
  f.hasSprite = true;
}

void DrawFighterSprite(Fighter& f) { DrawAt(f); }

Route DrawFighterA() {
  ChooseFighterSprite(game.a);
  DrawFighterSprite(game.a);
  return Route::Next();
}

// B covers A where they overlap; A is drawn once more over B while it kneels
// or lies dead (its widest box, only shown in an attack, is left out).
Route DrawFighterB() {
  ChooseFighterSprite(game.b);
  DrawFighterSprite(game.b);
  const Action act = game.a.action;
  if (act == Action::genou || act == Action::genouR || IsDead(act)) {
    if (game.a.drawMode != DrawMode::large4R) DrawFighterSprite(game.a);
  }
  return Route::Next();
}

}  // namespace duel
