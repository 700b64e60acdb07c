/*
 * Interprets quest scripts, where each line is matched by its leading word against a command table
 * and handed to a function that reads fixed-column fields and answers go on, jump to a line, or
 * stop. RunQuestScript steps through one character's lines until a STOP, an end line or the
 * script's count, with the world frozen meanwhile. CHOICE, CHOOSE, COLLECT and IFCHOICE share the
 * menu globals, so a CHOOSE or COLLECT sets the cursor that a later IFCHOICE tests. The purse
 * helpers keep money as pounds, shillings and pence by working through a total in pence.
 */
#include "adventure/game/quest.h"

#include <cmath>
#include <string_view>

#include "adventure/common/glyphs.h"
#include "adventure/common/menu.h"
#include "adventure/common/panel.h"
#include "adventure/common/pix_tile.h"
#include "adventure/game/items.h"
#include "adventure/game/startup.h"
#include "adventure/game/work.h"
#include "platform/v2.h"

namespace adventure::game {

namespace v2 = plat::v2;
using plat::core::LineKind;

namespace {

constexpr int kStopCooldown = 100;
// Reaching a line number at or beyond this ends a run, so a script's reachable lines are 0..999.
constexpr int kEndLine = 1000;
constexpr plat::ScanCode kKeyEscape = 1, kKeyEnter = 28, kKeyUp = 72, kKeyDown = 80;

// What a line asks of the run loop.
struct Outcome {
  enum Kind { kGoOn, kBranch, kStop } kind = kGoOn;
  // Only read for kBranch, where it is the line to run next.
  std::int64_t target = 0;
};
const Outcome kGoOn{};
Outcome Branch(std::int64_t target) { return {Outcome::kBranch, target}; }

// Fields by 1-based column and length; a field past the end is empty, hence 0.
double Number(const ByteString& line, int column, int length) {
  // Columns are 1-based: in "BOX 3", Number(line, 5, 1) reads the '3'.
  return v2::StringToNumber(v2::StringMid(line, column, length));
}
std::int32_t Int(const ByteString& line, int column, int length) {
  return plat::core::RoundToInt32(Number(line, column, length));
}
// Takes the last length characters, so a field can close the line whatever the line's length;
// IfLook reads its jump target this way.
std::int32_t IntRight(const ByteString& line, int length) {
  return plat::core::RoundToInt32(v2::StringToNumber(v2::StringRight(line, length)));
}
char CharAt(const ByteString& line, int column) {
  // Columns outside the line, including 0, give '\0', which every operator switch below handles as
  // its default case.
  return column >= 1 && column <= static_cast<int>(line.size()) ? line[static_cast<std::size_t>(column - 1)] : '\0';
}
ByteString TextFrom(const ByteString& line, int column) { return v2::StringMid(line, column); }

void DiscardKeys() {
  // Empties the key buffer so presses made before a prompt do not answer it.
  while (!v2::InKey().empty()) {
  }
}

ByteString WaitForKey() {
  for (;;) {
    ByteString key = v2::InKey();
    if (!key.empty()) return key;
    v2::Sleep();
  }
}

// Types a text glyph by glyph at (row, col), pausing `delay` ms after each.
void TypeText(int row, int col, const ByteString& text, std::int32_t delay) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A delay of 0 or less draws the whole text without pausing between glyphs.
    DrawBigText(row, col + static_cast<int>(i), text.substr(i, 1));
    if (delay > 0) v2::Sleep(delay);
  }
}

Outcome Box(World& world, const ByteString& line) {
  // A one-digit field at column 5, then seven three-digit fields at columns 7, 11, ..., 31, passed
  // to DrawPanel in line order.
  DrawPanel(Int(line, 5, 1), Int(line, 7, 3), Int(line, 11, 3), Int(line, 15, 3), Int(line, 19, 3), Int(line, 23, 3),
            Int(line, 27, 3), Int(line, 31, 3));
  // The sixth field is kept so that SAY draws its glyphs on the same fill colour.
  world.boxFillColor = Int(line, 23, 3);
  return kGoOn;
}

