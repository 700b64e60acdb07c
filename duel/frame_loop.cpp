// The frame loop: the order of the steps and the round flow between rounds.
#include <array>
#include <cassert>

#include "duel/fighter.h"
#include "duel/frame.h"
#include "duel/pictures.h"
#include "duel/sounds.h"
#include "duel/stages.h"
#include "duel/state.h"
#include "platform/v1/graphics.h"
#include "platform/v1/input.h"
#include "platform/v1/timing.h"
#include "platform/v1/window.h"

namespace duel {

using namespace plat::v1;

namespace {

using StepFunction = Route (*)();

// RunStep indexes this table by the Step value, so its order must match the Step enum exactly; End
// has no entry.
constexpr std::array<StepFunction, static_cast<size_t>(Step::End)> kSteps{
    RunFrameHead,   CheckHitsOnA,   ReadInputA,       ChooseActionA,
    AnimateFighterA, CheckHitsOnB,  ReadInputB,       ComputerOpponent,
    ChooseActionB,  ChooseActionBDirection, AnimateFighterB, KeepSpacing,
    CheckDecapitation, WalkGnome,   DrawHud,          DrawScores,
    DrawFighterA,   DrawFighterB,   DrawEffects,      DrawGnomeAndOutcome,
    FinishFrame,
};

// After(FinishFrame) yields End, which stops RunFrame's loop.
Step After(Step s) { return static_cast<Step>(static_cast<int>(s) + 1); }

// The wipe has no clock of its own: RunRoundWipe times it from A's action start, so A's action
// timing is overwritten here.
void StartWipe() {
  game.wipeRunning = true;
  game.a.actionStart = game.frameCounter;
}

void NewCampaign() {
  game.opponentLevel = 0;
  game.a.score = game.b.score = 0;
}

// The time bonus of a two-player round's winner: one clock second per frame,
// 10 points for each but the last.
void CountTimeBonus(Fighter& winner, const Fighter& loser) {
  // Called each frame: +10 and one second off; when the clock reaches 0 the last 10 is taken back.
  // With 3 seconds left: +10, +10, +10-10, so 20 in all; later frames net 0.
  winner.score += 10;
  game.roundTimer -= 1;
  if (!game.musicOn && !game.bonusSoundPlayed) {
    PlayEffect(kPointsSound);
    game.bonusSoundPlayed = true;
  }
  if (game.roundTimer <= 0) {
    game.roundTimer = 0;
    winner.score -= 10;
    // The winner starts walking off only once the gnome has dragged the loser's body to column 37
    // or beyond.
    if (loser.pos >= 37) {
      winner.walkOff = true;
      winner.busy = false;
    }
  }
}

// A two-player round is settled: the wipe, then the twin stage with a fresh clock.
Route NextTwoPlayerRound() {
  // Called on every frame of the walk-off: the first call starts the wipe, frames during it skip
  // the input and hit steps, and the frame after it finishes sets up the next round.
  if (game.wipeRunning) return Route::To(Step::AnimateFighterA);
  if (game.wipeDone) {
    game.roundTimer = 60;
    game.stageName = StageOf(game.stageName).twin;
    return Route::NewRound();
  }
  StartWipe();
  return Route::To(Step::AnimateFighterA);
}

// A leaves the stage: the winner's walk-off, or both fighters' on a time-out.
Route WalkOffA() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  // A has reached the left edge and B's body lies at 37 or more: the round is over.
  if (!game.timeUp && a.pos < 2 && b.pos >= 37) {
    // The pause happens only on frames with no wipe running: the one that starts the wipe and the
    // one after it ends.
    if (!game.wipeRunning) Sleep(1);
    if (game.gameMode == GameMode::vs) return NextTwoPlayerRound();
    if (game.wipeRunning) return Route::To(Step::AnimateFighterA);
    // At level 7 the wipe is treated as done at once, so the level rises to 8 and the sorcerer
    // fight is set up, which sets it back to 7.
    if (game.opponentLevel == 7) game.wipeDone = true;
    if (game.wipeDone) game.opponentLevel += 1;
    if (game.opponentLevel > 7) {
      SetUpSorcererFight();
      return Route::To(Step::AnimateFighterA);
    }
    if (game.wipeDone) {
      // Campaign rounds alternate between the two stages.
      game.stageName = game.stageName == StageName::trone ? StageName::arene : StageName::trone;
      return Route::NewRound();
    }
    StartWipe();
    return Route::To(Step::AnimateFighterA);
  }
  // On a time-out both fighters walk off, each to its own edge: A leftward in the normal
  // orientation, rightward in the inverse one.
  const bool done = Inverse() ? (b.pos < 2 && a.pos >= 37) : (a.pos < 2 && b.pos >= 37);
  if (game.timeUp && done) {
    Sleep(1);
    game.roundTimer = 60;
    return Route::NewRound();
  }
  // Until then A walks on: its hit check is skipped, its input still read.
  return Route::To(Step::ReadInputA);
}

// B leaves the stage after A died.
Route WalkOffB() {
  // Both at 37 or more: A's body was dragged right and B has walked off after it.
  if (!game.timeUp && game.a.pos >= 37 && game.b.pos >= 37) {
    if (!game.wipeRunning) Sleep(1);
    if (game.gameMode == GameMode::vs) return NextTwoPlayerRound();
    // Losing on the throne stage restarts the campaign at once, with no wipe.
    if (game.stageName == StageName::trone) {
      NewCampaign();
      return Route::NewRound();
    }
    if (game.wipeRunning) return Route::To(Step::AnimateFighterA);
    if (game.wipeDone) {
      NewCampaign();
      game.stageName = StageName::trone;
      return Route::NewRound();
    }
    StartWipe();
    return Route::To(Step::AnimateFighterA);
  }
  // B walks on; every step of A and B's hit check are skipped.
  return Route::To(Step::ReadInputB);
}

constexpr const char* kFireBall = "ZELBORNE/sprites/feu1.gif";
constexpr const char* kFireBurst = "ZELBORNE/sprites/feu2.gif";

// The sorcerer's fire ball by its column; none drawn in the other columns.
const char* FirePicture(int column, int sorcererPos) {
  switch (column) {
    case 26: case 17: case 9: case 20: case 11: return kFireBall;
    case 23: return kFireBurst;
    // Column 14 shows the burst only while the sorcerer stands beyond column 29: at 33, 14 < 18.
    case 14: return 14 < sorcererPos - 15 ? kFireBurst : nullptr;
    default: return nullptr;
  }
}

}  // namespace

