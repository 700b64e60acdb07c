// The touch tests: the opponent's sword point against a fighter's four body
// zones, what a touch means (a clash on a guard, a fall, a hit) and the
// points it is worth; the sorcerer's fire; and the flight of a severed head.
#include <array>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel/sounds.h"
#include "duel/state.h"

namespace duel {

namespace {

using A = Action;

// One row of the outcome table: in the touched zone, the first row whose test
// holds gives the touched fighter's word and the toucher's points.
struct Outcome {
  int zone;
  enum Test { Otherwise, TouchedIs, ToucherIs } test;
  Action word;     // of the test
  Action outcome;  // the touched fighter's new word
  int points;
  int counter;  // the computer's counter of B's blows it adds to (0: none)
};

constexpr std::array<Outcome, 11> kOutcomes{{
    {1, Outcome::TouchedIs, A::protegeH, A::clingH, 0, 0},
    {1, Outcome::Otherwise, {}, A::tombe, 0, 1},
    {2, Outcome::ToucherIs, A::coupdetete, A::tombe, 0, 0},
    {2, Outcome::Otherwise, {}, A::touche, 250, 2},
    {3, Outcome::ToucherIs, A::araignee, A::tombe, 0, 0},
    {3, Outcome::TouchedIs, A::protegeD, A::clingD, 0, 0},
    {3, Outcome::Otherwise, {}, A::touche, 250, 0},
    {4, Outcome::ToucherIs, A::rouladeAV, A::tombe, 0, 0},
    {4, Outcome::TouchedIs, A::protegeD, A::clingD, 0, 0},
    {4, Outcome::ToucherIs, A::coupdepied, A::tombe, 0, 3},
    {4, Outcome::Otherwise, {}, A::touche, 100, 3},
}};

// The first of the touched fighter's zones the toucher's point reaches: on
// the zone's row, on or beyond its column as seen from the toucher; 0: none.
// Fighters standing the other way round from the orientation touch nothing.
int TouchedZone(const Fighter& touched, const Fighter& toucher) {
  const bool inOrder = Inverse() ? game.a.pos > game.b.pos : game.b.pos > game.a.pos;
  if (!inOrder) return 0;
  for (int z = 1; z <= 4; ++z) {
    const size_t i = static_cast<size_t>(z);
    if (toucher.swordRow != touched.zoneRow[i]) continue;
    const bool reached =
        FacesRight(toucher) ? toucher.swordCol >= touched.zoneCol[i] : toucher.swordCol <= touched.zoneCol[i];
    if (reached) return z;
  }
  return 0;
}

// The touch, if any: the touched fighter's word and the toucher's points.
// True when a zone was touched.
bool Touch(Fighter& touched, Fighter& toucher) {
  const int zone = TouchedZone(touched, toucher);
  if (zone == 0) return false;
  for (const Outcome& o : kOutcomes) {
    if (o.zone != zone) continue;
    if (o.test == Outcome::TouchedIs && touched.action != OrientedWord(o.word)) continue;
    if (o.test == Outcome::ToucherIs && toucher.action != OrientedWord(o.word)) continue;
    touched.action = OrientedWord(o.outcome);  // the clashes, told in one form, serve both orientations
    toucher.score += o.points;
    if (touched.side == Side::B) {
      if (o.counter == 1) game.aiHitCount1 += 1;
      if (o.counter == 2) game.aiHitCount2 += 1;
      if (o.counter == 3) game.aiHitCount3 += 1;
    }
    return true;
  }
  return false;
}

// The fire ball touches A's neck or legs when it lies on the zone's row
// within two columns before it.
bool FireTouchesA() {
  const Fighter& a = game.a;
  const Fighter& b = game.b;
  if (a.pos <= 6) return false;
  for (size_t z : {size_t{2}, size_t{4}}) {
    if (b.swordRow == a.zoneRow[z] && b.swordCol >= a.zoneCol[z] - 2 && b.swordCol <= a.zoneCol[z]) return true;
  }
  return false;
}

// Nothing touched the fighter: a busy one goes on with its action, a free one
// reads its input (and no longer bleeds).
Route Untouched(Fighter& f, Step animation) {
  if (f.busy) return Route::To(animation);
  f.bleed = false;
  return Route::Next();
}

// The severed head's flight by its clock: its row, its column's offset from
// the beheaded fighter for each direction, its picture.
struct FlightRow {
  int from, to;
  int headY, right, leftA, leftB, frame;
  bool bounce;
};

constexpr FlightRow kFlight[] = {
    {0, 8, 111, 2, 2, -2, 1, false},
    {9, 16, 111, 3, 1, -3, 2, false},
    {17, 24, 111, 4, 0, -4, 3, false},
    {25, 32, 118, 5, -1, -5, 4, false},
    {33, 40, 125, 6, -2, -6, 5, false},
    {41, 48, 125, 7, -3, -7, 6, false},
    {49, 56, 139, 8, -4, -8, 1, false},
    {57, 57, 159, 9, -5, -9, 2, true},
    {65, 72, 159, 10, -6, -10, 3, false},
    {73, 80, 159, 11, -7, -11, 4, false},
    {81, 88, 159, 12, -8, -12, 5, false},
    {89, 89, 157, 13, -9, -13, 6, true},
    {97, 104, 159, 14, -10, -14, 1, false},
    {105, 112, 157, 15, -11, -15, 2, false},
    {113, 250, 164, 16, -12, -16, 3, false},
};

constexpr int kFlightEnds = 251;
constexpr const char* kBounceSound = "ZELBORNE/sound/tombe.ogg";

}  // namespace

Route CheckHitsOnA() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  if (game.sorcererFight) {
    // Only a fight still running can be lost: once won, the fire touches nobody.
    if (game.roundResult != RoundResult::encours || !FireTouchesA()) return Untouched(a, Step::AnimateFighterA);
    game.decapitation = false;
    a.action = A::mortSORCIER;
    a.busy = true;
    a.actionStart = game.frameCounter;
    a.bleed = false;
    b.action = A::sorcierFINI;
    b.busy = true;
    b.actionStart = game.frameCounter;
    b.bleed = false;
    game.roundResult = RoundResult::perdu;
    return Route::To(Step::AnimateFighterA);
  }
  if (Touch(a, b)) return Route::To(Step::AnimateFighterA);
  return Untouched(a, Step::AnimateFighterA);
}

