/*
 * Opens the theme only once, on its first use, and keeps the handle in the game state. Effects
 * play only while the music option is off.
 */
#include "duel/sounds.h"

#include "duel/state.h"
#include "platform/v1/sound.h"

namespace duel {

namespace {

plat::SoundHandle Theme() {
  if (!game.themeOpened) {
    game.themeSound = plat::v1::SoundOpen(kThemeFile, 1);
    game.themeOpened = true;
  }
  return game.themeSound;
}

}  // namespace

// Both starting and stopping open the theme if needed, so a StopTheme with no earlier LoopTheme
// still opens it.
void LoopTheme() { plat::v1::SoundLoop(Theme()); }

void StopTheme() { plat::v1::SoundStop(Theme()); }

void PlayEffect(const std::string& file) {
  if (!game.musicOn) plat::v1::SoundPlayFile(file);
}

}  // namespace duel