Outcome BusFlagWipe(World& world, const ByteString& line) {
  // The flag is stored first, then 15 filled strips of 32 pixel rows each, 50 ms apart, cover rows
  // 0..479 from the top down.
  world.busFlag = Int(line, 9, 1);
  for (int i = 0; i < 15; ++i) {
    v2::DrawLine(0, 32 * i, 639, 32 * i + 31, 16, LineKind::FilledBox);
    v2::Sleep(50);
  }
  return kGoOn;
}

Outcome Cash(World& world, const ByteString& line, bool add) {
  // Pounds at columns 7..9, shillings at 11..12, pence at 14..15; with 1, 5 and 6 a payment takes
  // 240 + 60 + 6 = 306 pence.
  const std::int64_t l = Int(line, 7, 3), s = Int(line, 11, 2), d = Int(line, 14, 2);
  if (add) {
    AddMoney(world, l, s, d);
    return kGoOn;
  }
  // A short purse is left with its value and the script jumps to the line in columns 17..19.
  return PayMoney(world, l, s, d) ? kGoOn : Branch(Int(line, 17, 3));
}

Outcome CCheck(World& world, const ByteString& line) {
  // Prints the purse's three amounts at the row in columns 8..9 and the column in 11..12.
  DrawBigText(Int(line, 8, 2), Int(line, 11, 2),
              "$" + v2::IntToString(world.pounds) + "," + v2::IntToString(world.shillings) + "s," +
                  v2::IntToString(world.pence) + "b");
  return kGoOn;
}

Outcome Choice(World&, const ByteString& line) {
  // Slot at column 8, row at 10..11, column at 13..14, typing delay at 20..22 and the text from
  // column 24 to the end.
  const std::int32_t slot = Int(line, 8, 1);
  const int row = Int(line, 10, 2), col = Int(line, 13, 2);
  const ByteString text = TextFrom(line, 24);
  // A slot outside the menu arrays is still typed on screen, but nothing is stored for CHOOSE to
  // highlight.
  if (slot >= 0 && slot < kMenuEntries) {
    menuText[static_cast<std::size_t>(slot)] = text;
    menuRow[static_cast<std::size_t>(slot)] = row;
    menuCol[static_cast<std::size_t>(slot)] = col;
  }
  TypeText(row, col, text, Int(line, 20, 3));
  return kGoOn;
}

Outcome Choose(World&, const ByteString& line) {
  // The cursor starts on slot 1, and the wrapping below keeps it within 1..count, so slot 0 is
  // never offered.
  menuCursor = 1;
  DiscardKeys();
  for (;;) {
    // A count below 1 offers slot 1 alone, so the cursor stays in the menu.
    const std::int32_t count = std::max(1, Int(line, 12, 1));
    // The clamp keeps the array index inside the menu even when the count runs past its entries.
    const std::size_t c = static_cast<std::size_t>(std::clamp(menuCursor, 0, kMenuEntries - 1));
    DrawBigTextHighlight(menuRow[c], menuCol[c], menuText[c]);
    const ByteString key = WaitForKey();
    // The current entry is redrawn plain before moving; one key steps back, wrapping from 1 to
    // count, and the other steps on, wrapping from count to 1.
    if (key == "\xFFH" || key == "\xFFP") {
      DrawBigText(menuRow[c], menuCol[c], menuText[c]);
      if (key == "\xFFH") menuCursor = menuCursor <= 1 ? count : menuCursor - 1;
      else menuCursor = menuCursor >= count ? 1 : menuCursor + 1;
    } else if (key == "q") {
      // Typing q inside a menu ends the whole program.
      v2::EndProgram(0);
    } else if (key == " ") {
      // Space confirms, leaving the choice in menuCursor; any other key is ignored and the loop
      // waits again.
      return kGoOn;
    }
  }
}

