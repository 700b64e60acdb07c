/*
 * Parses listing-style text into one flat vector of items. Each label is recorded as a name paired
 * with the index of the next item to be added. Next walks a cursor through the vector. Restore
 * moves that cursor to zero or to a label's index, and Load and SetItems reset it. ProgramData
 * holds the single shared table.
 */
#include "platform/core/datatable.h"

namespace plat::core {
namespace {

bool IsLabel(std::string_view line) {
  // A name of at least one letter, digit or underscore, then the colon; "a b:" or a lone ":" is
  // treated as an item line.
  if (line.size() < 2 || line.back() != ':') return false;
  for (char c : line.substr(0, line.size() - 1)) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Splits one line at the commas outside double quotes.
void SplitLine(std::string_view line, std::vector<std::string>& items) {
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::string item;
    // A quoted item ends at the closing quote or at the line's end. Anything between that quote
    // and the next comma is dropped, so "a,b" x, c yields a,b and c.
    if (i < line.size() && line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      std::size_t end = close == std::string_view::npos ? line.size() : close;
      item = line.substr(i + 1, end - i - 1);
      i = close == std::string_view::npos ? line.size() : close + 1;
      std::size_t comma = line.find(',', i);
      i = comma == std::string_view::npos ? line.size() : comma;
    } else {
      std::size_t comma = line.find(',', i);
      std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      item = Trim(line.substr(i, end - i));
      i = end;
    }
    items.push_back(std::move(item));
    // A comma at the line's end still yields one more, empty item: a, gives "a" and "".
    if (i >= line.size()) return;
    ++i;  // the comma
  }
}

}  // namespace

void DataTable::Load(std::string_view text) {
  items_.clear();
  labels_.clear();
  next_ = 0;
  while (!text.empty()) {
    // Either line-end character splits, so a CR LF pair leaves an empty line that the check below
    // skips.
    std::size_t eol = text.find_first_of("\r\n");
    std::string_view line = Trim(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty()) continue;
    if (IsLabel(line)) {
      // The index is the count of items so far, which is the position the next item will take.
      labels_.emplace_back(std::string(line.substr(0, line.size() - 1)), items_.size());
      continue;
    }
    SplitLine(line, items_);
  }
}

void DataTable::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  labels_.clear();
  next_ = 0;
}

bool DataTable::Restore(std::string_view label) {
  // With duplicate labels, the first one wins.
  for (const auto& [name, index] : labels_) {
    if (name == label) {
      next_ = index;
      return true;
    }
  }
  return false;
}

std::optional<std::string> DataTable::Next() {
  if (next_ >= items_.size()) return std::nullopt;
  return items_[next_++];
}

DataTable& ProgramData() {
  static DataTable table;
  return table;
}

}  // namespace plat::core
