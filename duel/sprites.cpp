#include "duel/sprites.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "platform/v1/graphics.h"

namespace duel {

namespace {

using namespace std::string_view_literals;

constexpr std::array kBaseWords{
    "debout"sv,    "assis1"sv,     "assis2"sv,     "attente1"sv,   "attente2"sv,   "attente3"sv,   "cou1"sv,
    "cou2"sv,      "cou3"sv,       "devant1"sv,    "devant2"sv,    "devant3"sv,    "genou1"sv,     "genou2"sv,
    "genou3"sv,    "marche1"sv,    "marche2"sv,    "marche3"sv,    "saut1"sv,      "saut2"sv,      "vainqueur1"sv,
    "vainqueur2"sv, "vainqueur3"sv, "retourne1"sv, "retourne2"sv,  "retourne3"sv,  "front1"sv,     "front2"sv,
    "front3"sv,    "toile1"sv,     "toile2"sv,     "toile3"sv,     "toile4"sv,     "tombe1"sv,     "tombe2"sv,
    "tombe3"sv,    "protegeD"sv,   "protegeH"sv,   "tete1"sv,      "tete2"sv,      "touche1"sv,    "touche2"sv,
    "touche3"sv,   "pied1"sv,      "pied2"sv,      "decap1"sv,     "decap2"sv,     "decap3"sv,     "decap4"sv,
    "mort1"sv,     "mort2"sv,      "mort3"sv,      "mort4"sv,      "roulade1"sv,   "roulade2"sv,   "roulade3"sv,
    "roulade4"sv,  "roulade5"sv,   "roulade6"sv};

// Words whose picture has another name, for both fighters.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSharedPictures{{
    {"cou1", "protegeH"},
    {"genou2", "assis2"},
    {"touche1", "touche2"},
    {"touche2", "touche1"},
    {"touche3", "touche2"},
    {"mort1", "assis1"},
    {"roulade4", "roulade2"},
    {"roulade6", "roulade1"},
}};

// B's words drawn from A's folder (both forms).
constexpr std::array kFromAsFolder{"retourne2"sv, "front1"sv, "decap1"sv,   "decap2"sv,   "decap3"sv,
                                   "decap4"sv,    "mort2"sv,  "mort4"sv,    "roulade1"sv, "roulade2"sv,
                                   "roulade3"sv,  "roulade4"sv, "roulade5"sv, "roulade6"sv};

// Facing left, the picture is mirrored into a box 40 pixels wide but for these.
constexpr std::array kBox48{"attente2"sv, "attente3"sv, "cou1"sv,  "cou2"sv,   "saut1"sv,    "saut2"sv,   "vainqueur2"sv,
                            "front1"sv,   "front2"sv,   "toile1"sv, "toile2"sv, "toile3"sv,   "tombe1"sv,  "protegeD"sv,
                            "protegeH"sv, "tete1"sv,    "pied1"sv,  "pied2"sv,  "decap3"sv,   "mort2"sv,   "mort3"sv};
constexpr std::array kBox64{"devant3"sv, "genou3"sv, "front3"sv, "toile4"sv,
                            "tombe2"sv,  "tombe3"sv, "decap4"sv, "mort4"sv};

template <typename List>
bool In(const List& list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

enum class Rendering { AsStored, Box40, Box48, Box64, Box73 };

Rendering RenderingOf(std::string_view base, bool facesRight) {
  if (facesRight) return base == "roulade4" || base == "roulade6" ? Rendering::Box40 : Rendering::AsStored;
  if (base == "roulade3" || base == "roulade4" || base == "roulade5" || base == "roulade6") return Rendering::AsStored;
  if (In(kBox48, base)) return Rendering::Box48;
  if (In(kBox64, base)) return Rendering::Box64;
  if (base == "cou3") return Rendering::Box73;
  return Rendering::Box40;
}

// Each rendering's draw mode word, for A and for B.
std::string ModeOf(Rendering r, Side side) {
  static constexpr std::array<std::array<const char*, 2>, 5> kModes{{
      {"normal", "inverse"},
      {"inverse", "normal"},
      {"large1R", "large1"},
      {"large3R", "large3"},
      {"large4R", "large4"},
  }};
  return kModes[static_cast<size_t>(r)][side == Side::A ? 0 : 1];
}

SpriteTable Build(Side side) {
  SpriteTable t;
  for (std::string_view base : kBaseWords) {
    std::string picture(base);
    for (const auto& [word, shared] : kSharedPictures) {
      if (word == base) picture = shared;
    }
    if (side == Side::B && base == "attente3") picture = "attente2";
    for (bool r : {false, true}) {
      const std::string word = std::string(base) + (r ? "R" : "");
      const bool fromA = side == Side::A || In(kFromAsFolder, base) || word == "mort3R";
      const bool facesRight = (side == Side::A) != r;
      t[word] = {std::string(fromA ? "ZELBORNE/spritesA/" : "ZELBORNE/spritesB/") + picture + ".gif",
                 ModeOf(RenderingOf(base, facesRight), side)};
    }
  }
  if (side == Side::A) {
    t["fini"] = {"ZELBORNE/spritesA/gagne.gif", "normal"};
  } else {
    for (int n = 1; n <= 5; ++n) {
      t["sorcier" + std::to_string(n)] = {"ZELBORNE/sprites/vorn" + std::to_string(n) + ".gif", "inverse"};
    }
  }
  return t;
}

struct Box {
  int a, b;  // the mirrored rectangle runs from x + a down to x + b
};

// The picture's placement by draw mode: unmirrored, a mirrored box, or
// nothing (a mode that is not the fighter's own).
enum class Place { Nothing, AsStored, Mirrored };

Place PlaceOf(const std::string& mode, Side side, Box& box) {
  struct ModeBox {
    const char* a;
    const char* b;
    Place place;
    Box box;
  };
  static constexpr std::array<ModeBox, 5> kBoxes{{
      {"normal", "inverse", Place::AsStored, {0, 0}},
      {"inverse", "normal", Place::Mirrored, {39, 0}},
      {"large1R", "large1", Place::Mirrored, {39, -8}},
      {"large3R", "large3", Place::Mirrored, {40, -23}},
      {"large4R", "large4", Place::Mirrored, {41, -31}},
  }};
  for (const ModeBox& m : kBoxes) {
    if (mode == (side == Side::A ? m.a : m.b)) {
      box = m.box;
      return m.place;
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

const SpriteTable& SpriteTableOf(Side side) {
  static const SpriteTable a = Build(Side::A);
  static const SpriteTable b = Build(Side::B);
  return side == Side::A ? a : b;
}

std::vector<std::string> SpriteFiles() {
  std::vector<std::string> files;
  for (Side side : {Side::A, Side::B}) {
    for (const auto& [word, row] : SpriteTableOf(side)) files.push_back(row.file);
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

void ChooseFighterSprite(Fighter& f) {
  const SpriteTable& t = SpriteTableOf(f.side);
  auto it = t.find(f.frame);
  if (it == t.end()) return;
  f.sprite = LoadPictureOnce(it->second.file, 256);
  f.drawMode = it->second.drawMode;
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
  const std::string& act = game.a.action;
  if (act == "genou" || act == "genouR" || act == "mort" || act == "mortR" || act == "mortdecap" ||
      act == "mortdecapR") {
    if (game.a.drawMode != "large4R") DrawFighterSprite(game.a);
  }
  return Route::Next();
}

}  // namespace duel
