#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace coil::Stdlib {

// A signed length of time, counted in whole microseconds.
class TimeSpan {
public:
  static constexpr std::int64_t kPerMillisecond = 1000;
  static constexpr std::int64_t kPerSecond = 1000 * kPerMillisecond;
  static constexpr std::int64_t kPerMinute = 60 * kPerSecond;
  static constexpr std::int64_t kPerHour = 60 * kPerMinute;
  static constexpr std::int64_t kPerDay = 24 * kPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t microseconds) : m_micro(microseconds) {}
  // Parts may be negative or exceed their unit; they add up. Throws
  // std::out_of_range when the sum does not fit.
  TimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
           std::int64_t milliseconds = 0);

  // Throw std::out_of_range for NaN, infinities and values that do not fit;
  // the value is rounded to the nearest microsecond.
  static TimeSpan FromDays(double days);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMilliseconds(double milliseconds);

  // "[-][d.]hh:mm:ss[.ffffff]", as ToString writes it; throws std::invalid_argument.
  static TimeSpan Parse(std::string_view text);

  std::int64_t Microseconds() const { return m_micro; }
  // The parts of the span, each with the span's sign.
  std::int64_t Days() const { return m_micro / kPerDay; }
  int Hours() const { return static_cast<int>(m_micro / kPerHour % 24); }
  int Minutes() const { return static_cast<int>(m_micro / kPerMinute % 60); }
  int Seconds() const { return static_cast<int>(m_micro / kPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(m_micro / kPerMillisecond % 1000); }

  double TotalDays() const { return static_cast<double>(m_micro) / kPerDay; }
  double TotalHours() const { return static_cast<double>(m_micro) / kPerHour; }
  double TotalMinutes() const { return static_cast<double>(m_micro) / kPerMinute; }
  double TotalSeconds() const { return static_cast<double>(m_micro) / kPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(m_micro) / kPerMillisecond; }

  // Throw std::out_of_range on overflow.
  TimeSpan Add(const TimeSpan& other) const;
  TimeSpan Subtract(const TimeSpan& other) const;
  TimeSpan Negate() const;
  TimeSpan Duration() const;

  std::string ToString() const;

  friend TimeSpan operator+(const TimeSpan& a, const TimeSpan& b) { return a.Add(b); }
  friend TimeSpan operator-(const TimeSpan& a, const TimeSpan& b) { return a.Subtract(b); }
  friend TimeSpan operator-(const TimeSpan& a) { return a.Negate(); }
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
  friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;

private:
  std::int64_t m_micro = 0;
};

}  // namespace coil::Stdlib
