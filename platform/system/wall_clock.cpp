/*
 * Gives the time controls show as now: a SOURCE_DATE_EPOCH that ParseSourceDateEpoch accepts is
 * broken down in UTC by UtcCalendarTime, otherwise the clock's current time is broken down in
 * local time. FromTm turns tm's year since 1900 and zero-based month into calendar values.
 */
#include "platform/system/wall_clock.h"

#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

// 9999-12-31 23:59:59 UTC: four-digit years are all a date format needs.
constexpr int64_t kLastSecond = 253402300799;

CalendarTime FromTm(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

std::optional<int64_t> ParseSourceDateEpoch(const char* text) {
  if (!text || !*text) return std::nullopt;
  int64_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    value = value * 10 + (*c - '0');
    // Checking after each digit keeps the value from overflowing, since ten times the bound plus
    // nine is far below the int64 maximum.
    if (value > kLastSecond) return std::nullopt;
  }
  return value;
}

CalendarTime UtcCalendarTime(int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&time, &tm);
  return FromTm(tm);
}

CalendarTime CurrentCalendarTime() {
  if (const auto epoch = ParseSourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"))) return UtcCalendarTime(*epoch);
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return FromTm(tm);
}

}  // namespace platform
