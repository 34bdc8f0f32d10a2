/*
 * Checks the calendar and duration types: DateTime against Unix times, time zone rules, calendar
 * arithmetic and text, and TimeSpan against text and its 64-bit limits. Many inputs sit right on a
 * boundary, and going past it must throw std::out_of_range instead of wrapping, while unreadable
 * text throws std::invalid_argument. One test changes the process-wide TZ variable and has to put
 * it back for whatever runs next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>

#include "script/stdlib/DateTime.h"
#include "script/stdlib/TimeSpan.h"

namespace coil::test {
namespace {

using Stdlib::DateTime;
using Stdlib::TimeSpan;

TEST(DateTimeTest, UnixTimesBeforeAndAfterTheEpochLandOnTheirCalendarDay) {
  const struct {
    // Negative values must round down to the earlier day. -1 belongs to 1969-12-31, whereas plain
    // integer division by 86400 would give day 0.
    std::int64_t seconds;
    const char* iso;
    // Sunday is 0: 1970-01-01 was a Thursday, 4.
    int dayOfWeek;
  } cases[] = {
      {0, "1970-01-01T00:00:00.000000Z", 4},
      {-1, "1969-12-31T23:59:59.000000Z", 3},
      {-86400, "1969-12-31T00:00:00.000000Z", 3},
      {951782400, "2000-02-29T00:00:00.000000Z", 2},
      {-62135596800, "0001-01-01T00:00:00.000000Z", 1},
      {253402300799, "9999-12-31T23:59:59.000000Z", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.iso);
    const DateTime value = DateTime::FromUnixSeconds(c.seconds);
    EXPECT_EQ(value.ToIsoString(), c.iso);
    EXPECT_EQ(value.DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(value.ToUnixSeconds(), c.seconds);
    EXPECT_EQ(DateTime::Parse(c.iso), value);
  }
  // One second after the last case above. The minimum in the next check would overflow if it were
  // scaled to a finer unit before the range check.
  EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), std::out_of_range);
  EXPECT_THROW(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
}

TEST(DateTimeTest, LocalAndUtcConvertThroughTheTimeZoneRules) {
  const char* previous = std::getenv("TZ");
  // Copied at once, because setenv may invalidate the pointer that getenv returned. Afterwards
  // previous serves just to tell whether TZ was set.
  const std::string saved = previous ? previous : "";
  // Central European time: UTC+1 in winter, UTC+2 from the last Sunday of March.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  // Makes the C library take up the new TZ value.
  tzset();
  const DateTime winter = DateTime(2024, 1, 15, 12, 0, 0, 0, DateTime::Kind::Utc).ToLocalTime();
  const DateTime summer = DateTime(2024, 7, 15, 12, 0, 0, 0, DateTime::Kind::Utc).ToLocalTime();
  EXPECT_EQ(winter.Hour(), 13);
  EXPECT_EQ(summer.Hour(), 14);
  EXPECT_FALSE(summer.IsUtc());
  // Without a Kind the time is taken as local, so 14:00 in summer is 12:00 UTC.
  EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0).ToUniversalTime().Hour(), 12);
  EXPECT_EQ(DateTime(2024, 7, 15, 14, 0, 0).ToUnixSeconds(), summer.ToUnixSeconds());
  // An unset TZ and an empty one are different, so each is restored as it was. The checks above
  // are EXPECTs, so a failed one still gets here.
  if (previous) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST(DateTimeTest, CalendarArithmeticClampsAndStaysInRange) {
  // A day that the target month lacks becomes that month's last day. Thirteen months before
  // January 2024 crosses two year ends, to December 2022.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 1, 1).AddMonths(-13), DateTime(2022, 12, 1));
  EXPECT_EQ(DateTime(2023, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
  EXPECT_THROW(DateTime(1, 1, 1).AddMilliseconds(-1), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(std::numeric_limits<int>::max()), std::out_of_range);
  // Converting such a double to an integer is undefined in C++, so the range has to be checked
  // first. NaN compares false with everything and slips past a test for too small or too large.
  EXPECT_THROW(DateTime(2024, 1, 1).AddDays(1e300), std::out_of_range);
  EXPECT_THROW(DateTime(2024, 1, 1).AddDays(std::numeric_limits<double>::quiet_NaN()), std::out_of_range);
}

TEST(DateTimeTest, ParseRefusesWhatItCannotReadExactly) {
  // Trailing characters, hour 24, hours without minutes, and year 0 are all refused.
  for (const char* text : {"", "2024-1-01", "2024-02-30", "2024-01-01T24:00", "2024-01-01T10", "2024-01-01Z ",
                           "2024-01-01T10:00:00.", "0000-01-01", "2024/01/01"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(DateTime::Parse(text), std::invalid_argument);
  }
  EXPECT_EQ(DateTime::Parse("2024-01-01 10:30").Minute(), 30);
  // The digits are a fraction: ".5" is 500 ms, not 5.
  EXPECT_EQ(DateTime::Parse("2024-01-01T10:30:00.5").Millisecond(), 500);
}

TEST(TimeSpanTest, TextRoundTripsAtTheExtremes) {
  // The minimum has no positive counterpart in 64 bits, so ToString and Parse cannot go through
  // its negation.
  for (const TimeSpan span : {TimeSpan(), TimeSpan(1), TimeSpan(-1), TimeSpan(3, 4, 5, 6, 7),
                              TimeSpan(std::numeric_limits<std::int64_t>::max()),
                              TimeSpan(std::numeric_limits<std::int64_t>::min())}) {
    SCOPED_TRACE(span.ToString());
    EXPECT_EQ(TimeSpan::Parse(span.ToString()), span);
  }
  // The unit is one microsecond.
  EXPECT_EQ(TimeSpan(-1).ToString(), "-00:00:00.000001");
  EXPECT_EQ(TimeSpan(1, 2, 3, 4).ToString(), "1.02:03:04");
  EXPECT_THROW(TimeSpan(std::numeric_limits<std::int64_t>::min()).Negate(), std::out_of_range);
  EXPECT_THROW(TimeSpan(std::numeric_limits<std::int64_t>::max()) + TimeSpan(1), std::out_of_range);
  // The division gives the most whole days that fit, and one more must be refused.
  EXPECT_THROW(TimeSpan(std::numeric_limits<std::int64_t>::max() / TimeSpan::kPerDay + 1, 0, 0, 0), std::out_of_range);
  // Hours need two digits, and a fraction has at most the six that microseconds can hold.
  for (const char* text : {"1:00:00", "00:60:00", "00:00:00.1234567", "1.", "--00:00:00", "00:00:00 "}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TimeSpan::Parse(text), std::invalid_argument);
  }
}

}  // namespace
}  // namespace coil::test
