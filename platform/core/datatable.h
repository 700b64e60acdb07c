// The program's embedded data table: one ordered list of items read from
// the front, item by item, with a restore to the first item or to a label.
// What happens past the end is the face's business (face 1 reports a
// runtime error, face 2 gives "" / 0).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::core {

class DataTable {
 public:
  // Items written as in a program listing: separated by commas and line
  // ends, blanks around an item dropped, a double-quoted item taken as it
  // stands (commas and blanks included). A line that holds only a name and
  // a colon ("items:") labels the item after it. Empty lines are skipped.
  void Load(std::string_view text);
  void SetItems(std::vector<std::string> items);

  void Restore() { next_ = 0; }
  // To the first item after the label; false (and no move) when there is none.
  bool Restore(std::string_view label);
  // The next item, or nothing past the end.
  std::optional<std::string> Next();
  std::size_t Size() const { return items_.size(); }

 private:
  std::vector<std::string> items_;
  std::vector<std::pair<std::string, std::size_t>> labels_;
  std::size_t next_ = 0;
};

// The one table of this program.
DataTable& ProgramData();

}  // namespace plat::core
