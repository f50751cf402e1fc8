// The clock controls show: SOURCE_DATE_EPOCH, when valid, replaces it and is read in UTC.

#include "platform/system/wall_clock.h"

#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

using platform::CalendarTime;

// One input text and the value ParseSourceDateEpoch must give for it; nullopt means the text is
// rejected.
struct EpochCase {
  const char* text;
  std::optional<int64_t> seconds;
};

TEST(SourceDateEpoch, OnlyPlainDigitsUpToTheYear9999) {
  // Leading zeros are accepted, and 253402300799 is the last value accepted while the next second
  // is refused; any sign, space, letter, fraction, empty text or run of digits too long to hold is
  // refused.
  const EpochCase cases[] = {
      {"0", 0},
      {"1700000000", 1700000000},
      {"0001700000000", 1700000000},
      {"253402300799", 253402300799},
      {"253402300800", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"12a", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const EpochCase& c : cases) EXPECT_EQ(platform::ParseSourceDateEpoch(c.text), c.seconds) << '"' << c.text << '"';
  // A null pointer, as for an unset variable, gives nullopt.
  EXPECT_EQ(platform::ParseSourceDateEpoch(nullptr), std::nullopt);
}

TEST(SourceDateEpoch, BrokenDownInUtc) {
  EXPECT_EQ(platform::UtcCalendarTime(0), (CalendarTime{1970, 1, 1, 0, 0, 0}));
  EXPECT_EQ(platform::UtcCalendarTime(1700000000), (CalendarTime{2023, 11, 14, 22, 13, 20}));
  EXPECT_EQ(platform::UtcCalendarTime(951782400), (CalendarTime{2000, 2, 29, 0, 0, 0})) << "a leap day";
  EXPECT_EQ(platform::UtcCalendarTime(253402300799), (CalendarTime{9999, 12, 31, 23, 59, 59}));
}

TEST(SourceDateEpoch, ReplacesTheClockWhenValid) {
  {
    // A time zone far from UTC shows that the epoch is not read as local time.
    ScopedEnv zone("TZ", "JST-9");
    ScopedEnv epoch("SOURCE_DATE_EPOCH", "1700000000");
    EXPECT_EQ(platform::CurrentCalendarTime(), (CalendarTime{2023, 11, 14, 22, 13, 20}));
  }
  // An unparsable value falls back to the system clock, which the year check assumes is set no
  // earlier than 2024.
  ScopedEnv malformed("SOURCE_DATE_EPOCH", "yesterday");
  const CalendarTime now = platform::CurrentCalendarTime();
  EXPECT_GE(now.year, 2024) << "a malformed value leaves the clock in charge";
}

}  // namespace
