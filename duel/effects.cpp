// Besides the fighters: blood at a wounded fighter, the two snakes in the top
// corners, the severed head with its shadow, and the gnome that crosses the
// stage to take a dead fighter away and kicks the head along.
#include <array>
#include <string>

#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel/sounds.h"
#include "duel/state.h"
#include "platform/v1/graphics.h"

namespace duel {

using plat::v1::PutImage;

namespace {

using A = Action;
using P = Picture;

template <typename Word>
bool In(Word word, std::initializer_list<Word> words) {
  for (Word w : words) {
    if (word == w) return true;
  }
  return false;
}

// The gnome steps 7 pixels at these frames of its 102-frame cycle.
struct GnomeStep {
  int t, frame;
};
constexpr std::array<GnomeStep, 4> kGnomeSteps{{{24, 2}, {47, 3}, {71, 4}, {101, 1}}};

void DrawBlood(Fighter& f) {
  if (!f.bleed) return;
  if (In(f.action, {A::touche1, A::touche1R, A::tombe1, A::tombe1R, A::mort, A::mortR})) {
    const Fighter& o = Other(f);
    game.bloodCol = f.side == Side::A ? f.pos : f.pos + 1;
    game.bloodRow = o.swordRow - 1;
  }
  game.effectSprite = LoadPictureOnce("ZELBORNE/sprites/sang.gif", 0);
  PutImage(game.effectSprite, 8 * game.bloodCol, 8 * game.bloodRow);
}

void DrawSnake(bool left, int n, bool variant) {
  const std::string file = std::string("ZELBORNE/sprites/serpent") + (left ? "G" : "D") + std::to_string(n) +
                           (variant ? "R" : "") + ".gif";
  game.snakeSprite = LoadPictureOnce(file, 256);
  PutImage(game.snakeSprite, left ? 32 : 266, 12);
}

// A snake's picture while its fighter is hit or falls; 0: not drawn.
int SnakeForFrame(Picture frame) {
  const Picture base = Plain(frame);
  if (In(base, {P::touche1, P::touche3, P::tombe1, P::tombe3})) return 2;
  if (In(base, {P::touche2, P::tombe2})) return 3;
  if (In(base, {P::touche4, P::tombe4})) return 1;
  return 0;
}

// Draws the snakes; true while a walk-in is drawn.
bool DrawSnakes() {
  const bool variant = game.stageName == StageName::foret || game.stageName == StageName::plaine;
  if (game.entrance) {
    const int a = game.a.pos, b = game.b.pos;
    DrawSnake(true, a == 4 ? 3 : (a == 3 || a == 5) ? 2 : 1, variant);
    DrawSnake(false, b == 33 ? 3 : (b == 32 || b == 34) ? 2 : 1, false);
    return true;
  }
  if (game.sorcererEntrance) {
    const int a = game.a.pos;
    const int n = a == 2 ? 3 : a == 1 ? 2 : 1;
    DrawSnake(true, n, false);
    DrawSnake(false, n, false);
    return true;
  }
  if (game.a.snake) {
    if (const int n = SnakeForFrame(game.a.frame)) DrawSnake(true, n, variant);
  }
  if (game.b.snake) {
    if (const int n = SnakeForFrame(game.b.frame)) DrawSnake(false, n, false);
  }
  return false;
}


void DrawHead(const Fighter& f) {
  const char* folder = f.side == Side::A ? "ZELBORNE/spritesA/" : "ZELBORNE/spritesB/";
  game.shadowSprite = LoadPictureOnce("ZELBORNE/spritesA/teteombre.gif", 256);
  game.headSprite = LoadPictureOnce(std::string(folder) + "tetedecap" + std::to_string(game.headFrame) + ".gif", 256);
  PutImage(game.shadowSprite, game.headX, 168);
  PutImage(game.headSprite, game.headX, game.headY);
}

// The gnome's kicks: 16 pixels each, the head rolling and bouncing.
struct Kick {
  int t, headY, frame;  // headY 0: no move
  bool sound;
};
constexpr std::array<Kick, 17> kKicks{{
    {2, 0, 0, true},     {9, 153, 2, false},   {16, 151, 1, false},  {31, 151, 6, false},  {46, 151, 5, false},
    {61, 151, 4, false}, {76, 159, 3, true},   {91, 159, 2, false},  {106, 151, 1, false}, {121, 151, 6, false},
    {136, 151, 5, false}, {151, 157, 4, false}, {166, 159, 3, true},  {181, 159, 2, false}, {196, 151, 1, false},
    {211, 151, 6, false}, {226, 151, 5, false},
}};

void KickHead() {
  const int t = game.frameCounter - game.b.actionStart;
  for (const Kick& k : kKicks) {
    if (k.t != t) continue;
    if (k.sound && game.gnomeX < 256 && game.headX < 256) PlayEffect("ZELBORNE/sound/tombe.ogg");
    if (k.headY != 0) {
      game.headX += 16;
      game.headY = k.headY;
      game.headFrame = k.frame;
    }
  }
}

void DrawSeveredHead() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  if (!game.decapitation) {
    // In flight: the column the flight set this frame becomes a pixel x.
    if (!IsBeheaded(a.action) && !IsBeheaded(b.action)) return;
    if (game.headPlaced) {
      game.headX = (game.headX - 1) * 8;
      game.headPlaced = false;
    }
    DrawHead(IsBeheaded(a.action) ? a : b);
    return;
  }
  const auto deadByBlows = [](const Fighter& f) { return f.action == A::mort || f.action == A::mortR; };
  if (deadByBlows(a) || deadByBlows(b)) return;  // the head stayed on the body
  if (!game.headKicked) {
    if (game.gnomeX < 260 && game.gnomeX > game.headX - 24) {
      game.headKicked = true;
      b.actionStart = game.frameCounter;
    }
  } else {
    KickHead();
  }
  if (IsBeheaded(a.action)) DrawHead(a);
  if (IsBeheaded(b.action)) DrawHead(b);
}

}  // namespace

Route WalkGnome() {
  if (!game.decapitation) return Route::Next();
  const int t = game.frameCounter - game.a.actionStart;
  if (t >= 102) {
    game.a.actionStart = game.frameCounter;
    return Route::Next();
  }
  if (t <= 23) game.gnomeFrame = 1;
  for (const GnomeStep& s : kGnomeSteps) {
    if (s.t == t) {
      game.gnomeFrame = s.frame;
      game.gnomeX += 7;
    }
  }
  return Route::Next();
}

Route DrawEffects() {
  DrawBlood(game.a);
  DrawBlood(game.b);
  if (DrawSnakes()) return Route::To(Step::FinishFrame);
  DrawSeveredHead();
  return Route::Next();
}

}  // namespace duel
