/*
 * Does the arithmetic and text conversion for time spans held as one signed 64-bit count of
 * microseconds. Sums, products and conversions from double are checked before a TimeSpan is built
 * from them, so an overflow throws instead of wrapping. ToString and Parse work on the same text
 * form, and both take care of the most negative count, whose magnitude does not fit in a signed
 * 64-bit integer.
 */
#include "script/stdlib/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace coil::Stdlib {
namespace {

// The parameter what names the script call in the error text.
std::int64_t CheckedAdd(std::int64_t a, std::int64_t b, const char* what) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) throw std::out_of_range(std::string(what) + ": the time span overflows");
  return sum;
}

std::int64_t CheckedMul(std::int64_t a, std::int64_t b, const char* what) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    throw std::out_of_range(std::string(what) + ": the time span overflows");
  }
  return product;
}

// Scales to microseconds and rounds, halves going away from zero: 0.0007 milliseconds is 0.7 and
// becomes 1.
TimeSpan FromUnits(double count, std::int64_t unit, const char* what) {
  const double micro = std::round(count * static_cast<double>(unit));
  // 2^63 as a double; every double below it converts exactly.
  constexpr double kLimit = 9223372036854775808.0;
  // This must come before the cast, which is undefined for values outside the 64-bit range. The
  // bounds differ because -2^63 fits and 2^63 does not.
  if (!std::isfinite(micro) || micro >= kLimit || micro < -kLimit) {
    throw std::out_of_range(std::string(what) + ": the time span overflows");
  }
  return TimeSpan(static_cast<std::int64_t>(micro));
}

// Reads digits [pos, pos + n) (n 0: as many as there are) into value.
bool ReadNumber(std::string_view text, std::size_t& pos, std::int64_t& value, std::size_t n = 0) {
  // pos moves just on success. With n 2, "123" is read as 12 and pos stops at the 3, where the
  // caller's test for the next separator fails. A number too large for 64 bits is refused by
  // from_chars.
  std::size_t end = pos;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9' && (n == 0 || end - pos < n)) ++end;
  if (end == pos || (n != 0 && end - pos != n)) return false;
  const auto result = std::from_chars(text.data() + pos, text.data() + end, value);
  if (result.ec != std::errc{}) return false;
  pos = end;
  return true;
}

}  // namespace

TimeSpan::TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                   std::int64_t milliseconds) {
  constexpr const char* kWhat = "TimeSpan";
  // Every product and partial sum is checked. One day and -1 hours give 86400000000 - 3600000000 =
  // 82800000000, which is 23 hours.
  std::int64_t total = CheckedMul(days, kPerDay, kWhat);
  total = CheckedAdd(total, CheckedMul(hours, kPerHour, kWhat), kWhat);
  total = CheckedAdd(total, CheckedMul(minutes, kPerMinute, kWhat), kWhat);
  total = CheckedAdd(total, CheckedMul(seconds, kPerSecond, kWhat), kWhat);
  m_micro = CheckedAdd(total, CheckedMul(milliseconds, kPerMillisecond, kWhat), kWhat);
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, kPerDay, "TimeSpan.FromDays"); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, kPerHour, "TimeSpan.FromHours"); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, kPerMinute, "TimeSpan.FromMinutes"); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, kPerSecond, "TimeSpan.FromSeconds"); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, kPerMillisecond, "TimeSpan.FromMilliseconds");
}

TimeSpan TimeSpan::Add(const TimeSpan& other) const {
  return TimeSpan(CheckedAdd(m_micro, other.m_micro, "TimeSpan.Add"));
}

TimeSpan TimeSpan::Subtract(const TimeSpan& other) const {
  std::int64_t difference = 0;
  // Subtracts directly instead of adding the negated value, because the most negative span has no
  // negation and would throw even where the difference fits.
  if (__builtin_sub_overflow(m_micro, other.m_micro, &difference)) {
    throw std::out_of_range("TimeSpan.Subtract: the time span overflows");
  }
  return TimeSpan(difference);
}

