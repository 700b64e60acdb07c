// The theme and the sound effects. Effects share one channel (a new one cuts
// off the one before) and are silent while the theme plays everywhere
// (`musicOn`).
#pragma once

#include <string>

namespace duel {

inline constexpr const char* kThemeFile = "ZELBORNE/sound/theme.ogg";
inline constexpr const char* kPointsSound = "ZELBORNE/sound/points.ogg";
inline constexpr const char* kNothingSound = "ZELBORNE/sound/nothing.ogg";

// The theme in a loop from its start (opened the first time it is needed).
void LoopTheme();
void StopTheme();
// An effect, unless the music option has switched the theme on.
void PlayEffect(const std::string& file);

}  // namespace duel
