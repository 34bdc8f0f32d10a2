#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coil::Stdlib {

// One match of a Regex: the subject's matched bytes and every capture group.
// Offsets count bytes from 0.
class RegexMatch {
public:
  RegexMatch() = default;

  bool Success() const { return !m_groups.empty(); }
  // The whole match; empty for a failed match.
  std::string Value() const { return Group(0).value_or(std::string()); }
  int Index() const { return Success() ? m_groups[0].start : -1; }
  int Length() const { return Success() ? m_groups[0].length : 0; }
  // Groups counted with the whole match as 0.
  int GroupCount() const { return static_cast<int>(m_groups.size()); }
  // The text of group `n`; std::nullopt when the group did not take part or does not exist.
  std::optional<std::string> Group(int n) const;
  // Its byte offset, -1 when it did not take part.
  int GroupIndex(int n) const;
  // A named group's text.
  std::optional<std::string> Named(std::string_view name) const;

private:
  friend class Regex;
  struct Span {
    int start = -1;
    int length = 0;
  };
  std::shared_ptr<const std::string> m_subject;
  std::vector<Span> m_groups;
  std::vector<std::pair<std::string, int>> m_names;
};

// A compiled PCRE2 pattern; patterns and subjects are UTF-8 (a subject that
// is not is refused). Patterns and subjects come from scripts, so both
// are bounded in size and every match in the work it may do: a match that
// exceeds the limits fails with an error instead of running on.
class Regex {
public:
  enum Options : int {
    None = 0,
    IgnoreCase = 1,
    // ^ and $ match at every line.
    Multiline = 2,
    // . matches a newline too.
    Singleline = 4,
    // Whitespace and # comments in the pattern are ignored.
    IgnorePatternWhitespace = 8,
  };

  static constexpr std::size_t kMaxPatternLength = 4 * 1024;
  static constexpr std::size_t kMaxSubjectLength = 4 * 1024 * 1024;
  static constexpr std::uint32_t kMatchLimit = 1000000;
  static constexpr std::uint32_t kDepthLimit = 10000;
  static constexpr std::uint32_t kHeapLimitKiB = 16 * 1024;
  static constexpr std::size_t kMaxMatches = 100000;

  // Throws std::invalid_argument with PCRE2's message and the offset for a
  // pattern that does not compile or is too long.
  explicit Regex(std::string_view pattern, int options = None);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  const std::string& Pattern() const { return m_pattern; }
  int GetOptions() const { return m_options; }
  // Capture groups, without the whole match.
  int CaptureCount() const;

  // Every call below throws std::invalid_argument for a subject or start
  // outside its bounds or a subject that is not UTF-8, and std::runtime_error when a match exceeds the limits.
  bool IsMatch(std::string_view subject) const;
  // The first match at or after byte `start`; a failed match when none.
  RegexMatch Match(std::string_view subject, int start = 0) const;
  // Every match, left to right, none overlapping.
  std::vector<RegexMatch> Matches(std::string_view subject) const;
  // Every match replaced; $1, ${name} and $$ in the replacement stand for groups and '$'.
  std::string Replace(std::string_view subject, std::string_view replacement) const;
  // The pieces between matches.
  std::vector<std::string> Split(std::string_view subject) const;

  // `text` with every pattern metacharacter escaped by a backslash.
  static std::string Escape(std::string_view text);

private:
  struct Compiled;
  RegexMatch MatchAt(const std::shared_ptr<const std::string>& subject, std::size_t start, bool notEmptyAtStart,
                     bool checked, const char* what) const;

  std::string m_pattern;
  int m_options = None;
  std::unique_ptr<Compiled> m_compiled;
};

}  // namespace coil::Stdlib
