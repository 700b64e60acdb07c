/*
 * Finds a stage by name, falling back to the throne stage.
 */
#include "duel/stages.h"

namespace duel {

const Stage& StageNamed(std::string_view name) {
  for (const Stage& s : kStages) {
    if (s.name == name) return s;
  }
  return kStages[2];
}

}  // namespace duel
