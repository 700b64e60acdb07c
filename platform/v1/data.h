// Face 1 data table: reading past the end is runtime error 4.
#pragma once

#include <string_view>

#include "platform/core/datatable.h"
#include "platform/core/error.h"
#include "platform/core/numfmt.h"
#include "platform/core/types.h"

namespace plat::v1 {

// The program hands its table over once at start-up (see core::DataTable::Load).
inline void DataLoad(std::string_view text) { core::ProgramData().Load(text); }

inline ByteString DataReadString() {
  if (auto item = core::ProgramData().Next()) return *item;
  core::ReportRuntimeError(core::kErrorOutOfData, "Out of DATA");
  return {};
}

inline double DataReadNumber() {
  if (auto item = core::ProgramData().Next()) return core::StringToNumber(*item);
  core::ReportRuntimeError(core::kErrorOutOfData, "Out of DATA");
  return 0;
}

// Back to the first item of the table.
inline void DataRestore() { core::ProgramData().Restore(); }

}  // namespace plat::v1