// The step must come before End, or the index runs past the table.
Route RunStep(Step step) { return kSteps[static_cast<size_t>(step)](); }

FrameEnd RunFrame() {
  Step step = Step::RunFrameHead;
  while (step != Step::End) {
    const Route r = RunStep(step);
    switch (r.kind) {
      case Route::Kind::Next: step = After(step); break;
      case Route::Kind::To:
        // Because steps only go forward, each frame runs at most one call per step and the loop
        // always ends.
        assert(r.to > step);  // a frame never goes back
        step = r.to;
        break;
      case Route::Kind::NewRound: return FrameEnd::NewRound;
      case Route::Kind::MainMenu: return FrameEnd::MainMenu;
    }
  }
  return FrameEnd::NextFrame;
}

Route RunFrameHead() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  // Counted first, so every age measured from an action start this frame sees the new frame.
  game.frameCounter += 1;
  // After the sorcerer fight is won, the frame goes on to the hit checks, where the fire touches
  // nobody.
  if (game.roundResult == RoundResult::gagne) return Route::To(Step::CheckHitsOnA);
  // A's victory pose skips its hit check and input.
  if (a.action == Action::victoire) return Route::To(Step::AnimateFighterA);
  if (game.sorcererFight) {
    // Only a fight still running is won: a player the fire killed at 21 or 22
    // and pushed on to 23 has lost.
    if (a.pos >= 23 && game.roundResult == RoundResult::encours) {
      a.action = Action::victoire;
      a.busy = true;
      a.actionStart = game.frameCounter;
      return Route::To(Step::AnimateFighterA);
    }
    return Route::To(Step::CheckHitsOnA);
  }
  // The winner's bonus is counted before the walk-off test below.
  if (a.timeBonus) CountTimeBonus(a, b);
  if (b.timeBonus) CountTimeBonus(b, a);
  // The entrance ends once A reaches column 13 or B column 22.
  if (game.entrance && (a.pos >= 13 || b.pos <= 22)) game.entrance = false;
  if (a.walkOff) return WalkOffA();
  if (b.walkOff) return WalkOffB();
  // While the gnome works, every fighter step before WalkGnome is skipped.
  if (game.decapitation) return Route::To(Step::WalkGnome);
  return Route::To(Step::CheckHitsOnA);
}

