// One frame of a fight: a fixed order of steps, each of which may send the
// frame on to a later step (never back), end the fight for the round set-up
// or leave it for the main menu.
#pragma once

#include <cstdint>

namespace duel {

enum class Step : std::uint8_t {
  RunFrameHead,
  CheckHitsOnA,
  ReadInputA,
  ChooseActionA,
  AnimateFighterA,
  CheckHitsOnB,
  ReadInputB,
  ComputerOpponent,
  ChooseActionB,           // the dispatch: a neutral stick stands B, any direction goes on
  ChooseActionBDirection,  // the direction entry
  AnimateFighterB,
  KeepSpacing,
  CheckDecapitation,
  WalkGnome,
  DrawHud,
  DrawScores,
  DrawFighterA,
  DrawFighterB,
  DrawEffects,
  DrawGnomeAndOutcome,
  FinishFrame,
  End,
};

struct Route {
  enum class Kind : std::uint8_t { Next, To, NewRound, MainMenu };
  Kind kind = Kind::Next;
  Step to = Step::End;

  static constexpr Route Next() { return {}; }
  static constexpr Route To(Step s) { return {Kind::To, s}; }
  static constexpr Route NewRound() { return {Kind::NewRound, Step::End}; }
  static constexpr Route MainMenu() { return {Kind::MainMenu, Step::End}; }
  friend constexpr bool operator==(const Route&, const Route&) = default;
};

enum class FrameEnd { NextFrame, NewRound, MainMenu };

// Runs one frame from the frame head to its end.
FrameEnd RunFrame();
// The step's code in the table of frame steps.
Route RunStep(Step step);

// The steps of the round flow.
Route RunFrameHead();
void SetUpSorcererFight();
Route DrawGnomeAndOutcome();
Route FinishFrame();

// The status area and the arena.
Route DrawHud();
Route DrawScores();

// The fighters' steps.
Route CheckHitsOnA();
Route ReadInputA();
Route ChooseActionA();
Route AnimateFighterA();
Route CheckHitsOnB();
Route ReadInputB();
Route ComputerOpponent();
Route ChooseActionB();
Route ChooseActionBDirection();
Route AnimateFighterB();
Route KeepSpacing();
Route CheckDecapitation();
Route WalkGnome();
Route DrawFighterA();
Route DrawFighterB();
Route DrawEffects();

}  // namespace duel