Outcome Collect(World& world, const ByteString& line) {
  const std::int32_t id = Int(line, 9, 2);
  // An id that is not an item does nothing and shows no panel.
  if (!IsItem(id)) return kGoOn;
  v2::ScreenSet(1, 1);
  // Here menuCursor is a 0-based inventory slot, unlike CHOOSE's 1-based entries.
  menuCursor = 0;
  DrawPanel(3, 15, 25, 30, 40, 1, 15, 0);
  do {
    DrawBigText(15, 25, "Place " + ItemName(world, id));
    DrawBigText(16, 25, "And press ENTER");
    // Each pass redraws every listed slot plain, then the cursor's slot highlighted over it.
    for (int s = 0; s < kListedSlots; ++s) DrawSlotLine(world, s, 17 + s, false);
    DrawSlotLine(world, menuCursor, 17 + menuCursor, true);
    v2::Sleep();
    // The keys are polled as held states once per pass, and the cursor wraps at both ends of the
    // listed slots.
    if (v2::KeyDown(kKeyUp) && --menuCursor < 0) menuCursor = kListedSlots - 1;
    if (v2::KeyDown(kKeyDown) && ++menuCursor > kListedSlots - 1) menuCursor = 0;
  } while (!v2::KeyDown(kKeyEnter));
  const std::size_t s = static_cast<std::size_t>(menuCursor);
  // A slot holding a different item refuses it, so nothing is added and the script jumps to the
  // line in columns 12..14.
  if (world.inventoryItems[s] != -1 && world.inventoryItems[s] != id) return Branch(Int(line, 12, 3));
  // An empty slot (-1) or one holding the same item takes it, and the item's collect amount is
  // added to the slot's count.
  world.inventoryItems[s] = id;
  AddTo(world.inventoryCounts[s], collectAmounts[static_cast<std::size_t>(id)]);
  v2::ScreenSet(1, 0);
  return kGoOn;
}

Outcome Energy(World& world, const ByteString& line) {
  const double value = Number(line, 9, 2);
  switch (CharAt(line, 8)) {
    // The + and - operators keep energy within 0..18, so 17 + 5 gives 18; = stores the field's
    // value as it stands.
    case '+': world.energy = std::min(world.energy + value, 18.0); break;
    case '-': world.energy = std::max(world.energy - value, 0.0); break;
    case '=': world.energy = value; break;
    default: break;
  }
  return kGoOn;
}

Outcome IfDate(World& world, const ByteString& line) {
  // Two two-digit fields at columns 10 and 12 and a four-digit year at 14..17 must all equal the
  // world's date.
  const bool same =
      world.dateA == Number(line, 10, 2) && world.dateB == Number(line, 12, 2) && world.dateYear == Number(line, 14, 4);
  const double mode = Number(line, 8, 1);
  // Mode 1 jumps on a match, mode 0 on a mismatch, and any other mode never jumps.
  if ((mode == 1 && same) || (mode == 0 && !same)) return Branch(Int(line, 19, 3));
  return kGoOn;
}

// Mode 1: p <= v <= q; mode 0: q <= v <= p; other modes never.
bool Between(double mode, double v, double p, double q) {
  if (mode == 1) return p <= v && v <= q;
  if (mode == 0) return q <= v && v <= p;
  return false;
}

Outcome IfGameTime(World& world, const ByteString& line) {
  // Mode at column 12 and bounds at 14..16 and 18..20, tested against the game clock, not the wall
  // clock.
  const bool between = Between(Number(line, 12, 1), world.timeOfDay, Number(line, 14, 3), Number(line, 18, 3));
  return between ? Branch(Int(line, 22, 3)) : kGoOn;
}

