/*
 * Tracks how far into the block rows have been used, rounded down to system pages, and hands each
 * newly covered run of whole pages to madvise(MADV_DONTNEED).
 */
#include "platform/core/spent_rows.h"

#include <sys/mman.h>
#include <unistd.h>

namespace plat::core {
namespace {

std::uintptr_t Page() {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  return page;
}
std::uintptr_t PageUp(std::uintptr_t p) { return (p + Page() - 1) & ~(Page() - 1); }
std::uintptr_t PageDown(std::uintptr_t p) { return p & ~(Page() - 1); }

}  // namespace

SpentRows::SpentRows(const void* pixels, std::size_t pitch, bool spend, std::size_t stepBytes)
    : start_(reinterpret_cast<std::uintptr_t>(pixels)), pitch_(pitch), step_(stepBytes),
      spend_(spend && pixels != nullptr) {
  // done_ starts at the first page boundary inside the block, so a partial page shared with memory
  // before the block is never given back.
  if (spend_) done_ = PageUp(start_);
}

void SpentRows::Before(std::size_t row) {
  if (!spend_) return;
  const std::uintptr_t end = PageDown(start_ + row * pitch_);
  // done_ only grows, so each page is given back once; with step_ 0 any gain of one page or more
  // goes at once.
  if (end <= done_ || end - done_ < step_) return;
  ::madvise(reinterpret_cast<void*>(done_), end - done_, MADV_DONTNEED);
  done_ = end;
}

}  // namespace plat::core
