/*
 * Works one shift. It checks and spends energy and clock time, adds a shift credit, and pays the
 * payTable row picked by the level held before the shift. It then draws the pay summary, and only
 * after that lets LevelForCredits recompute the level from the new credit total.
 */
#include "adventure/game/work.h"

#include "adventure/common/glyphs.h"
#include "adventure/common/panel.h"
#include "adventure/game/world.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

// "$" pounds, "|" shillings, "~" pence; the net is what the row pays.
const std::array<PayRow, 11> payTable = {{
    {0, "Gross Pay: $1,10|, 0~", "Tribute  : $0, 1|, 6~", "Net Pay  : $1, 8|, 6~", 1, 8, 6},
    {5, "Gross Pay: $1,15|, 0~", "Tribute  : $0, 1|, 9~", "Net Pay  : $1,13|, 3~", 1, 13, 3},
    {13, "Gross Pay: $2, 0|, 0~", "Tribute  : $0, 2|, 0~", "Net Pay  : $1,18|, 0~", 1, 18, 0},
    {20, "Gross Pay: $2, 5|, 0~", "Tribute  : $0, 2|, 3~", "Net Pay  : $2, 2|, 9~", 2, 2, 9},
    {30, "Gross Pay: $2,10|, 0~", "Tribute  : $0, 2|, 6~", "Net Pay  : $2, 7|, 6~", 2, 7, 6},
    {45, "Gross Pay: $3, 0|, 0~", "Tribute  : $0, 3|, 2~", "Net Pay  : $2, 8|,10~", 2, 8, 10},
    {60, "Gross Pay: $3,10|, 0~", "Tribute  : $0, 3|,11~", "Net Pay  : $3, 6|, 1~", 3, 6, 1},
    {80, "Gross Pay: $4, 0|, 0~", "Tribute  : $0, 5|, 0~", "Net Pay  : $3,15|, 0~", 3, 15, 0},
    {100, "Gross Pay: $4,10|, 0~", "Tribute  : $0, 6|, 0~", "Net Pay  : $4, 4|, 0~", 4, 4, 0},
    {125, "Gross Pay: $5, 0|, 0~", "Tribute  : $0, 7|, 0~", "Net Pay  : $4 13|, 0~", 4, 13, 0},
    {150, "Gross Pay: $6, 0|, 0~", "Tribute  : $0,10|, 0~", "Net Pay  : $5,10|, 0~", 5, 10, 0},
}};

std::int32_t LevelForCredits(std::int32_t credits, std::int32_t current) {
  if (credits < 0) return current;
  // Every row is scanned and the last one whose threshold the credits reach wins: with thresholds
  // 0, 5, 13 and 20, a total of 14 credits passes the first three but not 20, giving level 2.
  std::int32_t found = 0;
  for (std::size_t l = 0; l < payTable.size(); ++l)
    if (payTable[l].fromCredits <= credits) found = static_cast<std::int32_t>(l);
  return found;
}

bool WorkShift(World& world) {
  if (world.energy <= 9.0) return false;
  AddTo(world.shiftCredits, 1);
  AddTo(world.timeOfDay, 80);
  // 200 + 80 = 280 wraps to 40, while exactly 240 is left for AdvanceClock to reset to 0.
  if (world.timeOfDay > 240) world.timeOfDay -= 240;
  world.energy -= 6.0;
  // Pay uses the level from before this shift; a level outside 0..10 pays nothing and shows no pay
  // lines.
  const std::int32_t worked = world.level;
  const bool paid = worked >= 0 && worked <= 10;
  const PayRow* row = paid ? &payTable[static_cast<std::size_t>(worked)] : nullptr;
  if (row) {
    // Each unit goes to its own field with saturation, and nothing here carries shillings into
    // pounds or pence into shillings.
    AddTo(world.pounds, row->pounds);
    AddTo(world.shillings, row->shillings);
    AddTo(world.pence, row->pence);
  }

  DrawPanel(3, 3, 3, 25, 38, 8, 15, 0);
  DrawBigText(3, 3, "SUMMARY OF PAY");
  DrawBigText(4, 3, "------------------------");
  DrawBigText(5, 3, "Shift Credits to Date: " + v2::IntToString(world.shiftCredits));
  DrawBigText(6, 3, "Current Level: " + v2::IntToString(worked));
  if (row) {
    DrawBigText(7, 3, row->gross);
    DrawBigText(9, 3, row->tribute);
    DrawBigText(11, 3, row->net);
  }
  // The level is recomputed only after paying, so a rise earns the new row's rate from the next
  // shift on.
  world.level = LevelForCredits(world.shiftCredits, world.level);
  DrawBigText(13, 3, "New Level: " + v2::IntToString(world.level));
  v2::SleepUninterrupted(5000);
  return true;
}

}  // namespace adventure::game
