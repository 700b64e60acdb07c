// The four stages: their pictures, the colour of palette entry 8 and the
// twin stage a two-player game alternates with.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "duel/words.h"

namespace duel {

struct Stage {
  StageName name;
  std::string_view whole;      // the whole screen with the status area
  std::string_view back;       // the arena background, repainted every frame
  std::string_view treeLeft;
  std::string_view treeRight;
  int red, green, blue;        // palette entry 8
  StageName twin;
};

inline constexpr std::array<Stage, 4> kStages{{
    {StageName::plaine, "ZELBORNE/stage/plaine.gif", "ZELBORNE/stage/plaineFOND.gif", "ZELBORNE/stage/plaineARBREG.gif",
     "ZELBORNE/stage/plaineARBRED.gif", 255, 0, 255, StageName::foret},
    {StageName::foret, "ZELBORNE/stage/foret.gif", "ZELBORNE/stage/foretFOND.gif", "ZELBORNE/stage/foretARBREG.gif",
     "ZELBORNE/stage/foretARBRED.gif", 255, 255, 0, StageName::plaine},
    {StageName::trone, "ZELBORNE/stage/trone.gif", "ZELBORNE/stage/troneFOND.gif", "ZELBORNE/stage/troneARBREG.gif",
     "ZELBORNE/stage/troneARBRED.gif", 0, 255, 255, StageName::arene},
    {StageName::arene, "ZELBORNE/stage/arene.gif", "ZELBORNE/stage/areneFOND.gif", "ZELBORNE/stage/areneARBREG.gif",
     "ZELBORNE/stage/areneARBRED.gif", 255, 255, 0, StageName::trone},
}};

static_assert([] {
  for (std::size_t i = 0; i < kStages.size(); ++i) {
    if (kStages[i].name != static_cast<StageName>(i)) return false;
  }
  return true;
}(), "the stages in the order of their names");

inline const Stage& StageOf(StageName name) { return kStages[static_cast<std::size_t>(name)]; }

}  // namespace duel