Outcome IfTime(World&, const ByteString& line) {
  const ByteString now = v2::TimeString();
  // Hours at columns 1..2 and minutes at 4..5 of the wall-clock string become minutes since
  // midnight, so 13:45 gives 825.
  const double minutes = Number(now, 1, 2) * 60 + Number(now, 4, 2);
  // The line's bounds are four-digit hour-minute fields, so 0930 gives 570.
  const double p = Number(line, 10, 2) * 60 + Number(line, 12, 2), q = Number(line, 15, 2) * 60 + Number(line, 17, 2);
  // Unlike most jumps here, this target has only two digits, at columns 20..21.
  return Between(Number(line, 8, 1), minutes, p, q) ? Branch(Int(line, 20, 2)) : kGoOn;
}

Outcome IfLook(World& world, const ByteString& line) {
  // The facing digit sits at column 8; the target is the line's last three characters.
  return world.heroFacing == Number(line, 8, 1) ? Branch(IntRight(line, 3)) : kGoOn;
}

Outcome IfRand(World& world, const ByteString& line) {
  // Tests the value drawn by the last SETRAND: = exact, > inclusive from a to b, < strictly
  // between b and a, X anything but a.
  const double r = world.randomValue, a = Number(line, 9, 2), b = Number(line, 12, 2);
  bool taken = false;
  switch (CharAt(line, 8)) {
    case '=': taken = r == a; break;
    case '>': taken = a <= r && r <= b; break;
    case '<': taken = b < r && r < a; break;
    case 'X': taken = r != a; break;
    default: return kGoOn;
  }
  return taken ? Branch(Int(line, 15, 3)) : kGoOn;
}

Outcome IfVar(World& world, const ByteString& line) {
  const std::int32_t index = Int(line, 7, 2);
  // An out-of-range variable index is neither read nor jumped on.
  if (index < 0 || index >= kScriptVars) return kGoOn;
  const std::int64_t v = world.scriptVars[static_cast<std::size_t>(index)];
  const double value = Number(line, 10, 5);
  bool holds;
  // Operator at column 6: blank or = equal, X unequal, < and > strict, ) at least, ( at most, all
  // against the five-digit field at 10..14.
  switch (CharAt(line, 6)) {
    case ' ':
    case '=': holds = v == value; break;
    case 'X': holds = v != value; break;
    case '<': holds = v < value; break;
    case '>': holds = v > value; break;
    case ')': holds = v >= value; break;
    case '(': holds = v <= value; break;
    default: return kGoOn;
  }
  // Unlike the other IF commands this one always jumps: to columns 16..18 when the test holds, to
  // 20..22 when it fails.
  return Branch(holds ? Int(line, 16, 3) : Int(line, 20, 3));
}

Outcome IfWeek(World&, const ByteString& line) {
  const int day = v2::WeekdayOf(v2::DateNow());
  // Columns 7 + day hold a '1' for each weekday on which to jump, so the day number picks the
  // column to read.
  return CharAt(line, 7 + day) == '1' ? Branch(Int(line, 16, 3)) : kGoOn;
}

Outcome NpcCode(World& world, const ByteString& line) {
  const std::int32_t k = Int(line, 9, 2);
  if (k < 0 || k >= kNpcCount) return kGoOn;
  // Cell fields at columns 12..13 and 15..16 become pixels at 32 per cell, so cell 5 is x 160.
  world.npcs[static_cast<std::size_t>(k)].x = Saturate(Int(line, 12, 2) * 32LL);
  world.npcs[static_cast<std::size_t>(k)].y = Saturate(Int(line, 15, 2) * 32LL);
  return kGoOn;
}

Outcome NpcName(World& world, const ByteString& line) {
  const std::int32_t k = Int(line, 9, 2);
  if (k >= 0 && k < kNpcCount) world.npcs[static_cast<std::size_t>(k)].name = TextFrom(line, 12);
  return kGoOn;
}

Outcome Pause(World&, const ByteString& line) {
  // Pending keys are dropped first; 0 calls Sleep with no length, a positive value sleeps that
  // many ms and a negative one not at all.
  DiscardKeys();
  const std::int32_t ms = Int(line, 7, 4);
  if (ms == 0) {
    v2::Sleep();
  } else if (ms > 0) {
    v2::Sleep(ms);
  }
  return kGoOn;
}

