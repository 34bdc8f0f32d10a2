/*
 * Does calendar and clock arithmetic on one signed count of microseconds since 1970, read on the
 * value's own clock, UTC or local. Calendar fields are not stored: each getter splits the count
 * into a day number and a time of day with floor division. Converting between clocks shifts the
 * count by the zone's offset and changes the kind. Arithmetic and conversions pass through range
 * checks that keep results in years 1 to 9999, while Parse and ToString translate between the
 * count and text.
 */
#include "script/stdlib/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace coil::Stdlib {
namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// These limits keep a year within the four digits that "yyyy" writes and Parse reads.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Days since 1970-01-01, negative before it: 1970-01-02 gives 1 and 1969-12-31 gives -1. The date
// must be valid, so callers check or clamp the fields first.
std::int64_t DaysFromCivil(int y, int m, int d) {
  return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)))
      .time_since_epoch()
      .count();
}

const std::int64_t kMinMicro = DaysFromCivil(kMinYear, 1, 1) * TimeSpan::kPerDay;
// The last microsecond of year 9999, found as one less than the start of year 10000. Both bounds
// are inclusive.
const std::int64_t kMaxMicro = DaysFromCivil(kMaxYear + 1, 1, 1) * TimeSpan::kPerDay - 1;

// Floor division, so that times before 1970 fall on the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A count of -1 lies on day -1 and gives 1969-12-31; plain division would give day 0 and
// 1970-01-01.
year_month_day Civil(std::int64_t micro) {
  return year_month_day(sys_days(days(FloorDiv(micro, TimeSpan::kPerDay))));
}

// From 0 to one less than a day, for negative counts too: -1 gives 86399999999, which is
// 23:59:59.999999. The time getters rely on this.
std::int64_t MicroOfDay(std::int64_t micro) { return micro - FloorDiv(micro, TimeSpan::kPerDay) * TimeSpan::kPerDay; }

std::int64_t NowMicro() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The local clock's offset from UTC, in seconds, at the UTC instant.
std::int64_t LocalOffsetAtUtc(std::time_t utcSeconds) {
  std::tm local{};
  localtime_r(&utcSeconds, &local);
  // Seconds east of UTC, with daylight saving included when it applies at that instant.
  return local.tm_gmtoff;
}

// The UTC instant of a local reading (its offset taken where it lands).
std::time_t UtcOfLocal(std::int64_t localSeconds) {
  // The first look-up treats the local reading as if it were UTC, which can fall on the wrong side
  // of a clock change; the second looks at the corrected instant. Where the offset goes from -5 h
  // to -4 h at 07:00 UTC, the reading 04:00 first gets -5 h and the guess 09:00, then -4 h and the
  // result 08:00 UTC.
  const std::int64_t guess = localSeconds - LocalOffsetAtUtc(static_cast<std::time_t>(localSeconds));
  return static_cast<std::time_t>(localSeconds - LocalOffsetAtUtc(static_cast<std::time_t>(guess)));
}

// `width` is a minimum filled with zeros: 7 with width 2 gives "07", and 12 with width 1 stays
// "12".
void Append(std::string& out, int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  out += text;
}

// Takes exactly `count` ASCII digits, with no sign or space. `pos` moves only on success, but
// `value` may already be changed when this returns false.
bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

}  // namespace

DateTime::DateTime() : m_micro(kMinMicro), m_kind(Kind::Local) {}

// Stores the count without a check, so a caller with a computed count must test its range first or
// go through Checked.
DateTime::DateTime(std::int64_t unixMicro, Kind kind) : m_micro(unixMicro), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind)
    : m_kind(kind) {
  const auto check = [](int value, int low, int high, const char* field) {
    if (value < low || value > high) {
      throw std::out_of_range("DateTime: the " + std::string(field) + " " + std::to_string(value) +
                              " is outside " + std::to_string(low) + ".." + std::to_string(high));
    }
  };
  check(year, kMinYear, kMaxYear, "year");
  check(month, 1, 12, "month");
  // Must follow the year and month checks, because the upper bound depends on both: for February
  // 2023 it is 28.
  check(day, 1, DaysInMonth(year, month), "day");
  check(hour, 0, 23, "hour");
  check(minute, 0, 59, "minute");
  check(second, 0, 59, "second");
  check(millisecond, 0, 999, "millisecond");
  // For 1970-01-02 01:00 this adds one day, 86400000000, and one hour, 3600000000, to give
  // 90000000000.
  m_micro = DaysFromCivil(year, month, day) * TimeSpan::kPerDay + hour * TimeSpan::kPerHour +
            minute * TimeSpan::kPerMinute + second * TimeSpan::kPerSecond +
            std::int64_t{millisecond} * TimeSpan::kPerMillisecond;
}

