// Gives the system back the memory of a decoded picture's rows once they have
// been used, so that a large picture and the image made from it are never
// both held whole. Only whole pages within the rows done are given back;
// nothing may read them again (private anonymous memory reads as zeros
// after). Does nothing unless asked to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat::core {

class SpentRows {
 public:
  // `pixels` is the block's first row; rows follow `pitch` bytes apart.
  // `stepBytes`: give back at least this much at a time (fewer calls).
  SpentRows(const void* pixels, std::size_t pitch, bool spend, std::size_t stepBytes = 0);
  // Rows before `row` (counted from the block's start) are used.
  void Before(std::size_t row);

 private:
  std::uintptr_t start_;
  std::size_t pitch_;
  std::size_t step_;
  bool spend_;
  std::uintptr_t done_ = 0;
};

}  // namespace plat::core
