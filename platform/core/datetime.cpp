/*
 * Gets "now" from a replaceable function held in one static slot, falling back to the system's
 * local time when that slot is empty. The time texts, date texts and day numbers are all built
 * from that "now". Day numbers come from a civil-date day count, taken relative to 30 December
 * 1899.
 */
#include "platform/core/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace plat::core {
namespace {

WallClockSource& Source() {
  static WallClockSource source;
  return source;
}

LocalDateTime SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Days from 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Counts the year from March, so the leap day ends a year. The total is whole 400-year eras of
  // 146097 days plus the day within the era.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

void SetWallClockSource(WallClockSource source) { Source() = std::move(source); }

LocalDateTime WallClockNow() { return Source() ? Source()() : SystemNow(); }

std::string FormatTime(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

std::string FormatDate(const LocalDateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string TimeString() { return FormatTime(WallClockNow()); }
std::string DateString() { return FormatDate(WallClockNow()); }

double DateSerial(int year, int month, int day) {
  if (month < 1 || month > 12) return 0;
  // Both dates go through the same count, so 30 December 1899 is day 0 and 1 January 1900 gives 2.
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                             DaysFromCivil(1899, 12, 30));
}

double DateNow() {
  LocalDateTime t = WallClockNow();
  // A time of 12:00:00 adds 0.5.
  return DateSerial(t.year, t.month, t.day) + (t.hour * 3600 + t.minute * 60 + t.second) / 86400.0;
}

int WeekdayOf(double date, int firstDay) {
  // Day 0 (30 December 1899) was a Saturday.
  long long day = static_cast<long long>(std::floor(date));
  // Day 0 maps to 6 (Saturday) and day 1 to 0 (Sunday); the double modulo keeps negative days
  // within 0..6.
  int sundayBased = static_cast<int>(((day - 1) % 7 + 7) % 7);  // 0 = Sunday
  int shift = (firstDay >= 2 && firstDay <= 7) ? firstDay - 1 : 0;
  // With firstDay 2, Sunday becomes (0 - 1 + 7) % 7 + 1 = 7 and Monday becomes 1.
  return (sundayBased - shift + 7) % 7 + 1;
}

}  // namespace plat::core
