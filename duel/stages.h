// The four stages: their pictures, the colour of palette entry 8 and the
// twin stage a two-player game alternates with.
#pragma once

#include <array>
#include <string_view>

namespace duel {

struct Stage {
  std::string_view name;
  std::string_view whole;      // the whole screen with the status area
  std::string_view back;       // the arena background, repainted every frame
  std::string_view treeLeft;
  std::string_view treeRight;
  int red, green, blue;        // palette entry 8
  std::string_view twin;
};

inline constexpr std::array<Stage, 4> kStages{{
    {"plaine", "ZELBORNE/stage/plaine.gif", "ZELBORNE/stage/plaineFOND.gif", "ZELBORNE/stage/plaineARBREG.gif",
     "ZELBORNE/stage/plaineARBRED.gif", 255, 0, 255, "foret"},
    {"foret", "ZELBORNE/stage/foret.gif", "ZELBORNE/stage/foretFOND.gif", "ZELBORNE/stage/foretARBREG.gif",
     "ZELBORNE/stage/foretARBRED.gif", 255, 255, 0, "plaine"},
    {"trone", "ZELBORNE/stage/trone.gif", "ZELBORNE/stage/troneFOND.gif", "ZELBORNE/stage/troneARBREG.gif",
     "ZELBORNE/stage/troneARBRED.gif", 0, 255, 255, "arene"},
    {"arene", "ZELBORNE/stage/arene.gif", "ZELBORNE/stage/areneFOND.gif", "ZELBORNE/stage/areneARBREG.gif",
     "ZELBORNE/stage/areneARBRED.gif", 255, 255, 0, "trone"},
}};

// The stage of that name; "trone" for a name no stage has.
const Stage& StageNamed(std::string_view name);

}  // namespace duel
