/*
 * Puts every per-round field of the game and of both fighters back to its start value. LoadStage
 * then switches to mode 7, draws the chosen stage under its own palette, loads its back and tree
 * layers, and names the palette after the stage.
 */
#include "duel/round_setup.h"

#include <string>

#include "duel/pictures.h"
#include "duel/stages.h"
#include "duel/state.h"
#include "platform/v1/graphics.h"

namespace duel {

using namespace plat::v1;

namespace {

// The same order for both fighters; the zone columns come from the position
// of the round before, so they are set before the position.
void ResetFighterBody(Fighter& f, int swordCol, int zoneColOffset) {
  f.swordRow = 17;
  f.swordCol = swordCol;
  // Index 0 is unused, and zones 1 to 4 get rows 15, 16, 18 and 20.
  f.zoneRow = {0, 15, 16, 18, 20};
  // pos still holds the last round's column here. If A ended at column 20, its four zone columns
  // become 24, while B's equal its old column.
  for (int z = 1; z <= 4; ++z) f.zoneCol[z] = f.pos + zoneColOffset;
}

void ResetFighterState(Fighter& f) {
  f.action = Action::debout;
  f.decapitable = true;
  // Each fighter starts every round standing, decapitable, with 12 health.
  f.health = 12;
}

}  // namespace

void ResetRound() {
  Fighter& a = game.a;
  Fighter& b = game.b;
  ResetFighterBody(a, 15, 4);
  ResetFighterBody(b, 27, 0);
  game.orientation = Orientation::normal;
  ResetFighterState(a);
  ResetFighterState(b);
  game.frameCounter = 1;
  a.actionStart = 1;  // B's start is kept until B's next timed state
  a.idleCount = b.idleCount = 1;
  game.entrance = true;
  // Both fighters start outside the 6–31 bounds KeepSpacing normally holds. Entrance is set true
  // just above, with the normal orientation, so the walk-in bounds 1–39 apply.
  a.pos = 1;
  b.pos = 36;
  a.drawMode = b.drawMode = DrawMode::normal;
  a.busy = b.busy = false;
  a.walkStep = a.backStep = b.walkStep = b.backStep = 0;
  a.bleed = b.bleed = false;
  a.snake = b.snake = true;
  game.lastTimerTick = 1;
  game.headY = 111;
  // The head starts three columns past A's new position, at column 4.
  game.headX = a.pos + 3;
  game.headPlaced = false;
  game.decapitation = false;
  game.gnomeX = 23;
  game.headFrame = game.gnomeFrame = 1;
  game.headKicked = false;
  a.walkOff = b.walkOff = false;
  a.protegeDHeld = b.protegeDHeld = a.protegeHHeld = b.protegeHHeld = false;
  game.timeUp = false;
  a.timeBonus = b.timeBonus = false;
  game.aiAttackStep = 0;
  game.aiHitCount1 = game.aiHitCount2 = game.aiHitCount3 = 0;
  game.roundResult = RoundResult::encours;
  game.sorcererEntrance = false;
  game.wipeRunning = game.wipeDone = false;
  a.attack = b.attack = false;
  game.bonusSoundPlayed = false;
}

void LoadStage() {
  const Stage& stage = StageOf(game.stageName);
  ScreenMode(7);
  ClearScreen();
  // The stage pictures are loaded in mode 256, so each keeps its own palette and is never reloaded
  // when the palette name changes.
  game.currentPicture = LoadPictureOnce(std::string(stage.whole), 256);
  // Copies the stage picture's palette to the screen before the picture is drawn.
  CopyPalette(game.currentPicture);
  PutImage(game.currentPicture, 0, 0, 319, 199);
  game.stageBack = LoadPictureOnce(std::string(stage.back), 256);
  game.treeLeft = LoadPictureOnce(std::string(stage.treeLeft), 256);
  game.treeRight = LoadPictureOnce(std::string(stage.treeRight), 256);
  // Colour 8 is then set to the stage's own red, green and blue values.
  SetPaletteColor(8, Rgb32(stage.red, stage.green, stage.blue));
  // After this rename, any mode-0 picture cached under "menu" is read again when it is next asked
  // for.
  SetScreenPalette(std::string(Text(stage.name)));
}

}  // namespace duel
