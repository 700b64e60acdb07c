// The players' keys and gamepads: the stick, the direction word and the
// attack flag of each fighter, the directions the round's phases force, and
// the choice of the next action.
#include <array>

#include "duel/animation.h"
#include "duel/fighter.h"
#include "duel/frame.h"
#include "platform/v1/input.h"

namespace duel {

using plat::v1::JoystickAxis;
using plat::v1::JoystickButton;
using plat::v1::KeyDown;

namespace {

struct Controls {
  int up, down, right, left, attack;  // KeyCodes
  int axisX, axisY, button;           // the fighter's gamepad
};

constexpr Controls kControlsA{97, 113, 106, 104, 32, 0, 1, 1};                   // a q j h, Space
constexpr Controls kControlsB{18432, 20480, 19712, 19200, 100303, 2, 3, 3};  // arrows, right Shift
constexpr int kVersionKey = 118;                                                 // v

// Each control counts once, from the key or the gamepad or both.
void ReadStick(Fighter& f, const Controls& c) {
  const int x = JoystickAxis(c.axisX), y = JoystickAxis(c.axisY);
  if (KeyDown(c.up) || y <= 64) f.stickY -= 1;
  if (KeyDown(c.down) || y > 190) f.stickY += 1;
  if (KeyDown(c.right) || x > 190) f.stickX += 1;
  if (KeyDown(c.left) || x <= 64) f.stickX -= 1;
  f.attack = KeyDown(c.attack) || JoystickButton(c.button);
}

using D = Direction;

// The stick's word. B's words and A's left and right are directions on the
// screen; A's diagonals keep their meaning towards A's opponent.
Direction DirectionWord(const Fighter& f) {
  static constexpr std::array<std::array<Direction, 3>, 3> kWords{{
      {D::hautG, D::gauche, D::basG},  // x 6; y 6, 7, 8
      {D::haut, D::neutre, D::bas},    // x 7
      {D::hautD, D::droite, D::basD},  // x 8
  }};
  int x = f.stickX;
  const int y = f.stickY;
  if (f.side == Side::A && Inverse() && y != 7) x = 14 - x;  // the diagonals swap sides
  return kWords[static_cast<size_t>(x - 6)][static_cast<size_t>(y - 6)];
}

enum Relative { kForward, kBack, kUp, kDown, kDownForward, kDownBack, kUpBack, kUpForward, kNone };

// The fighter's words for each relative direction, by case: A normal,
// A inverse, B normal, B inverse.
constexpr std::array<std::array<Direction, 4>, 8> kRelativeWords{{
    {D::droite, D::gauche, D::gauche, D::droite},
    {D::gauche, D::droite, D::droite, D::gauche},
    {D::haut, D::haut, D::haut, D::haut},
    {D::bas, D::bas, D::bas, D::bas},
    {D::basD, D::basD, D::basG, D::basD},
    {D::basG, D::basG, D::basD, D::basG},
    {D::hautG, D::hautG, D::hautD, D::hautG},
    {D::hautD, D::hautD, D::hautG, D::hautD},
}};

Relative RelativeDirection(const Fighter& f) {
  const size_t c = (f.side == Side::A ? 0 : 2) + (Inverse() ? 1 : 0);
  for (size_t r = 0; r < kRelativeWords.size(); ++r) {
    if (f.direction == kRelativeWords[r][c]) return static_cast<Relative>(r);
  }
  return kNone;
}

using A = Action;
using E = Ending;

// The choice table, one block per relative direction. "Start" starts a timed
// action now; "Set" changes the word and leaves the start and busy flag.
const Block kChooseForward{{
    S::Head({BodyLatch(false)}),
    S::When(Cond::WalkStepDue).Do({SetWalk()}).Then(E::End),
    S::Head({Set(A::avance), StartNow()}),
    S::When(Cond::AttackUnlessEntrance).Do({Start(A::devant)}),
}};
const Block kChooseBack{{
    S::Head({HeadLatch(false)}),
    S::When(Cond::BackStepDue).Do({SetBack()}).Then(E::End),
    S::Head({Set(A::recule), StartNow()}),
    S::When(Cond::AttackUnlessWalkOff).Do({Start(A::decapite)}),
}};
const Block kChooseUp{{S::Head({HeadLatch(false), BodyLatch(false), Start(A::saute)})}};
const Block kChooseDown{{
    S::When(Cond::Attack).Who(kB).Do({Start(A::genou)}).Then(E::End),
    S::When(Cond::Crouched).Do({Set(A::assis2)}).Then(E::End),
    S::Head({Start(A::assis)}),
}};
const Block kChooseDownForward{{S::Head({Start(A::rouladeAV)}), S::When(Cond::Attack).Do({Start(A::coupdepied)})}};
const Block kChooseDownBack{{S::Head({Start(A::rouladeAR)}), S::When(Cond::Attack).Do({Start(A::front)})}};
const Block kChooseUpBack{{
    S::When(Cond::HeadGuardHeld).Do({Set(A::protegeH)}).Then(E::End),
    S::Head({Start(A::protegeH1)}),
    S::When(Cond::Attack).Do({Start(A::araignee)}),
}};
const Block kChooseUpForward{{
    S::When(Cond::BodyGuardHeld).Do({Set(A::protegeD)}).Then(E::End),
    S::Head({Start(A::protegeD1)}),
    S::When(Cond::Attack).Do({Start(A::coupdetete)}),
}};

constexpr std::array<const Block*, 8> kChoices{&kChooseForward,     &kChooseBack,     &kChooseUp,
                                               &kChooseDown,        &kChooseDownForward, &kChooseDownBack,
                                               &kChooseUpBack,      &kChooseUpForward};

void Choose(Fighter& f, bool walksOnly) {
  f.idleCount = 1;
  const Relative r = RelativeDirection(f);
  if (r == kNone || (walksOnly && r != kForward && r != kBack)) return;
  // The computer's B never has its attack flag up, so its walks start no chop.
  RunBlock(*kChoices[r], f, Inverse());
}

// No direction held: the fighter stands, gets up from the crouch, or after
// more than 500 such frames starts the idle animation.
void NeutralHandling(Fighter& f) {
  f.walkStep = f.backStep = 0;
  f.protegeDHeld = f.protegeHHeld = false;
  f.idleCount += 1;
  f.crouched = false;
  if (f.action == Action::assis2 || f.action == Action::assis2R) {
    StartAction(f, Action::releve, true);
  } else if (f.idleCount > 500) {
    StartAction(f, Action::attente, true);
  } else {
    f.action = OrientedWord(Action::debout);
  }
}

// The walk-off's direction: a time-out with the sides swapped walks both
// fighters back to their own sides in the "inverse" orientation; every other
// walk-off turns the orientation back to "normal" and walks each fighter to
// its own edge (A left, B right).
void WalkOffDirection(Fighter& f) {
  const bool a = f.side == Side::A;
  if (game.timeUp && Inverse()) {
    f.direction = a ? D::droite : D::gauche;
  } else {
    game.orientation = Orientation::normal;
    f.direction = a ? D::gauche : D::droite;
  }
}

}  // namespace

Route ReadInputA() {
  Fighter& a = game.a;
  a.stickX = a.stickY = 7;
  a.direction = D::neutre;
  ReadStick(a, kControlsA);
  game.versionKey = KeyDown(kVersionKey);
  a.direction = DirectionWord(a);
  if (game.entrance) {
    a.direction = D::droite;
    return Route::Next();
  }
  if (a.walkOff) {
    WalkOffDirection(a);
    return Route::Next();
  }
  if (game.sorcererEntrance) {
    if (a.pos >= 5) {
      game.sorcererEntrance = false;
      return Route::To(Step::AnimateFighterA);
    }
    a.direction = D::droite;
    return Route::Next();
  }
  if (a.direction != D::neutre) return Route::Next();
  NeutralHandling(a);
  return Route::To(Step::AnimateFighterA);
}

Route ChooseActionA() {
  Choose(game.a, false);
  return Route::Next();
}

Route ReadInputB() {
  Fighter& b = game.b;
  b.stickX = b.stickY = 7;
  b.direction = D::neutre;
  const bool vs = game.gameMode != GameMode::solo;
  if (vs) {
    ReadStick(b, kControlsB);
    b.direction = DirectionWord(b);
  }
  if (game.entrance) {
    b.direction = D::gauche;
    return Route::To(Step::ChooseActionBDirection);
  }
  if (b.walkOff) {
    WalkOffDirection(b);
    return Route::To(Step::ChooseActionBDirection);
  }
  return vs ? Route::To(Step::ChooseActionB) : Route::Next();
}

Route ChooseActionB() {
  if (game.b.direction != D::neutre) return Route::Next();
  NeutralHandling(game.b);
  return Route::To(Step::AnimateFighterB);
}

Route ChooseActionBDirection() {
  Choose(game.b, game.gameMode == GameMode::solo);
  return Route::Next();
}

}  // namespace duel