Route CheckHitsOnB() {
  Fighter& b = game.b;
  if (game.sorcererFight) {
    b.bleed = false;
    return Route::To(Step::AnimateFighterB);
  }
  if (Touch(b, game.a)) return Route::To(Step::AnimateFighterB);
  return Untouched(b, Step::AnimateFighterB);
}

Route CheckDecapitation() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  if (a.walkOff || b.walkOff) return Route::To(Step::DrawHud);
  if (!IsBeheaded(a.action) && !IsBeheaded(b.action)) return Route::Next();
  const Fighter& head = IsBeheaded(a.action) ? a : b;
  const bool left = b.pos > 20 && a.pos > 19;
  const int e = game.frameCounter - a.actionStart;
  if (e >= kFlightEnds) {
    game.decapitation = true;
    a.actionStart = game.frameCounter;  // the gnome's clock
    game.gnomeX = 3;
    return Route::To(Step::DrawHud);
  }
  for (const FlightRow& r : kFlight) {
    if (e < r.from || e > r.to) continue;
    game.headY = r.headY;
    game.headX = head.pos + (!left ? r.right : head.side == Side::A ? r.leftA : r.leftB);
    game.headPlaced = true;
    game.headFrame = r.frame;
    if (r.bounce) PlayEffect(kBounceSound);
    break;
  }
  return Route::To(Step::DrawHud);
}

}  // namespace duel
