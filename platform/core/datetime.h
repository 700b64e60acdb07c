// The wall clock and date texts. "Now" comes through one replaceable source
// so that the clock owner (a virtual clock in the test harness) can set it;
// by default it is the system's local time.
#pragma once

#include <functional>
#include <string>

namespace plat::core {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

using WallClockSource = std::function<LocalDateTime()>;
// Null restores the system clock.
void SetWallClockSource(WallClockSource source);
LocalDateTime WallClockNow();

std::string TimeString();  // "hh:mm:ss", 24 hours
std::string DateString();  // "mm-dd-yyyy"
std::string FormatTime(const LocalDateTime& t);
std::string FormatDate(const LocalDateTime& t);

// Dates as day numbers: whole days since 30 December 1899, the time of day
// as the fraction.
double DateSerial(int year, int month, int day);
double DateNow();
// 1..7. firstDay 0 or 1: Sunday = 1; 2: Monday = 1; ... 7: Saturday = 1.
int WeekdayOf(double date, int firstDay = 0);

}  // namespace plat::core