Outcome Say(World& world, const ByteString& line) {
  const std::int32_t colour = Int(line, 11, 3);
  const ByteString text = TextFrom(line, 19);
  // Row at columns 5..6, column at 8..9, colour at 11..13, delay at 15..17 and text from column
  // 19.
  const int row = Int(line, 5, 2), col = Int(line, 8, 2);
  const std::int32_t delay = Int(line, 15, 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each glyph is drawn in the line's colour on the fill colour of the last BOX.
    v2::SetColor(static_cast<plat::ColorValue>(colour), static_cast<plat::ColorValue>(world.boxFillColor));
    DrawBigText(row, col + static_cast<int>(i), text.substr(i, 1));
    if (delay > 0) v2::Sleep(delay);
  }
  return kGoOn;
}

Outcome SetRand(World& world, const ByteString& line) {
  world.randomLow = Int(line, 9, 2);
  world.randomHigh = Int(line, 12, 2);
  // Draws floor(Rnd * (high - low)) + low, so if Rnd lies in [0, 1), low 1 and high 7 give 1..6.
  const double drawn = std::floor(v2::Rnd() * (world.randomHigh - world.randomLow));
  world.randomValue = Saturate(static_cast<std::int64_t>(drawn) + world.randomLow);
  return kGoOn;
}

Outcome SpCode(World& world, const ByteString& line) {
  // Column and row at 8..9 and 11..12, the new cell value at 14..16.
  world.mapCells.Set(Int(line, 8, 2), Int(line, 11, 2), Int(line, 14, 3));
  return kGoOn;
}

Outcome Sprite(World&, const ByteString& line) {
  // Column 8 holds the stem length, so the fields after the stem shift with it: for length 5 the
  // stem is at 10..14, x at 16..18 and y at 20..22.
  const std::int32_t length = Int(line, 8, 1);
  const ByteString stem = v2::StringMid(line, 10, length);
  DrawTile(stem + ".pix", Int(line, length + 11, 3), Int(line, length + 15, 3), 32);
  return kGoOn;
}

Outcome Time(World& world, const ByteString& line) {
  const std::int64_t value = Int(line, 7, 3);
  switch (CharAt(line, 6)) {
    case '+':
      AddTo(world.timeOfDay, value);
      // The day has 240 units, so 230 + 20 gives 10; a single subtraction is made.
      if (world.timeOfDay > 240) world.timeOfDay -= 240;
      break;
    case '-':
      AddTo(world.timeOfDay, -value);
      // Likewise 5 - 20 gives -15, then 225.
      if (world.timeOfDay < 0) world.timeOfDay += 240;
      break;
    // The = operator stores the value without wrapping it into the day.
    case '=': world.timeOfDay = Saturate(value); break;
    default: break;
  }
  return kGoOn;
}

Outcome Var(World& world, const ByteString& line) {
  const std::int32_t index = Int(line, 5, 2);
  if (index < 0 || index >= kScriptVars) return kGoOn;
  std::int32_t& v = world.scriptVars[static_cast<std::size_t>(index)];
  // Operator at column 8 and operand in the last five characters; VarResult does the arithmetic.
  v = VarResult(v, CharAt(line, 8), v2::StringToNumber(v2::StringRight(line, 5)));
  return kGoOn;
}

Outcome WarpCommand(World& world, const ByteString& line) {
  // Camera cells at columns 6..7 and 9..10, the hero's cell within the view at 12..13 and 15..16,
  // and the map name from column 18.
  world.cameraCol = Int(line, 6, 2);
  world.cameraRow = Int(line, 9, 2);
  world.heroX = Saturate(Int(line, 12, 2) * 32LL);
  world.heroY = Saturate(Int(line, 15, 2) * 32LL);
  world.scrollX = world.scrollY = 0;
  world.revealPending = 1;
  // A name that differs from the map on screen is what makes RunQuestScript ask for a map load.
  world.mapName = TextFrom(line, 18);
  return kGoOn;
}

