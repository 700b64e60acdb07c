#include "chess/ui/data_table.h"

#include <gtest/gtest.h>

#include <iterator>

#include "chess/engine/tables.h"
#include "platform/core/datatable.h"

namespace chess::ui {
namespace {

TEST(ChessDataTable, MenuTextsThenBoardTablesInReadingOrder) {
  plat::core::DataTable table;
  table.Load(ChessDataTable());
  const std::vector<int> numbers = TableNumbers();
  ASSERT_EQ(table.Size(), std::size(kMenuDefinition) + numbers.size());
  for (std::string_view item : kMenuDefinition) EXPECT_EQ(table.Next(), std::string(item));
  for (int n : numbers) EXPECT_EQ(table.Next(), std::to_string(n));
}

}  // namespace
}  // namespace chess::ui
