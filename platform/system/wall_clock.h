#pragma once
// The time that controls show as "now". A pipeline that wants reproducible pictures sets
// SOURCE_DATE_EPOCH (whole seconds since 1970-01-01 00:00:00 UTC, the reproducible-builds
// convention); that time is then used, broken down in UTC so that the machine's time zone
// does not show either.

#include <cstdint>
#include <optional>

namespace platform {

struct CalendarTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};

// Decimal digits only, up to the last second of the year 9999; anything else (empty, signs,
// spaces, letters, larger values) is no time.
std::optional<int64_t> ParseSourceDateEpoch(const char* text);

// Seconds since the epoch broken down in UTC; seconds must lie in the range that
// ParseSourceDateEpoch accepts.
CalendarTime UtcCalendarTime(int64_t seconds);

// SOURCE_DATE_EPOCH in UTC when it holds a valid time, else the clock's local time.
CalendarTime CurrentCalendarTime();

}  // namespace platform