Outcome WCode(World& world, const ByteString& line) {
  const std::int32_t w = Int(line, 7, 2);
  // An out-of-range warp slot is ignored.
  if (w < 0 || w >= kWarpSlots) return kGoOn;
  world.warps[static_cast<std::size_t>(w)].x = Saturate(Int(line, 10, 2) * 32LL);
  world.warps[static_cast<std::size_t>(w)].y = Saturate(Int(line, 13, 2) * 32LL);
  return kGoOn;
}

// The cooldown STOP gives is set at the end of every run.
Outcome Stop(World&, const ByteString&) { return {Outcome::kStop, 0}; }

Outcome Goto(World&, const ByteString& line) { return Branch(Int(line, 6, 3)); }
Outcome IfChoice(World&, const ByteString& line) {
  // Compares the cursor last left by CHOOSE or COLLECT with the digit at column 10.
  return menuCursor == Number(line, 10, 1) ? Branch(Int(line, 12, 3)) : kGoOn;
}
// When WorkShift reports false, the script jumps to the line in columns 6..8.
Outcome Work(World& world, const ByteString& line) { return WorkShift(world) ? kGoOn : Branch(Int(line, 6, 3)); }
Outcome CashAdd(World& world, const ByteString& line) { return Cash(world, line, true); }
Outcome CashPay(World& world, const ByteString& line) { return Cash(world, line, false); }

// The words in their test order; the first whose letters begin the line runs.
struct Command {
  std::string_view word;
  Outcome (*run)(World&, const ByteString&);
};
// No word here begins another, so a line matches at most one entry; a line beginning with none of
// them does nothing.
constexpr Command kCommands[] = {
    {"BOX", Box},        {"BUSFLAG", BusFlagWipe}, {"CASH +", CashAdd}, {"CASH -", CashPay},
    {"CCHECK", CCheck},  {"CHOICE", Choice},       {"CHOOSE", Choose},  {"COLLECT", Collect},
    {"ENERGY", Energy},  {"GOTO", Goto},           {"IFCHOICE", IfChoice}, {"IFDATE", IfDate},
    {"WORK", Work},      {"IFGAMETIME", IfGameTime}, {"IFTIME", IfTime}, {"IFLOOK", IfLook},
    {"IFRAND", IfRand},  {"IFVAR", IfVar},         {"IFWEEK", IfWeek},  {"NPCCODE", NpcCode},
    {"NPCNAME", NpcName}, {"PAUSE", Pause},        {"SAY", Say},        {"SETRAND", SetRand},
    {"SPCODE", SpCode},  {"SPRITE", Sprite},       {"STOP", Stop},      {"TIME", Time},
    {"VAR", Var},        {"WARP", WarpCommand},    {"WCODE", WCode},
};

Outcome Execute(World& world, const ByteString& line) {
  for (const Command& c : kCommands)
    if (std::string_view(line).substr(0, c.word.size()) == c.word) return c.run(world, line);
  return kGoOn;
}

}  // namespace

void ExecuteQuestLine(World& world, const ByteString& line) { Execute(world, line); }

void NormalisePurse(World& world) {
  // Whole shillings and pounds move up; each remainder keeps its sign, and
  // the quotient is cut toward zero to match it, so the purse keeps its value.
  std::int64_t s = static_cast<std::int64_t>(world.shillings) + world.pence / 12;
  // For example, 2 pounds 19 shillings 30 pence becomes 3 pounds 1 shilling 6 pence, and -15 pence
  // becomes -1 shilling -3 pence.
  const std::int64_t d = world.pence % 12;
  const std::int64_t l = static_cast<std::int64_t>(world.pounds) + s / 20;
  s %= 20;
  world.pounds = Saturate(l);
  world.shillings = Saturate(s);
  world.pence = Saturate(d);
}