TimeSpan TimeSpan::Negate() const {
  if (m_micro == std::numeric_limits<std::int64_t>::min()) {
    throw std::out_of_range("TimeSpan.Negate: the time span overflows");
  }
  return TimeSpan(-m_micro);
}

// Throws for the most negative span, through Negate.
TimeSpan TimeSpan::Duration() const { return m_micro < 0 ? Negate() : *this; }

std::string TimeSpan::ToString() const {
  // The magnitude as unsigned, so that the most negative span prints too.
  const bool negative = m_micro < 0;
  // Adding 1 before negating keeps the most negative count in range, and the 1 is given back after
  // the cast: -5 becomes -4, then 4, then 5.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(m_micro + 1)) + 1 : static_cast<std::uint64_t>(m_micro);
  const auto perDay = static_cast<std::uint64_t>(kPerDay);
  const std::uint64_t days = magnitude / perDay;
  const std::uint64_t rest = magnitude % perDay;
  char text[64];
  // length is where the next piece is written. The longest result, -106751991.04:00:54.775808, has
  // 26 characters and fits the buffer easily.
  int length = std::snprintf(text, sizeof text, "%s", negative ? "-" : "");
  if (days != 0) length += std::snprintf(text + length, sizeof text - length, "%llu.", static_cast<unsigned long long>(days));
  // Days are already taken out, so the hours stay below 24. A count of 90061500000 prints as
  // 1.01:01:01.500000.
  length += std::snprintf(text + length, sizeof text - length, "%02llu:%02llu:%02llu",
                          static_cast<unsigned long long>(rest / kPerHour),
                          static_cast<unsigned long long>(rest / kPerMinute % 60),
                          static_cast<unsigned long long>(rest / kPerSecond % 60));
  // Whole seconds print no fraction. Otherwise the padding to six digits keeps the place value, so
  // 5 microseconds print as .000005.
  if (rest % kPerSecond != 0) {
    std::snprintf(text + length, sizeof text - length, ".%06llu", static_cast<unsigned long long>(rest % kPerSecond));
  }
  return text;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  const auto fail = [text]() -> TimeSpan {
    throw std::invalid_argument("TimeSpan.Parse: '" + std::string(text.substr(0, 64)) +
                                "' is not [-][d.]hh:mm:ss[.ffffff]");
  };
  std::size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++pos;
  std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, micro = 0;
  const std::size_t dot = text.find('.', pos);
  const std::size_t colon = text.find(':', pos);
  // A dot before the first colon ends the days; a later one starts the fraction. In "1.02:03:04.5"
  // the first dot is at 1 and the colon at 4, so 1 is the day count.
  if (dot != std::string_view::npos && dot < colon) {
    // Reading text[pos] needs no length test, since the dot found above stops the digits at or
    // before it.
    if (!ReadNumber(text, pos, days) || text[pos] != '.') return fail();
    ++pos;
  }
  // The length is tested before each separator is read and stepped over, so text that ends early
  // fails without reading past its end.
  if (!ReadNumber(text, pos, hours, 2) || pos >= text.size() || text[pos++] != ':' ||
      !ReadNumber(text, pos, minutes, 2) || pos >= text.size() || text[pos++] != ':' ||
      !ReadNumber(text, pos, seconds, 2)) {
    return fail();
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    // More than six digits are refused rather than rounded.
    if (!ReadNumber(text, pos, micro) || pos - start > 6) return fail();
    // Scales the fraction to microseconds: ".5" has one digit, so 5 is multiplied by ten five
    // times and becomes 500000.
    for (std::size_t digits = pos - start; digits < 6; ++digits) micro *= 10;
  }
  // Trailing text is refused, and so is "24:00:00", which has to be written as "1.00:00:00".
  if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return fail();
  // Negative spans are summed negatively, so that the most negative one fits.
  const std::int64_t sign = negative ? -1 : 1;
  // For the most negative span the parts add up to -9223372036854000000, and adding -775808
  // reaches the minimum exactly.
  return TimeSpan(sign * days, sign * hours, sign * minutes, sign * seconds) + TimeSpan(sign * micro);
}

}  // namespace coil::Stdlib
