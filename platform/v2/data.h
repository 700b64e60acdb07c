// Face 2 data table: past the end, texts read "" and numbers 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/datatable.h"
#include "platform/core/numfmt.h"
#include "platform/core/types.h"

namespace plat::v2 {

inline void DataLoad(std::string_view text) { core::ProgramData().Load(text); }

// To the first item, or to the first item after a label.
inline void DataRestore() { core::ProgramData().Restore(); }
inline void DataRestore(std::string_view label) { core::ProgramData().Restore(label); }

inline ByteString DataReadString() { return core::ProgramData().Next().value_or(ByteString()); }

// Rounded to the nearest integer, halves to even.
inline std::int32_t DataReadInt() {
  auto item = core::ProgramData().Next();
  return item ? core::RoundToInt32(core::StringToNumber(*item)) : 0;
}

}  // namespace plat::v2
