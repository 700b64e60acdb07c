// The sword duel's whole state: two fighter records and the game and round
// state shared by every step. Words (actions, pictures, directions, stages)
// are the typed words of words.h; yes/no flags are bools.
#pragma once

#include <array>
#include <cstdint>
#include "duel/words.h"
#include "platform/core/types.h"

namespace duel {

enum class Side { A, B };

struct Fighter {
  explicit Fighter(Side s) : side(s) {}
  Side side;

  int pos = 1;                // column of the left edge, 1..39
  Action action = Action::debout;
  std::int32_t actionStart = 1;
  bool busy = false;
  Picture frame = Picture::none;
  DrawMode drawMode = DrawMode::normal;
  Direction direction = Direction::neutre;
  bool attack = false;
  int stickX = 7, stickY = 7;
  int idleCount = 1;
  int walkStep = 0, backStep = 0;
  bool crouched = false;
  bool protegeHHeld = false, protegeDHeld = false;
  int health = 12;
  std::array<int, 5> zoneRow{0, 15, 16, 18, 20};  // by zone number 1..4
  std::array<int, 5> zoneCol{};
  int swordRow = 17, swordCol = 15;
  bool decapitable = true;
  bool bleed = false;
  bool walkOff = false;
  bool timeBonus = false;
  bool snake = true;          // snakeLeft for A, snakeRight for B
  std::int32_t score = 0;

  // Drawing (the picture keeps its value across frames and rounds).
  plat::ImageHandle sprite = -1;
  bool hasSprite = false;     // a picture has been chosen in this run
  int spriteCol = 0, spriteRow = 0, spriteX = 0, spriteY = 0;
};

struct Game {
  Fighter a{Side::A};
  Fighter b{Side::B};

  // Program-wide settings.
  bool fullscreenSetting = false;
  bool musicOn = false;
  bool themeStarted = false;
  plat::SoundHandle themeSound = 0;
  bool themeOpened = false;
  plat::ImageHandle currentPicture = -1;

  // Game state kept across rounds.
  GameMode gameMode = GameMode::solo;
  StageName stageName = StageName::trone;
  int opponentLevel = 0;
  bool sorcererFight = false;
  std::int32_t roundTimer = 0;

  // Round state.
  Orientation orientation = Orientation::normal;
  std::int32_t frameCounter = 1;
  bool entrance = true;
  int distance = 0;
  int aiAttackStep = 0;
  int aiHitCount1 = 0, aiHitCount2 = 0, aiHitCount3 = 0;
  bool sorcererEntrance = false;
  bool timeUp = false;
  bool decapitation = false;
  RoundResult roundResult = RoundResult::encours;
  std::int32_t lastTimerTick = 1;
  bool wipeRunning = false;
  bool wipeDone = false;
  bool bonusSoundPlayed = false;
  bool versionKey = false;

  // Effects.
  int headX = 4, headY = 111, headFrame = 1;
  bool headKicked = false;
  bool headPlaced = false;  // this frame's head place is a column still to turn into pixels
  int gnomeX = 23, gnomeFrame = 1;
  int bloodCol = 0, bloodRow = 0;
  int fireX = 0, fireY = 0;

  // The stage's layers and the pictures the effects share.
  plat::ImageHandle stageBack = -1, treeLeft = -1, treeRight = -1;
  plat::ImageHandle effectSprite = -1, snakeSprite = -1, headSprite = -1, shadowSprite = -1,
                    gnomeSprite = -1;
};

extern Game game;

// The fighter and its opponent.
inline Fighter& Other(const Fighter& f) { return f.side == Side::A ? game.b : game.a; }

inline bool IsBeheaded(Action action) { return action == Action::mortdecap || action == Action::mortdecapR; }

// Dead by blows or beheaded: the round's loser.
inline bool IsDead(Action action) {
  return action == Action::mort || action == Action::mortR || IsBeheaded(action);
}

}  // namespace duel