DateTime DateTime::Checked(std::int64_t unixMicro, Kind kind, const char* what) {
  if (unixMicro < kMinMicro || unixMicro > kMaxMicro) {
    throw std::out_of_range(std::string(what) + ": the result is outside years 1 to 9999");
  }
  return DateTime(unixMicro, kind);
}

DateTime DateTime::UtcNow() { return DateTime(NowMicro(), Kind::Utc); }
// Converted from UTC so that the offset is the one in force at this very instant.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // Compared in seconds, before the multiplication, which could overflow for a large argument. The
  // upper bound divides down to the last whole second of year 9999.
  if (seconds < kMinMicro / TimeSpan::kPerSecond || seconds > kMaxMicro / TimeSpan::kPerSecond) {
    throw std::out_of_range("DateTime.FromUnixSeconds: the result is outside years 1 to 9999");
  }
  return DateTime(seconds * TimeSpan::kPerSecond, Kind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  if (milliseconds < kMinMicro / TimeSpan::kPerMillisecond || milliseconds > kMaxMicro / TimeSpan::kPerMillisecond) {
    throw std::out_of_range("DateTime.FromUnixMilliseconds: the result is outside years 1 to 9999");
  }
  return DateTime(milliseconds * TimeSpan::kPerMillisecond, Kind::Utc);
}

// Gregorian rules for all years: 2000 is a leap year and 1900 is not.
bool DateTime::IsLeapYear(int y) { return year(y).is_leap(); }

int DateTime::DaysInMonth(int y, int m) {
  // Tested before the month is cast to unsigned, where a negative number would become a large one.
  if (m < 1 || m > 12) throw std::out_of_range("DateTime.DaysInMonth: the month " + std::to_string(m) + " is outside 1..12");
  return static_cast<int>(static_cast<unsigned>(
      std::chrono::year_month_day_last(year(y), std::chrono::month_day_last(month(static_cast<unsigned>(m)))).day()));
}

