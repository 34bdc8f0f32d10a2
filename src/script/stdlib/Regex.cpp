/*
 * Runs script patterns through PCRE2 with bounded input sizes and bounded matching work. The
 * constructor compiles the pattern once and stores the limits in a match context that later calls
 * reuse. Match and Matches go through MatchAt, which turns PCRE2's offsets into a RegexMatch;
 * IsMatch builds on Match and Split on Matches, while Replace calls PCRE2's own substitution. A
 * RegexMatch shares ownership of a copy of the subject, so it stays valid after the caller's text
 * and the Regex are gone.
 */
#include "script/stdlib/Regex.h"

// PCRE2 needs this before its header is included; 8 maps the plain function names to the
// byte-string versions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

namespace coil::Stdlib {
namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  // A negative result means that PCRE2 has no text for the code or that the text did not fit, so
  // the number is reported instead.
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

void CheckSubject(std::string_view subject, const char* what) {
  if (subject.size() > Regex::kMaxSubjectLength) {
    throw std::invalid_argument(std::string(what) + ": the subject is " + std::to_string(subject.size()) +
                                " bytes long, more than " + std::to_string(Regex::kMaxSubjectLength));
  }
}

}  // namespace

// Owns the PCRE2 objects and keeps their types out of the header. Both free functions accept null,
// so a constructor that throws halfway still releases what it had made.
struct Regex::Compiled {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  ~Compiled() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

std::optional<std::string> RegexMatch::Group(int n) const {
  // A group that took no part keeps start -1 and gives std::nullopt, which differs from a group
  // that matched an empty string. A failed match has no groups, so even group 0 gives
  // std::nullopt.
  if (n < 0 || n >= GroupCount() || m_groups[n].start < 0) return std::nullopt;
  return m_subject->substr(m_groups[n].start, m_groups[n].length);
}

int RegexMatch::GroupIndex(int n) const {
  if (n < 0 || n >= GroupCount()) return -1;
  return m_groups[n].start;
}

std::optional<std::string> RegexMatch::Named(std::string_view name) const {
  for (const auto& [groupName, number] : m_names) {
    if (groupName == name) return Group(number);
  }
  return std::nullopt;
}

Regex::Regex(std::string_view pattern, int options)
    : m_pattern(pattern), m_options(options), m_compiled(std::make_unique<Compiled>()) {
  if (pattern.size() > kMaxPatternLength) {
    throw std::invalid_argument("Regex: the pattern is " + std::to_string(pattern.size()) + " bytes long, more than " +
                                std::to_string(kMaxPatternLength));
  }
  // The known options fill the bits of 15, so 5 (IgnoreCase and Singleline) passes and 16 is
  // refused.
  if ((options & ~(IgnoreCase | Multiline | Singleline | IgnorePatternWhitespace)) != 0) {
    throw std::invalid_argument("Regex: unknown options " + std::to_string(options));
  }
  // UTF-8 patterns and subjects. Subjects are checked once per call, not per
  // match (PCRE2_MATCH_INVALID_UTF would check again at every match: quadratic).
  std::uint32_t flags = PCRE2_UTF;
  if (options & IgnoreCase) flags |= PCRE2_CASELESS;
  if (options & Multiline) flags |= PCRE2_MULTILINE;
  if (options & Singleline) flags |= PCRE2_DOTALL;
  if (options & IgnorePatternWhitespace) flags |= PCRE2_EXTENDED;
  int error = 0;
  PCRE2_SIZE offset = 0;
  m_compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_pattern.data()), m_pattern.size(), flags, &error,
                                   &offset, nullptr);
  if (m_compiled->code == nullptr) {
    throw std::invalid_argument("Regex: the pattern does not compile at byte " + std::to_string(offset) + ": " +
                                ErrorText(error));
  }
  m_compiled->context = pcre2_match_context_create(nullptr);
  if (m_compiled->context == nullptr) throw std::bad_alloc();
  // Each limit makes PCRE2 return a negative code instead of running on, which MatchAt and Replace
  // turn into std::runtime_error. The heap limit is in KiB, so 16 * 1024 means 16 MiB.
  pcre2_set_match_limit(m_compiled->context, kMatchLimit);
  pcre2_set_depth_limit(m_compiled->context, kDepthLimit);
  pcre2_set_heap_limit(m_compiled->context, kHeapLimitKiB);
}