void AddMoney(World& world, std::int64_t poundsIn, std::int64_t shillingsIn, std::int64_t penceIn) {
  // Everything is added as pence, at 12 to the shilling and 240 to the pound, before normalising.
  world.pence = Saturate(world.pence + penceIn + 12 * shillingsIn + 240 * poundsIn);
  NormalisePurse(world);
}

bool PayMoney(World& world, std::int64_t poundsIn, std::int64_t shillingsIn, std::int64_t penceIn) {
  // Both sides in pence: 1 pound 2 shillings 3 pence is 267.
  const std::int64_t purse = 12LL * world.shillings + world.pence + 240LL * world.pounds;
  const std::int64_t price = penceIn + 12 * shillingsIn + 240 * poundsIn;
  // With shillings and pounds zeroed, the whole purse sits in pence and NormalisePurse rebuilds it
  // either way, so a short purse keeps its total.
  world.shillings = world.pounds = 0;
  const bool enough = purse - price >= 0;
  world.pence = Saturate(enough ? purse - price : purse);
  NormalisePurse(world);
  return enough;
}

std::int32_t VarResult(std::int32_t v, char op, double x) {
  double r;
  switch (op) {
    case '+': r = v + x; break;
    case '-': r = v - x; break;
    case '=':
    case ' ': r = x; break;
    case '*': r = v * x; break;
    case '/':
      // Division by 0 keeps v; otherwise a fractional quotient is floored below, so 7 / 2 gives 3
      // and -7 / 2 gives -4.
      if (x == 0) return v;
      r = v / x;
      break;
    case '^': r = std::pow(static_cast<double>(v), x); break;
    case 'M':
    case 'm': {
      // Remainder by the rounded operand with C++'s truncating %, so -7 M 3 gives -1.
      const std::int64_t d = plat::core::RoundToInt32(x);
      if (d == 0) return v;
      return Saturate(static_cast<std::int64_t>(v) % d);
    }
    default: return v;
  }
  // A NaN result, such as a negative base to a fractional power, keeps v.
  if (std::isnan(r)) return v;
  return plat::core::RoundToInt32(std::floor(r));
}

bool RunQuestScript(World& world, int npcIndex, std::int64_t firstLine) {
  // An invalid character runs nothing and reports no map change.
  if (npcIndex < 0 || npcIndex >= kNpcCount) return false;
  world.questNpc = npcIndex;
  world.questLine = firstLine;
  v2::ScreenSet(1, 1);
  for (;;) {
    // The character is reread from world.questNpc on every line.
    const NpcState& npc = world.npcs[static_cast<std::size_t>(world.questNpc)];
    // A line number with no script line reads as empty, which matches no command, so the run just
    // moves on.
    const Outcome outcome = Execute(world, npc.questScript.Line(world.questLine));
    if (outcome.kind == Outcome::kStop) break;
    if (outcome.kind == Outcome::kBranch) {
      // A script that jumps back without ever waiting would hold the game
      // for good: at each jump back Escape still ends it, as in the world.
      if (outcome.target <= world.questLine && v2::KeyDown(kKeyEscape)) v2::EndProgram(0);
      // One less than the target because the increment below lands on it: GOTO 10 sets 9, then 10.
      world.questLine = outcome.target - 1;
    }
    ++world.questLine;
    // Past line 999 (or straight onto the count) the run is over.
    if (world.questLine >= kEndLine || world.questLine == npc.questScript.count) break;
  }
  // STOP's cooldown, also for a run that ends without it: otherwise the
  // touch that started it starts it again on the next frame, and the world
  // never reaches its keys or its clock.
  world.talkCooldown = kStopCooldown;
  v2::ScreenSet(1, 0);
  // Reports whether a WARP named a map other than the one LoadMap last drew.
  return world.mapName != world.mapOnScreen;
}

}  // namespace adventure::game
