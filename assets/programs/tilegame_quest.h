// Writing quest and movement scripts for the sample world: each command
// laid out in its fixed columns, jumps written as labels and resolved to
// line numbers when the script is done.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assets::tilegame {

class QuestScript {
 public:
  // The next line gets this name.
  QuestScript& Label(const std::string& name);
  int IndexOf(const std::string& label) const;

  // A dialog box at the bottom of the screen (text rows 19..26, columns 2..36).
  QuestScript& Box(int row1 = 19, int col1 = 2, int row2 = 28, int col2 = 38, int fill = 1);
  QuestScript& Say(int row, int col, const std::string& text, int colour = 31, int delay = 10);
  QuestScript& BusFlag(int digit);
  QuestScript& CashAdd(int pounds, int shillings, int pence);
  QuestScript& CashPay(int pounds, int shillings, int pence, const std::string& short_);
  QuestScript& CCheck(int row, int col);
  QuestScript& Choice(int slot, int row, int col, const std::string& text, int delay = 5);
  QuestScript& Choose(int count);
  QuestScript& Collect(int item, const std::string& occupied);
  QuestScript& Energy(char op, int value);
  QuestScript& Goto(const std::string& target);
  QuestScript& IfChoice(int slot, const std::string& target);
  QuestScript& IfDate(int mode, int a, int b, int year, const std::string& target);
  QuestScript& Work(const std::string& tooTired);
  QuestScript& IfGameTime(int mode, int p, int q, const std::string& target);
  QuestScript& IfTime(int mode, const std::string& from, const std::string& to, const std::string& target);
  QuestScript& IfLook(int facing, const std::string& target);
  QuestScript& IfRand(char op, int a, int b, const std::string& target);
  QuestScript& IfVar(char op, int variable, int value, const std::string& yes, const std::string& no);
  QuestScript& IfWeek(const std::string& flags, const std::string& target);
  QuestScript& NpcCode(int npc, int col, int row);
  QuestScript& NpcName(int npc, const std::string& name);
  QuestScript& Pause(int ms);
  QuestScript& SetRand(int low, int high);
  QuestScript& SpCode(int col, int row, int value);
  QuestScript& Sprite(const std::string& stem, int x, int y);
  QuestScript& Stop();
  QuestScript& Time(char op, int value);
  QuestScript& Var(int variable, char op, int value);
  QuestScript& Warp(int cameraCol, int cameraRow, int heroCol, int heroRow, const std::string& map);
  QuestScript& WCode(int warp, int col, int row);

  // The lines with every label written as its line number.
  std::vector<std::string> Lines() const;

 private:
  QuestScript& Add(std::string line);
  std::vector<std::string> lines_;
  std::map<std::string, int> labels_;
};

// Checks that a text can be drawn with the big glyph sheet and fits a row.
void CheckShownText(const std::string& text, int col);

}  // namespace assets::tilegame
