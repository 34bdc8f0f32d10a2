#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/stdlib/TimeSpan.h"

namespace coil::Stdlib {

// A calendar date and clock time from year 1 to 9999, to the microsecond,
// read either on the UTC clock or on the machine's local clock. Comparisons
// and differences take the readings as they stand; convert both sides to
// one kind first when they differ.
class DateTime {
public:
  enum class Kind { Local, Utc };

  // 0001-01-01 00:00:00, local.
  DateTime();
  // Throws std::out_of_range for a field outside its calendar range.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
           Kind kind = Kind::Local);

  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();
  // The UTC time so many seconds or milliseconds after 1970-01-01 00:00:00 UTC.
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  // "yyyy-MM-dd", optionally followed by "T" or " " and "HH:mm[:ss[.ffffff]]"
  // and "Z" (UTC; without it the time is local). Throws std::invalid_argument.
  static DateTime Parse(std::string_view text);

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  // 0 for Sunday to 6 for Saturday.
  int DayOfWeek() const;
  // 1 for January 1st.
  int DayOfYear() const;
  Kind GetKind() const { return m_kind; }
  bool IsUtc() const { return m_kind == Kind::Utc; }
  // The same reading at midnight.
  DateTime Date() const;
  TimeSpan TimeOfDay() const;

  // Conversions between the clocks through the machine's time zone rules; a
  // value already of the wanted kind is returned as it is.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;

  // Throw std::out_of_range when the result leaves years 1 to 9999.
  DateTime Add(const TimeSpan& span) const;
  DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
  DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
  DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
  DateTime AddMilliseconds(double milliseconds) const { return Add(TimeSpan::FromMilliseconds(milliseconds)); }
  // Calendar months and years; the day is clamped to the new month's length.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }
  TimeSpan Subtract(const DateTime& other) const;
  DateTime Subtract(const TimeSpan& span) const { return Add(span.Negate()); }

  // "yyyy-MM-dd HH:mm:ss".
  std::string ToString() const;
  // Replaces yyyy, yy, MM, M, dd, d, HH, H, mm, m, ss, s, fff, ffffff;
  // text in single quotes is copied without them, other characters as they are.
  std::string ToString(std::string_view format) const;
  // "yyyy-MM-ddTHH:mm:ss.ffffff", with "Z" when UTC.
  std::string ToIsoString() const;

  friend DateTime operator+(const DateTime& d, const TimeSpan& s) { return d.Add(s); }
  friend DateTime operator-(const DateTime& d, const TimeSpan& s) { return d.Subtract(s); }
  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return a.Subtract(b); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_micro == b.m_micro; }
  friend bool operator<(const DateTime& a, const DateTime& b) { return a.m_micro < b.m_micro; }
  friend bool operator<=(const DateTime& a, const DateTime& b) { return a.m_micro <= b.m_micro; }

private:
  DateTime(std::int64_t unixMicro, Kind kind);
  static DateTime Checked(std::int64_t unixMicro, Kind kind, const char* what);

  // The reading in microseconds since 1970-01-01 00:00 on its own clock.
  std::int64_t m_micro;
  Kind m_kind;
};

}  // namespace coil::Stdlib
