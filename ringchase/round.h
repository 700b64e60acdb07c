// A round: its set-up, the frame loop over the chase, and its end with the
// outcome, the score and the player's choice of what comes next.
#pragma once

#include "ringchase/records.h"

namespace ringchase {

// Frames that pass in SURVIVAL before one more chaser joins: 251.
inline constexpr int kSurvivalTickLimit = 250;

// Re-centres the player, clears the screen, draws the arena and places the chasers.
void StartRound(Player& player, const ScreenGeometry& geometry, ChaserArray& chasers, const GameSetup& setup,
                const RoundState& round);

// Runs one round: returns when Escape is held or the round has a result.
void PlayRound(Game& game);
// One frame of a round.
void PlayFrame(Game& game);
// SURVIVAL's clock: one more chaser every 251 frames, counted across rounds.
void SurvivalTick(RoundState& round);

// Shows the outcome, scores it, saves a new high score and waits for the
// player's choice; sets the round's result (and quit on Escape).
void EndRound(Player& player, Gallery& gallery, const ScreenGeometry& geometry, const GameSetup& setup,
              RoundState& round);
// The scoring of an outcome alone: a capture (inside the arena) clears the
// score and resets the chaser count, an escape banks the rings.
void ScoreOutcome(bool escaped, Player& player, const GameSetup& setup, RoundState& round);

}  // namespace ringchase
