#include "chess/ui/data_table.h"

#include "chess/engine/tables.h"

namespace chess::ui {

std::string ChessDataTable() {
  std::string text;
  for (std::string_view item : kMenuDefinition) {
    if (!text.empty()) text += ", ";
    text += '"';
    text += item;
    text += '"';
  }
  text += '\n';
  // The engine's own tables are the source, so the two never drift apart.
  int column = 0;
  for (int n : TableNumbers()) {
    text += column == 0 ? "" : ", ";
    text += std::to_string(n);
    if (++column == 10) {
      text += '\n';
      column = 0;
    }
  }
  text += '\n';
  return text;
}

}  // namespace chess::ui
