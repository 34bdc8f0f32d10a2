#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/DateTime.h"
#include "script/stdlib/TimeSpan.h"

namespace coil::Lua {
namespace {

using Stdlib::DateTime;
using Stdlib::TimeSpan;

void BindTimeSpan(Script::Binder& b) {
  b.Value<TimeSpan>("Std.TimeSpan", "A signed length of time, to the microsecond.")
      .Constructor<>("Zero.")
      .Constructor([](std::int64_t h, std::int64_t m, std::int64_t s) { return TimeSpan(0, h, m, s); },
                   "(hours, minutes, seconds); parts may be negative or exceed their unit.",
                   Script::Params{"h", "m", "s"})
      .Constructor([](std::int64_t d, std::int64_t h, std::int64_t m, std::int64_t s) { return TimeSpan(d, h, m, s); },
                   "(days, hours, minutes, seconds).", Script::Params{"d", "h", "m", "s"})
      .Constructor([](std::int64_t d, std::int64_t h, std::int64_t m, std::int64_t s,
                      std::int64_t ms) { return TimeSpan(d, h, m, s, ms); },
                   "(days, hours, minutes, seconds, milliseconds).", Script::Params{"d", "h", "m", "s", "ms"})
      .Static("FromDays", &TimeSpan::FromDays, "A span of so many days, rounded to the microsecond.",
              Script::Params{"days"})
      .Static("FromHours", &TimeSpan::FromHours, "A span of so many hours.", Script::Params{"hours"})
      .Static("FromMinutes", &TimeSpan::FromMinutes, "A span of so many minutes.", Script::Params{"minutes"})
      .Static("FromSeconds", &TimeSpan::FromSeconds, "A span of so many seconds.", Script::Params{"seconds"})
      .Static("FromMilliseconds", &TimeSpan::FromMilliseconds, "A span of so many milliseconds.",
              Script::Params{"milliseconds"})
      .Static(
          "FromMicroseconds", [](std::int64_t micro) { return TimeSpan(micro); }, "A span of so many microseconds.",
          Script::Params{"micro"})
      .Static("Parse", &TimeSpan::Parse, "Reads \"[-][d.]hh:mm:ss[.ffffff]\", as tostring writes it.",
              Script::Params{"text"})
      .Property("Days", &TimeSpan::Days, "Whole days, with the span's sign.")
      .Property("Hours", &TimeSpan::Hours, "Hours of the last day, -23..23.")
      .Property("Minutes", &TimeSpan::Minutes, "Minutes of the last hour, -59..59.")
      .Property("Seconds", &TimeSpan::Seconds, "Seconds of the last minute, -59..59.")
      .Property("Milliseconds", &TimeSpan::Milliseconds, "Milliseconds of the last second, -999..999.")
      .Property("Microseconds", &TimeSpan::Microseconds, "The whole span in microseconds.")
      .Property("TotalDays", &TimeSpan::TotalDays, "The whole span in days.")
      .Property("TotalHours", &TimeSpan::TotalHours, "The whole span in hours.")
      .Property("TotalMinutes", &TimeSpan::TotalMinutes, "The whole span in minutes.")
      .Property("TotalSeconds", &TimeSpan::TotalSeconds, "The whole span in seconds.")
      .Property("TotalMilliseconds", &TimeSpan::TotalMilliseconds, "The whole span in milliseconds.")
      .Method("Add", &TimeSpan::Add, "The sum; an error when it overflows.", Script::Params{"other"})
      .Method("Subtract", &TimeSpan::Subtract, "The difference.", Script::Params{"other"})
      .Method("Negate", &TimeSpan::Negate, "The span with the other sign.")
      .Method("Duration", &TimeSpan::Duration, "The span without its sign.")
      .Operator<Script::Op::Add>("Sum of two spans.")
      .Operator<Script::Op::Sub>("Difference of two spans.")
      .Operator<Script::Op::Unm>("The span with the other sign.")
      .Operator<Script::Op::Lt>("Shorter than.")
      .Operator<Script::Op::Le>("Not longer than.")
      .ToString(&TimeSpan::ToString, "\"[-][d.]hh:mm:ss[.ffffff]\".");
}

}  // namespace

void BindDateTime(Script::Binder& b) {
  BindTimeSpan(b);
  b.Enum<DateTime::Kind>("Std.DateTimeKind", "Which clock a date and time is read on.")
      .Value("Local", DateTime::Kind::Local, "The machine's local time.")
      .Value("Utc", DateTime::Kind::Utc, "Coordinated universal time.");
  b.Value<DateTime>("Std.DateTime",
                    "A date and time from year 1 to 9999, to the microsecond, on the local or the UTC clock. "
                    "Comparisons take the readings as they stand.")
      .Constructor<>("0001-01-01 00:00:00, local.")
      .Constructor([](int y, int mo, int d) { return DateTime(y, mo, d); }, "(year, month, day), local midnight.",
                   Script::Params{"y", "mo", "d"})
      .Constructor([](int y, int mo, int d, int h, int mi, int s) { return DateTime(y, mo, d, h, mi, s); },
                   "(year, month, day, hour, minute, second), local.", Script::Params{"y", "mo", "d", "h", "mi", "s"})
      .Constructor([](int y, int mo, int d, int h, int mi, int s,
                      int ms) { return DateTime(y, mo, d, h, mi, s, ms); },
                   "(year, month, day, hour, minute, second, millisecond), local.",
                   Script::Params{"y", "mo", "d", "h", "mi", "s", "ms"})
      .Constructor([](int y, int mo, int d, int h, int mi, int s, int ms,
                      DateTime::Kind kind) { return DateTime(y, mo, d, h, mi, s, ms, kind); },
                   "(year, month, day, hour, minute, second, millisecond, DateTimeKind).",
                   Script::Params{"y", "mo", "d", "h", "mi", "s", "ms", "kind"})
      .StaticProperty("Now", &DateTime::Now, "The local date and time now.")
      .StaticProperty("UtcNow", &DateTime::UtcNow, "The UTC date and time now.")
      .StaticProperty("Today", &DateTime::Today, "Local midnight of today.")
      .Static("FromUnixSeconds", &DateTime::FromUnixSeconds, "The UTC time so many seconds after 1970-01-01 UTC.",
              Script::Params{"seconds"})
      .Static("FromUnixMilliseconds", &DateTime::FromUnixMilliseconds,
              "The UTC time so many milliseconds after 1970-01-01 UTC.", Script::Params{"milliseconds"})
      .Static("Parse", &DateTime::Parse,
              "Reads \"yyyy-MM-dd[THH:mm[:ss[.ffffff]]][Z]\" (a space may stand for T); Z makes it UTC.",
              Script::Params{"text"})
      .Static("IsLeapYear", &DateTime::IsLeapYear, "Whether the year has a February 29th.", Script::Params{"year"})
      .Static("DaysInMonth", &DateTime::DaysInMonth, "Days of the month (1..12) in the year.",
              Script::Params{"year", "month"})
      .Property("Year", &DateTime::Year, "1..9999.")
      .Property("Month", &DateTime::Month, "1..12.")
      .Property("Day", &DateTime::Day, "Day of the month, from 1.")
      .Property("Hour", &DateTime::Hour, "0..23.")
      .Property("Minute", &DateTime::Minute, "0..59.")
      .Property("Second", &DateTime::Second, "0..59.")
      .Property("Millisecond", &DateTime::Millisecond, "0..999.")
      .Property("DayOfWeek", &DateTime::DayOfWeek, "0 for Sunday to 6 for Saturday.")
      .Property("DayOfYear", &DateTime::DayOfYear, "1 for January 1st.")
      .Property("Kind", &DateTime::GetKind, "Which clock it is read on (DateTimeKind).")
      .Property("IsUtc", &DateTime::IsUtc, "Read on the UTC clock.")
      .Property("Date", &DateTime::Date, "The same day at midnight.")
      .Property("TimeOfDay", &DateTime::TimeOfDay, "The time since midnight (TimeSpan).")
      .Method("ToLocalTime", &DateTime::ToLocalTime, "The same instant on the local clock.")
      .Method("ToUniversalTime", &DateTime::ToUniversalTime, "The same instant on the UTC clock.")
      .Method("ToUnixSeconds", &DateTime::ToUnixSeconds, "Whole seconds since 1970-01-01 UTC.")
      .Method("ToUnixMilliseconds", &DateTime::ToUnixMilliseconds, "Whole milliseconds since 1970-01-01 UTC.")
      .Method("Add", &DateTime::Add, "Later by a TimeSpan; an error outside years 1 to 9999.", Script::Params{"span"})
      .Method("AddDays", &DateTime::AddDays, "Later by so many days (negative: earlier).", Script::Params{"days"})
      .Method("AddHours", &DateTime::AddHours, "Later by so many hours.", Script::Params{"hours"})
      .Method("AddMinutes", &DateTime::AddMinutes, "Later by so many minutes.", Script::Params{"minutes"})
      .Method("AddSeconds", &DateTime::AddSeconds, "Later by so many seconds.", Script::Params{"seconds"})
      .Method("AddMilliseconds", &DateTime::AddMilliseconds, "Later by so many milliseconds.",
              Script::Params{"milliseconds"})
      .Method("AddMonths", &DateTime::AddMonths, "Calendar months later; the day is clamped to the month's length.",
              Script::Params{"months"})
      .Method("AddYears", &DateTime::AddYears, "Calendar years later; February 29th becomes the 28th.",
              Script::Params{"years"})
      .Method("Subtract", static_cast<Stdlib::TimeSpan (DateTime::*)(const DateTime&) const>(&DateTime::Subtract),
              "The time from another date to this one.", Script::Params{"other"})
      .Method("Subtract", static_cast<DateTime (DateTime::*)(const TimeSpan&) const>(&DateTime::Subtract),
              "Earlier by a TimeSpan.", Script::Params{"span"})
      .Method("ToString", static_cast<std::string (DateTime::*)(std::string_view) const>(&DateTime::ToString),
              "Formatted: yyyy yy MM M dd d HH H mm m ss s fff ffffff, 'quoted text' as it is.",
              Script::Params{"format"})
      .Method("ToString", static_cast<std::string (DateTime::*)() const>(&DateTime::ToString),
              "\"yyyy-MM-dd HH:mm:ss\".")
      .Method("ToIsoString", &DateTime::ToIsoString, "\"yyyy-MM-ddTHH:mm:ss.ffffff\", with Z when UTC.")
      .Operator(
          Script::Op::Add, [](const DateTime& d, const TimeSpan& s) { return d + s; }, "Later by a TimeSpan.")
      .Operator(
          Script::Op::Sub, [](const DateTime& a, const DateTime& b) { return a - b; }, "The TimeSpan between two dates.")
      .Operator(
          Script::Op::Sub, [](const DateTime& d, const TimeSpan& s) { return d - s; }, "Earlier by a TimeSpan.")
      .Operator<Script::Op::Lt>("Earlier than.")
      .Operator<Script::Op::Le>("Not later than.")
      .ToString(static_cast<std::string (DateTime::*)() const>(&DateTime::ToString), "\"yyyy-MM-dd HH:mm:ss\".");
}

}  // namespace coil::Lua
