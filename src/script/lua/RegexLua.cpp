/*
 * Registers compiled patterns, their options and their match results with scripts. A script
 * compiles a Regex once and then runs it against any number of subjects; Match answers one
 * RegexMatch and Matches a table of them. Offsets throughout are bytes counted from 0.
 */
#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/Regex.h"

namespace coil::Lua {

void BindRegex(Script::Binder& b) {
  using Stdlib::Regex;
  using Stdlib::RegexMatch;
  // Scripts combine options by adding plain integers, so each may be added only once: doubling one
  // gives a different number, not the same option again.
  b.Enum<Regex::Options>("Std.RegexOptions", "Options of a Regex, added together.")
      .Value("None", Regex::None, "None.")
      .Value("IgnoreCase", Regex::IgnoreCase, "Letters match either case.")
      .Value("Multiline", Regex::Multiline, "^ and $ match at every line.")
      .Value("Singleline", Regex::Singleline, ". matches a newline too.")
      .Value("IgnorePatternWhitespace", Regex::IgnorePatternWhitespace, "Whitespace and # comments in the pattern are ignored.");
  // Lua's string positions count from 1, so a match with Index 4 and Length 3 is string.sub(s, 5,
  // 7). A failed match is still a value, with Success false. A group that took no part is nil from
  // Group, which keeps it apart from a group that matched the empty string.
  b.Value<RegexMatch>("Std.RegexMatch", "One match of a Regex; byte offsets count from 0.")
      .Property("Success", &RegexMatch::Success, "Whether anything matched.")
      .Property("Value", &RegexMatch::Value, "The matched text; empty for a failed match.")
      .Property("Index", &RegexMatch::Index, "Byte offset of the match; -1 for a failed match.")
      .Property("Length", &RegexMatch::Length, "Bytes matched.")
      .Property("GroupCount", &RegexMatch::GroupCount, "Groups, the whole match (group 0) included.")
      .Method("Group", &RegexMatch::Group, "The text of group n (0: the whole match); nil if it took no part.",
              Script::Params{"n"})
      .Method("GroupIndex", &RegexMatch::GroupIndex, "Byte offset of group n; -1 if it took no part.",
              Script::Params{"n"})
      .Method("Named", &RegexMatch::Named, "The text of the named group; nil if it took no part.",
              Script::Params{"name"});
  // A constructor has no address to bind, so lambdas stand in for the two forms. The start of
  // Match is a byte offset from 0: after a match at Index 4 with Length 3, the search goes on from
  // 7. After an empty match Index + Length is the same place again, so a script's own loop has to
  // step further; Matches returns them all in one call.
  b.Class<Regex>("Std.Regex",
                 "A compiled PCRE2 pattern (UTF-8). Patterns up to 4 KiB, subjects up to 4 MiB; a match that does "
                 "too much work fails with an error instead of running on.")
      .Constructor([](std::string_view pattern) { return Regex(pattern); },
                   "Compiles a pattern; an error names the offset.",
                   Script::Params{"pattern"})
      .Constructor([](std::string_view pattern, int options) { return Regex(pattern, options); },
                   "Compiles a pattern with RegexOptions added together.", Script::Params{"pattern", "options"})
      .Static("Escape", &Regex::Escape, "The text with every metacharacter escaped, to match it literally.",
              Script::Params{"s"})
      .Property("Pattern", &Regex::Pattern, "The pattern as given.")
      .Property("Options", &Regex::GetOptions, "The options as given.")
      .Property("CaptureCount", &Regex::CaptureCount, "Capture groups in the pattern.")
      .Method("IsMatch", &Regex::IsMatch, "Whether the pattern matches anywhere in the subject.",
              Script::Params{"subject"})
      .Method("Match", &Regex::Match, "The first match at or after the byte offset (0 for the start).",
              Script::Params{"subject", "start"})
      .Method(
          "Match", [](const Regex& regex, std::string_view subject) { return regex.Match(subject); },
          "The first match.", Script::Params{"subject"})
      .Method("Matches", &Regex::Matches, "Every match, left to right, as a table of RegexMatch.",
              Script::Params{"subject"})
      .Method("Replace", &Regex::Replace, "Every match replaced; $1, ${name} and $$ stand for groups and '$'.",
              Script::Params{"subject", "replacement"})
      .Method("Split", &Regex::Split, "The pieces between matches, as a table of strings.", Script::Params{"subject"});
}

}  // namespace coil::Lua
