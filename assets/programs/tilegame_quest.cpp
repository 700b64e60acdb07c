/*
 * Builds script text one command per line. Each QuestScript method formats its fields to fixed
 * widths and appends the line, and a label records the index of the line that follows it. Jumps
 * stay as "{name}" placeholders until Lines replaces them, so a label may come after the jumps to
 * it as long as it exists before Lines is called.
 */
#include "tilegame_quest.h"

#include <cstdio>
#include <stdexcept>

namespace assets::tilegame {

namespace {

// The characters the big glyph sheet can draw, space included; CheckShownText refuses any other.
const std::string kBigCharacters =
    ":!|$+%~'  * ,-./0123456789@#^  ? ABCDEFGHIJKLMNOPQRSTUVWXYZ&()[] abcdefghijklmnopqrstuvwxyz";

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // snprintf cuts output longer than 255 characters instead of writing past the buffer. The free
  // text of Say and Choice is appended outside Format.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A jump written into a line: "{label}" (three digits) or "{label:2}" (two).
std::string Ref(const std::string& label, int digits = 3) {
  // For example, Ref("shop") gives "{shop}" and Ref("shop", 2) gives "{shop:2}"; any digits value
  // other than 2 means three.
  return "{" + label + (digits == 2 ? ":2" : "") + "}";
}

}  // namespace

// Throws on the first character outside kBigCharacters, then if the text would pass column 37: at
// column 2, a 35-character text fits and a 36-character one does not.
void CheckShownText(const std::string& text, int col) {
  for (char c : text)
    if (kBigCharacters.find(c) == std::string::npos)
      throw std::runtime_error("no glyph for '" + std::string(1, c) + "' in: " + text);
  if (col + static_cast<int>(text.size()) > 37) throw std::runtime_error("text too long for its row: " + text);
}

QuestScript& QuestScript::Add(std::string line) {
  lines_.push_back(std::move(line));
  return *this;
}

QuestScript& QuestScript::Label(const std::string& name) {
  // The label takes the current line count, so it names the next line added, counting from 0.
  // Naming a label a second time throws.
  if (!labels_.emplace(name, static_cast<int>(lines_.size())).second) throw std::runtime_error("label twice: " + name);
  return *this;
}

// map::at throws std::out_of_range for a name that was never labelled.
int QuestScript::IndexOf(const std::string& label) const { return labels_.at(label); }

QuestScript& QuestScript::Box(int row1, int col1, int row2, int col2, int fill) {
  return Add(Format("BOX 3 %03d %03d %03d %03d %03d 015 000", row1, col1, row2, col2, fill));
}
QuestScript& QuestScript::Say(int row, int col, const std::string& text, int colour, int delay) {
  CheckShownText(text, col);
  // For example, Say(20, 3, "Hello") writes "SAY 20 03 031 010 Hello".
  return Add(Format("SAY %02d %02d %03d %03d ", row, col, colour, delay) + text);
}
QuestScript& QuestScript::BusFlag(int digit) { return Add(Format("BUSFLAG %d", digit)); }
QuestScript& QuestScript::CashAdd(int pounds, int shillings, int pence) {
  return Add(Format("CASH +%03d %02d %02d", pounds, shillings, pence));
}
QuestScript& QuestScript::CashPay(int pounds, int shillings, int pence, const std::string& short_) {
  return Add(Format("CASH -%03d %02d %02d ", pounds, shillings, pence) + Ref(short_));
}
QuestScript& QuestScript::CCheck(int row, int col) { return Add(Format("CCHECK %02d %02d", row, col)); }
QuestScript& QuestScript::Choice(int slot, int row, int col, const std::string& text, int delay) {
  CheckShownText(text, col);
  return Add(Format("CHOICE %d %02d %02d 000 %03d ", slot, row, col, delay) + text);
}
QuestScript& QuestScript::Choose(int count) { return Add(Format("CHOOSE 000 %d", count)); }
QuestScript& QuestScript::Collect(int item, const std::string& occupied) {
  return Add(Format("COLLECT %02d ", item) + Ref(occupied));
}
QuestScript& QuestScript::Energy(char op, int value) { return Add(Format("ENERGY %c%02d", op, value)); }
QuestScript& QuestScript::Goto(const std::string& target) { return Add("GOTO " + Ref(target)); }
QuestScript& QuestScript::IfChoice(int slot, const std::string& target) {
  return Add(Format("IFCHOICE %d ", slot) + Ref(target));
}
QuestScript& QuestScript::IfDate(int mode, int a, int b, int year, const std::string& target) {
  // The two numbers and the year run together into one eight-digit field: a=1, b=2, year=100 gives
  // 01020100.
  return Add(Format("IFDATE %d %02d%02d%04d ", mode, a, b, year) + Ref(target));
}
QuestScript& QuestScript::Work(const std::string& tooTired) { return Add("WORK " + Ref(tooTired)); }
QuestScript& QuestScript::IfGameTime(int mode, int p, int q, const std::string& target) {
  return Add(Format("IFGAMETIME %d %03d %03d ", mode, p, q) + Ref(target));
}
QuestScript& QuestScript::IfTime(int mode, const std::string& from, const std::string& to, const std::string& target) {
  return Add(Format("IFTIME %d ", mode) + from + " " + to + " " + Ref(target, 2));
}
QuestScript& QuestScript::IfLook(int facing, const std::string& target) {
  return Add(Format("IFLOOK %d ", facing) + Ref(target));
}
QuestScript& QuestScript::IfRand(char op, int a, int b, const std::string& target) {
  return Add(Format("IFRAND %c%02d %02d ", op, a, b) + Ref(target));
}
QuestScript& QuestScript::IfVar(char op, int variable, int value, const std::string& yes, const std::string& no) {
  // The operator sits directly after IFVAR: '=' with variable 3 and value 10 gives "IFVAR=03 00010
  // {yes} {no}".
  return Add(Format("IFVAR%c%02d %05d ", op, variable, value) + Ref(yes) + " " + Ref(no));
}
QuestScript& QuestScript::IfWeek(const std::string& flags, const std::string& target) {
  return Add("IFWEEK " + flags + " " + Ref(target));
}
QuestScript& QuestScript::NpcCode(int npc, int col, int row) {
  return Add(Format("NPCCODE %02d %02d %02d", npc, col, row));
}
QuestScript& QuestScript::NpcName(int npc, const std::string& name) {
  return Add(Format("NPCNAME %02d ", npc) + name);
}
QuestScript& QuestScript::Pause(int ms) { return Add(Format("PAUSE %04d", ms)); }
QuestScript& QuestScript::SetRand(int low, int high) { return Add(Format("SETRAND %02d %02d", low, high)); }
QuestScript& QuestScript::SpCode(int col, int row, int value) {
  return Add(Format("SPCODE %02d %02d %03d", col, row, value));
}
QuestScript& QuestScript::Sprite(const std::string& stem, int x, int y) {
  // The stem's length comes before the stem, so "hero" gives "SPRITE 4 hero" followed by the two
  // coordinates.
  return Add(Format("SPRITE %d ", static_cast<int>(stem.size())) + stem + Format(" %03d %03d", x, y));
}
QuestScript& QuestScript::Stop() { return Add("STOP"); }
QuestScript& QuestScript::Time(char op, int value) { return Add(Format("TIME %c%03d", op, value)); }
QuestScript& QuestScript::Var(int variable, char op, int value) {
  return Add(Format("VAR %02d %c %05d", variable, op, value));
}
QuestScript& QuestScript::Warp(int cameraCol, int cameraRow, int heroCol, int heroRow, const std::string& map) {
  return Add(Format("WARP %02d %02d %02d %02d ", cameraCol, cameraRow, heroCol, heroRow) + map);
}
QuestScript& QuestScript::WCode(int warp, int col, int row) {
  return Add(Format("WCODE %02d %02d %02d", warp, col, row));
}

std::vector<std::string> QuestScript::Lines() const {
  std::vector<std::string> out;
  // Each line is copied, so the stored lines keep their placeholders and Lines can be called
  // again.
  for (std::string line : lines_) {
    // Searching again from the start is enough because each replacement is digits only.
    for (std::size_t open; (open = line.find('{')) != std::string::npos;) {
      const std::size_t close = line.find('}', open);
      std::string name = line.substr(open + 1, close - open - 1);
      int digits = 3;
      if (name.size() > 2 && name.compare(name.size() - 2, 2, ":2") == 0) {
        digits = 2;
        name.resize(name.size() - 2);
      }
      auto it = labels_.find(name);
      if (it == labels_.end()) throw std::runtime_error("no label " + name);
      if (digits == 2 && it->second > 99) throw std::runtime_error("label past line 99: " + name);
      line.replace(open, close - open + 1, Format(digits == 2 ? "%02d" : "%03d", it->second));
    }
    out.push_back(line);
  }
  return out;
}

}  // namespace assets::tilegame
