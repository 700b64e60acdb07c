#include "adventure/game/move_script.h"

#include <string_view>

#include "adventure/game/world.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;

namespace {

constexpr int kFrozen = -1;
constexpr int kAnimTicks = 25;

// The motions: command, direction code, facing it sets (-1: left as it is).
struct Motion {
  const char* command;
  int dir;
  int facing;
};
constexpr Motion kMotions[] = {{"UU", 0, 0}, {"RR", 1, 1}, {"DD", 2, 2}, {"LL", 3, 3}, {"NW", 7, 0}, {"SW", 6, 2},
                               {"NE", 4, 0}, {"SE", 5, 2}, {"NR", 8, -1}, {"FR", 9, -1}, {"__", 10, -1}};
constexpr int kStepX[8] = {0, 1, 0, -1, 1, 1, -1, -1};
constexpr int kStepY[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

double NumberIn(const ByteString& line, int lastChars) { return v2::StringToNumber(v2::StringRight(line, lastChars)); }

// Count * 32 frames, rounded to the nearest integer.
std::int32_t StepsFor(const ByteString& line) {
  return plat::core::RoundToInt32(NumberIn(line, 2) * 32.0);
}

std::int32_t TargetOf(const ByteString& line) { return plat::core::RoundToInt32(NumberIn(line, 3)); }

// One pixel toward the hero (or away) on each axis, x first; the facing
// follows the last axis moved.
void TowardOrAway(const World& world, NpcState& npc, bool toward) {
  const std::int64_t hx = world.HeroMapX(), hy = world.HeroMapY();
  const int s = toward ? 1 : -1;
  if (hx > npc.x) {
    npc.facing = toward ? 1 : 3;
    AddTo(npc.x, s);
  }
  if (hx < npc.x) {
    npc.facing = toward ? 3 : 1;
    AddTo(npc.x, -s);
  }
  if (hy > npc.y) {
    npc.facing = toward ? 2 : 0;
    AddTo(npc.y, s);
  }
  if (hy < npc.y) {
    npc.facing = toward ? 0 : 2;
    AddTo(npc.y, -s);
  }
}

}  // namespace

std::optional<QuestStart> StepMoveScript(World& world, int k) {
  NpcState& npc = world.npcs[static_cast<std::size_t>(k)];
  auto line = [&]() -> const ByteString& { return npc.moveScript.Line(npc.moveLine); };
  auto command = [&] { return std::string_view(line()).substr(0, 2); };

  // Commands: each test reads the current line again, so a jump is seen by
  // the tests after it.
  for (const Motion& m : kMotions) {
    if (command() != m.command) continue;
    npc.moveDir = m.dir;
    if (m.facing >= 0) npc.facing = m.facing;
    if (npc.stepsLeft == 0) npc.stepsLeft = StepsFor(line());
  }
  if (command() == "GO") {
    npc.moveLine = Saturate(static_cast<std::int64_t>(TargetOf(line())) - 1);
    npc.stepsLeft = 0;
  }
  if (command() == "XX") {
    npc.moveLine = Saturate(static_cast<std::int64_t>(TargetOf(line())) - 1);
    npc.stepsLeft = kFrozen;
  }
  if (command() == "NP") {
    const int d = plat::core::RoundToInt32(v2::StringToNumber(v2::StringMid(line(), 4, 1)));
    return QuestStart{d, TargetOf(line())};
  }

  // Motion.
  if (npc.stepsLeft >= 1) {
    if (npc.moveDir >= 0 && npc.moveDir <= 7) {
      AddTo(npc.x, kStepX[npc.moveDir]);
      AddTo(npc.y, kStepY[npc.moveDir]);
    } else if (npc.moveDir == 8 || npc.moveDir == 9) {
      TowardOrAway(world, npc, npc.moveDir == 8);
    }
    if (npc.moveDir >= 0 && npc.moveDir <= 9) ++npc.animTick;
    --npc.stepsLeft;
    if (npc.animTick == kAnimTicks) {
      npc.animTick = 0;
      npc.animFrame = (npc.animFrame + 1) % 4;
    }
  }

  // Advance once the line is done; scripts repeat from the top. Past the
  // table's last line the walk starts again at line 0.
  if (npc.stepsLeft == 0) {
    ++npc.moveLine;
    if (npc.moveLine == npc.moveScript.count || npc.moveLine >= kMaxScriptLines) npc.moveLine = 0;
  }
  return std::nullopt;
}

std::optional<QuestStart> StepMoveScripts(World& world) {
  for (int k = 0; k < kNpcCount; ++k) {
    if (IsBlankName(world.npcs[static_cast<std::size_t>(k)].name)) continue;
    if (auto start = StepMoveScript(world, k)) return start;
  }
  return std::nullopt;
}

}  // namespace adventure::game