int DateTime::Year() const { return static_cast<int>(Civil(m_micro).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Civil(m_micro).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Civil(m_micro).day())); }
int DateTime::Hour() const { return static_cast<int>(MicroOfDay(m_micro) / TimeSpan::kPerHour); }
// Whole minutes of the day, then the remainder within the hour: 01:02:03 holds 62 whole minutes,
// so this gives 2. Second and Millisecond work the same way.
int DateTime::Minute() const { return static_cast<int>(MicroOfDay(m_micro) / TimeSpan::kPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(MicroOfDay(m_micro) / TimeSpan::kPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(MicroOfDay(m_micro) / TimeSpan::kPerMillisecond % 1000); }

int DateTime::DayOfWeek() const {
  // Day 0, 1970-01-01, gives 4 for Thursday; floor division makes the evening before it day -1 and
  // gives 3.
  return static_cast<int>(std::chrono::weekday(sys_days(days(FloorDiv(m_micro, TimeSpan::kPerDay)))).c_encoding());
}

int DateTime::DayOfYear() const {
  // The difference is 0 on January 1st, hence the added 1; February 1st gives 31 + 1 = 32.
  return static_cast<int>(FloorDiv(m_micro, TimeSpan::kPerDay) - DaysFromCivil(Year(), 1, 1)) + 1;
}

// Cannot drop below the range, since the lowest allowed count is itself a midnight.
DateTime DateTime::Date() const { return DateTime(m_micro - MicroOfDay(m_micro), m_kind); }

TimeSpan DateTime::TimeOfDay() const { return TimeSpan(MicroOfDay(m_micro)); }

DateTime DateTime::ToLocalTime() const {
  if (m_kind == Kind::Local) return *this;
  // Rounded down, so an instant just before 1970 is looked up in second -1 and not in second 0.
  const auto seconds = static_cast<std::time_t>(FloorDiv(m_micro, TimeSpan::kPerSecond));
  return Checked(m_micro + LocalOffsetAtUtc(seconds) * TimeSpan::kPerSecond, Kind::Local, "DateTime.ToLocalTime");
}

DateTime DateTime::ToUniversalTime() const {
  if (m_kind == Kind::Utc) return *this;
  const std::int64_t localSeconds = FloorDiv(m_micro, TimeSpan::kPerSecond);
  // Local minus UTC, in whole seconds. Only this offset is taken from the full count below, so the
  // microseconds survive the conversion.
  const std::int64_t offset = localSeconds - static_cast<std::int64_t>(UtcOfLocal(localSeconds));
  return Checked(m_micro - offset * TimeSpan::kPerSecond, Kind::Utc, "DateTime.ToUniversalTime");
}

std::int64_t DateTime::ToUnixSeconds() const {
  // A local value is converted first, and fractions round down: half a second before 1970 gives
  // -1, not 0.
  return FloorDiv(ToUniversalTime().m_micro, TimeSpan::kPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ToUniversalTime().m_micro, TimeSpan::kPerMillisecond);
}

DateTime DateTime::Add(const TimeSpan& span) const {
  std::int64_t sum = 0;
  // Signed overflow is undefined, so the sum has to be tested as it is formed; Checked alone would
  // come too late.
  if (__builtin_add_overflow(m_micro, span.Microseconds(), &sum)) {
    throw std::out_of_range("DateTime.Add: the result is outside years 1 to 9999");
  }
  // The kind is kept and the zone is not consulted, so adding 24 hours to a local value gives the
  // same clock reading next day even across a clock change.
  return Checked(sum, m_kind, "DateTime.Add");
}

DateTime DateTime::AddMonths(int months) const {
  // 120000 months is more than the whole range spans, so no valid result is refused, and the int
  // sum below cannot overflow.
  constexpr int kMonthLimit = 12 * (kMaxYear + 1);
  if (months < -kMonthLimit || months > kMonthLimit) {
    throw std::out_of_range("DateTime.AddMonths: the result is outside years 1 to 9999");
  }
  // Months counted from January of year 0. For 2024-01-31 plus one month this is 24289, which
  // splits into year 2024 and month 2, and the day is then clamped to 29.
  const int index = Year() * 12 + (Month() - 1) + months;
  const int newYear = index / 12;
  const int newMonth = index % 12 + 1;
  // Must come before DaysInMonth: a negative index can give a month below 1, but its year is then
  // 0 or less and is refused here.
  if (newYear < kMinYear || newYear > kMaxYear) {
    throw std::out_of_range("DateTime.AddMonths: the result is outside years 1 to 9999");
  }
  const int newDay = std::min(Day(), DaysInMonth(newYear, newMonth));
  return DateTime(DaysFromCivil(newYear, newMonth, newDay) * TimeSpan::kPerDay + MicroOfDay(m_micro), m_kind);
}

// The difference of two values in range is about 3.2e17 at most, well within 64 bits.
TimeSpan DateTime::Subtract(const DateTime& other) const { return TimeSpan(m_micro - other.m_micro); }

std::string DateTime::ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

// Parse reads this text back to the same count and kind: a local value has no suffix, and Parse
// takes that as local.
std::string DateTime::ToIsoString() const {
  return ToString("yyyy-MM-dd'T'HH:mm:ss.ffffff") + (IsUtc() ? "Z" : "");
}

std::string DateTime::ToString(std::string_view format) const {
  struct Token {
    std::string_view text;
    int (*value)(const DateTime&);
    int width;
  };
  // The first match wins, so a longer token must stand before a shorter one that begins it, as
  // "yyyy" before "yy". Runs of other lengths are split: "MMM" in March gives "033".
  static constexpr Token kTokens[] = {
      {"yyyy", [](const DateTime& d) { return d.Year(); }, 4},
      {"yy", [](const DateTime& d) { return d.Year() % 100; }, 2},
      {"MM", [](const DateTime& d) { return d.Month(); }, 2},
      {"M", [](const DateTime& d) { return d.Month(); }, 1},
      {"dd", [](const DateTime& d) { return d.Day(); }, 2},
      {"d", [](const DateTime& d) { return d.Day(); }, 1},
      {"HH", [](const DateTime& d) { return d.Hour(); }, 2},
      {"H", [](const DateTime& d) { return d.Hour(); }, 1},
      {"mm", [](const DateTime& d) { return d.Minute(); }, 2},
      {"m", [](const DateTime& d) { return d.Minute(); }, 1},
      {"ss", [](const DateTime& d) { return d.Second(); }, 2},
      {"s", [](const DateTime& d) { return d.Second(); }, 1},
      {"ffffff", [](const DateTime& d) { return static_cast<int>(MicroOfDay(d.m_micro) % TimeSpan::kPerSecond); }, 6},
      {"fff", [](const DateTime& d) { return d.Millisecond(); }, 3},
  };
  std::string out;
  std::size_t pos = 0;
  while (pos < format.size()) {
    if (format[pos] == '\'') {
      const std::size_t close = format.find('\'', pos + 1);
      // An unclosed quote runs to the end of the format; pos then passes the size and ends the
      // loop.
      const std::size_t end = close == std::string_view::npos ? format.size() : close;
      out.append(format.substr(pos + 1, end - pos - 1));
      pos = end + 1;
      continue;
    }
    const Token* match = nullptr;
    for (const Token& token : kTokens) {
      if (format.substr(pos, token.text.size()) == token.text) {
        match = &token;
        break;
      }
    }
    if (match == nullptr) {
      out += format[pos++];
      continue;
    }
    Append(out, match->value(*this), match->width);
    pos += match->text.size();
  }
  return out;
}

DateTime DateTime::Parse(std::string_view text) {
  // Declared to return DateTime although it always throws, so that the checks can be written as
  // `return fail()`.
  const auto fail = [text]() -> DateTime {
    throw std::invalid_argument("DateTime.Parse: '" + std::string(text.substr(0, 64)) +
                                "' is not yyyy-MM-dd[THH:mm[:ss[.ffffff]]][Z]");
  };
  std::size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, micro = 0;
  // Each separator test relies on the size test before it, so the order of these conditions keeps
  // the index within the text.
  if (!ReadDigits(text, pos, 4, y) || pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, mo) ||
      pos >= text.size() || text[pos++] != '-' || !ReadDigits(text, pos, 2, d)) {
    return fail();
  }
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!ReadDigits(text, pos, 2, h) || pos >= text.size() || text[pos++] != ':' || !ReadDigits(text, pos, 2, mi)) {
      return fail();
    }
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadDigits(text, pos, 2, s)) return fail();
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 6) {
          micro = micro * 10 + (text[pos++] - '0');
          ++digits;
        }
        if (digits == 0) return fail();
        // Fills the fraction up to six digits: ".5" becomes 500000 and ".123" becomes 123000. A
        // seventh digit is left unread and fails the end test below.
        for (; digits < 6; ++digits) micro *= 10;
      }
    }
  }
  Kind kind = Kind::Local;
  if (pos < text.size() && text[pos] == 'Z') {
    kind = Kind::Utc;
    ++pos;
  }
  // Leftover text is refused, including a numeric offset such as "+02:00".
  if (pos != text.size()) return fail();
  // Tested here so that bad fields give the invalid_argument of Parse and not the constructor's
  // out_of_range. The month tests must precede DaysInMonth, which throws for a bad month.
  if (y < kMinYear || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) {
    return fail();
  }
  DateTime value(y, mo, d, h, mi, s, 0, kind);
  // The constructor takes only milliseconds, so the fraction is added afterwards. It is below one
  // second and cannot carry the value past the end of year 9999.
  value.m_micro += micro;
  return value;
}

}  // namespace coil::Stdlib