// Puts A at column 1 and B at 33 in the normal orientation, with B busy in its sorcerer action
// from this frame.
void SetUpSorcererFight() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  game.opponentLevel = 7;
  game.sorcererFight = true;
  game.orientation = Orientation::normal;
  b.action = Action::sorcier;
  a.action = Action::debout;
  a.pos = 1;
  b.pos = 33;
  game.entrance = false;
  a.walkOff = false;
  game.sorcererEntrance = true;
  b.busy = true;
  b.actionStart = game.frameCounter;
}

Route DrawGnomeAndOutcome() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  if (game.decapitation) {
    // The gnome reaching past 350 is held at 350 and settles the round: in vs the winner counts
    // its time bonus, otherwise it walks off once the body lies at 37 or more.
    if (game.gnomeX > 350) {
      game.gnomeX = 350;
      const bool vs = game.gameMode == GameMode::vs;
      if (IsDead(b.action)) {
        if (vs) {
          a.timeBonus = true;
        } else if (b.pos >= 37) {
          a.walkOff = true;
          a.busy = false;
        }
      }
      if (IsDead(a.action)) {
        if (vs) {
          b.timeBonus = true;
        } else if (a.pos >= 37) {
          b.walkOff = true;
          b.busy = false;
        }
      }
    }
    // The gnome alternates between two pictures by its frame number.
    game.gnomeSprite = LoadPictureOnce(game.gnomeFrame <= 2 ? "ZELBORNE/sprites/gnome1.gif"
                                                             : "ZELBORNE/sprites/gnome2.gif",
                                       256);
    PutImage(game.gnomeSprite, game.gnomeX, 144);
  }
  // The gnome drags a body it has walked past, one column a frame.
  using A = Action;
  // The offset past the sprite is 56 or 35 depending on the body's form, and the two sides use
  // them the other way round.
  if ((a.action == A::mortdecap || a.action == A::mort) && game.gnomeX > a.spriteX + 56) a.pos += 1;
  if ((a.action == A::mortdecapR || a.action == A::mortR) && game.gnomeX > a.spriteX + 35) a.pos += 1;
  if ((b.action == A::mortdecap || b.action == A::mort) && game.gnomeX > b.spriteX + 35) b.pos += 1;
  if ((b.action == A::mortdecapR || b.action == A::mortR) && game.gnomeX > b.spriteX + 56) b.pos += 1;
  return Route::Next();
}

Route FinishFrame() {
  const Fighter& a = game.a;
  const Fighter& b = game.b;
  // The trees are drawn after the fighters, so they cover anything near the stage edges.
  if (a.pos < 8 || b.pos < 8 || game.gnomeX < 48) PutImage(game.treeLeft, 0, 100);
  if (a.pos > 30 || b.pos > 30 || game.gnomeX > 256 || game.headX > 263) PutImage(game.treeRight, 264, 100);
  // The fire is drawn only while the fight runs and the ball is more than one column ahead of the
  // sorcerer.
  if (game.roundResult == RoundResult::encours && game.sorcererFight && b.swordCol < b.pos - 1) {
    // Columns and rows count 8-pixel cells from 1: column 26 gives x 200.
    game.fireX = (b.swordCol - 1) * 8;
    game.fireY = (b.swordRow - 1) * 8;
    if (const char* fire = FirePicture(b.swordCol, b.pos)) {
      game.effectSprite = LoadPictureOnce(fire, 0);
      PutImage(game.effectSprite, game.fireX, game.fireY);
    }
  }
  Display();
  LimitRate(100);
  // Escape during a running fight zeroes the scores and leaves for the menu; once the result is
  // known it restarts the campaign on the throne stage.
  if (InKey() != "\x1b") return Route::Next();
  if (game.roundResult == RoundResult::encours) {
    PlayEffect(kNothingSound);
    game.a.score = game.b.score = 0;
    return Route::MainMenu();
  }
  NewCampaign();
  game.sorcererFight = false;
  game.roundResult = RoundResult::encours;
  game.stageName = StageName::trone;
  return Route::NewRound();
}

}  // namespace duel