// These are defaulted here because std::unique_ptr needs the full definition of Compiled to
// destroy it, and the header just declares it.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

int Regex::CaptureCount() const {
  std::uint32_t count = 0;
  pcre2_pattern_info(m_compiled->code, PCRE2_INFO_CAPTURECOUNT, &count);
  return static_cast<int>(count);
}

// Runs one search from start and copies the result out of PCRE2's match data, which is freed on
// return. Set notEmptyAtStart to refuse an empty match exactly at start, and set checked just when
// this same subject has already passed the UTF-8 check, since PCRE2's behavior on invalid text is
// undefined without it.
RegexMatch Regex::MatchAt(const std::shared_ptr<const std::string>& subject, std::size_t start, bool notEmptyAtStart,
                          bool checked, const char* what) const {
  struct DataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
  };
  // Sized from the pattern, the data has room for every group, so pcre2_match does not return 0,
  // its sign that the offsets did not fit.
  std::unique_ptr<pcre2_match_data, DataDeleter> data(
      pcre2_match_data_create_from_pattern(m_compiled->code, nullptr));
  if (!data) throw std::bad_alloc();
  const std::uint32_t flags = (notEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0) | (checked ? PCRE2_NO_UTF_CHECK : 0);
  const int rc = pcre2_match(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(subject->data()), subject->size(), start,
                             flags, data.get(), m_compiled->context);
  RegexMatch match;
  if (rc == PCRE2_ERROR_NOMATCH) return match;
  // The UTF-8 error codes run downward from ERR1 to ERR21, which is why the comparison looks
  // reversed.
  if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) {
    throw std::invalid_argument(std::string(what) + ": the subject is not UTF-8 (" + ErrorText(rc) + ")");
  }
  // Exceeded limits end up here, and so does a start that falls inside a multi-byte character.
  if (rc < 0) throw std::runtime_error(std::string(what) + ": the match failed: " + ErrorText(rc));
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  const int groups = CaptureCount() + 1;
  match.m_subject = subject;
  match.m_groups.resize(groups);
  // rc is one more than the highest group that was set. For (a)|(b) on "a", groups is 3 but rc is
  // 2, so group 2 keeps its default start of -1. On "b" rc is 3 and group 1 is PCRE2_UNSET, with
  // the same outcome.
  for (int i = 0; i < groups && i < rc; ++i) {
    if (ovector[2 * i] == PCRE2_UNSET) continue;
    match.m_groups[i] = {static_cast<int>(ovector[2 * i]), static_cast<int>(ovector[2 * i + 1] - ovector[2 * i])};
  }
  std::uint32_t nameCount = 0, entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(m_compiled->code, PCRE2_INFO_NAMECOUNT, &nameCount);
  pcre2_pattern_info(m_compiled->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(m_compiled->code, PCRE2_INFO_NAMETABLE, &table);
  for (std::uint32_t i = 0; i < nameCount; ++i) {
    // An entry holds the group number in two bytes, high byte first, then the name ending in a
    // zero byte. Bytes 0 and 2 followed by "year" name group 2.
    const PCRE2_SPTR entry = table + i * entrySize;
    const int number = (entry[0] << 8) | entry[1];
    match.m_names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
  return match;
}

bool Regex::IsMatch(std::string_view subject) const { return Match(subject).Success(); }

RegexMatch Regex::Match(std::string_view subject, int start) const {
  CheckSubject(subject, "Regex.Match");
  // A start equal to the size is allowed, so that an empty match at the very end can be found.
  if (start < 0 || static_cast<std::size_t>(start) > subject.size()) {
    throw std::invalid_argument("Regex.Match: the start " + std::to_string(start) + " is outside 0.." +
                                std::to_string(subject.size()));
  }
  return MatchAt(std::make_shared<const std::string>(subject), static_cast<std::size_t>(start), false, false,
                 "Regex.Match");
}

// Searches again from the end of the previous match until nothing is found. After an empty match
// the next search starts at the same place but may not be empty there, otherwise the loop would
// never advance. For x* on "ab" this gives empty matches at 0, 1 and 2.
std::vector<RegexMatch> Regex::Matches(std::string_view subject) const {
  CheckSubject(subject, "Regex.Matches");
  const auto shared = std::make_shared<const std::string>(subject);
  std::vector<RegexMatch> matches;
  std::size_t start = 0;
  bool afterEmpty = false;
  bool checked = false;
  while (start <= shared->size()) {
    RegexMatch match = MatchAt(shared, start, afterEmpty, checked, "Regex.Matches");
    // The first search starts at 0 and so has checked the whole subject, which is const and cannot
    // change afterwards.
    checked = true;
    if (!match.Success()) {
      // After an empty match, try one character further before giving up.
      if (!afterEmpty || start >= shared->size()) break;
      ++start;
      // Whole characters: skip UTF-8 continuation bytes.
      while (start < shared->size() && (static_cast<unsigned char>((*shared)[start]) & 0xC0) == 0x80) ++start;
      // The new start has not been tried yet, so an empty match is allowed there again.
      afterEmpty = false;
      continue;
    }
    // Tested before adding, so exactly kMaxMatches matches are returned and one more throws.
    if (matches.size() == kMaxMatches) {
      throw std::runtime_error("Regex.Matches: more than " + std::to_string(kMaxMatches) + " matches");
    }
    start = static_cast<std::size_t>(match.Index() + match.Length());
    // Read the length before the move below, which leaves the match without its groups.
    afterEmpty = match.Length() == 0;
    matches.push_back(std::move(match));
  }
  return matches;
}

std::string Regex::Replace(std::string_view subject, std::string_view replacement) const {
  CheckSubject(subject, "Regex.Replace");
  CheckSubject(replacement, "Regex.Replace");
  constexpr std::uint32_t kFlags = PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
  std::string out(subject.size() + replacement.size() + 64, '\0');
  // The first try uses a guessed size. If it is too small, the overflow flag makes PCRE2 report
  // the size needed, including a closing zero, and the second try uses that. Replacing 100
  // one-byte matches by 10 bytes each starts with 174 bytes, is told 1001, and ends with a string
  // of 1000.
  for (int attempt = 0; attempt < 2; ++attempt) {
    PCRE2_SIZE length = out.size();
    const int rc = pcre2_substitute(m_compiled->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                                    kFlags, nullptr, m_compiled->context,
                                    reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                                    reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
    if (rc == PCRE2_ERROR_NOMEMORY && attempt == 0) {
      if (length > kMaxSubjectLength) {
        throw std::runtime_error("Regex.Replace: the result would be longer than " +
                                 std::to_string(kMaxSubjectLength) + " bytes");
      }
      out.resize(length);
      continue;
    }
    if (rc < 0) throw std::runtime_error("Regex.Replace: " + ErrorText(rc));
    out.resize(length);
    return out;
  }
  throw std::runtime_error("Regex.Replace: the result did not fit");
}

std::vector<std::string> Regex::Split(std::string_view subject) const {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (const RegexMatch& match : Matches(subject)) {
    const auto at = static_cast<std::size_t>(match.Index());
    // Empty matches at either end would just add empty pieces. An empty pattern on "abc" matches
    // at 0, 1, 2 and 3; skipping the first and last leaves "a", "b" and "c".
    if (match.Length() == 0 && (at == 0 || at == subject.size())) continue;
    pieces.emplace_back(subject.substr(from, at - from));
    from = at + match.Length();
  }
  // The tail is added even when empty, so splitting "a," at commas gives "a" and "", and a subject
  // without matches comes back whole.
  pieces.emplace_back(subject.substr(from));
  return pieces;
}

std::string Regex::Escape(std::string_view text) {
  // Space and # are listed so that they stay literal under IgnorePatternWhitespace too.
  static constexpr std::string_view kSpecial = "\\^$.|?*+()[]{}-#/ \t\n\r\f\v";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (kSpecial.find(c) != std::string_view::npos) {
      // The continue statements move on to the next character of the text, skipping the append
      // after the switch. The default case adds just the backslash and lets that append add the
      // character, so "a.b" becomes "a\.b".
      switch (c) {
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\f': out += "\\f"; continue;
        case '\v': out += "\\v"; continue;
        default: out += '\\';
      }
    }
    out += c;
  }
  return out;
}

}  // namespace coil::Stdlib
