/*
 * Reads the textual signatures of bound members and rewrites their types in the notation of Lua
 * annotations. Parse cuts a signature into parameter and result types with bracket-aware searches,
 * so commas inside callbacks and tables don't split it. AnnotationType then peels one layer off a
 * type at a time and calls itself on the pieces, directly or through CallbackAnnotation and
 * UnionAnnotation. Text that fits no known form gives empty lists or "any" instead of an error.
 */
#include "bind/ApiSignature.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace coil::Script {
namespace {

constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kCallback = "fun(";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool Opens(char c) { return c == '(' || c == '[' || c == '{' || c == '<'; }
bool Closes(char c) { return c == ')' || c == ']' || c == '}' || c == '>'; }

// The position of `separator` at bracket depth 0 from `from` on, or npos.
std::size_t FindTopLevel(std::string_view text, char separator, std::size_t from = 0) {
  // Depth counts from `from`, which must itself lie outside brackets. A closer without an opener
  // leaves the depth at 0, so the '>' of an arrow does not hide the separators after it.
  int depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (depth == 0 && text[i] == separator) return i;
    if (Opens(text[i])) ++depth;
    if (Closes(text[i]) && depth > 0) --depth;
  }
  return std::string_view::npos;
}

// The position of the bracket closing the one at `open`, or npos.
std::size_t MatchingClose(std::string_view text, std::size_t open) {
  // Bracket kinds are not told apart. For "(a, fun(b): c) -> d" from 0 the depth runs 1, 2, 1, 0
  // and the result is 13.
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (Opens(text[i])) ++depth;
    if (Closes(text[i]) && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// Dotted names of letters, digits and underscores, as bound classes are named.
bool IsScriptName(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    // A dot counts only with a name on both sides: "Snake.SnakeCS" passes, while "a..b" and "a."
    // fail.
    const bool dotBetweenNames = c == '.' && i > 0 && i + 1 < name.size() && name[i + 1] != '.';
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && !dotBetweenNames) return false;
  }
  return true;
}

// `close` is the index of the parenthesis matching the one in "fun(". Parameters are numbered from
// 1, so "fun(integer): boolean" becomes "fun(arg1: integer): boolean".
std::string CallbackAnnotation(std::string_view type, std::size_t close) {
  std::string text = "fun(";
  int position = 0;
  for (const std::string& param : SplitTypeList(type.substr(kCallback.size(), close - kCallback.size()))) {
    if (position > 0) text += ", ";
    text += "arg" + std::to_string(++position) + ": " + AnnotationType(param);
  }
  text += ")";
  const std::string_view rest = Trim(type.substr(close + 1));
  if (rest.starts_with(':')) text += ": " + AnnotationType(rest.substr(1));
  return text;
}

std::string UnionAnnotation(std::string_view type) {
  std::string text;
  for (std::size_t start = 0;;) {
    const std::size_t bar = FindTopLevel(type, '|', start);
    if (!text.empty()) text += "|";
    // For the last alternative npos serves as the length and takes the rest of the text. Each
    // piece has no top-level bar left, so the recursion through AnnotationType ends.
    text += AnnotationType(type.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return text;
    start = bar + 1;
  }
}

}  // namespace

ApiSignature ApiSignature::Parse(std::string_view text, std::vector<std::string> names) {
  ApiSignature signature;
  signature.names = std::move(names);
  text = Trim(text);
  // Text without a complete parameter list returns early with the names set and both type lists
  // empty, so callers must be ready for missing params and results.
  if (!text.starts_with('(')) return signature;
  const std::size_t close = MatchingClose(text, 0);
  if (close == std::string_view::npos) return signature;
  signature.params = SplitTypeList(text.substr(1, close - 1));
  const std::string_view rest = text.substr(close + 1);
  // Results are read only when the arrow directly follows the closing parenthesis; otherwise the
  // list stays empty.
  if (rest.starts_with(kArrow)) signature.results = SplitTypeList(rest.substr(kArrow.size()));
  return signature;
}

std::string ApiSignature::ParamName(std::size_t index) const {
  return index < names.size() ? names[index] : "arg" + std::to_string(index + 1);
}

std::string ApiSignature::Text() const {
  std::string text = "(";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i > 0) text += ", ";
    if (i < names.size()) text += names[i] + ": ";
    text += params[i];
  }
  text += ")";
  for (std::size_t i = 0; i < results.size(); ++i) text += (i ? ", " : std::string(kArrow)) + results[i];
  return text;
}

bool IsLuaKeyword(std::string_view name) {
  static constexpr std::array<std::string_view, 22> kKeywords{
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
      "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  return std::find(kKeywords.begin(), kKeywords.end(), name) != kKeywords.end();
}

bool IsLuaIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return !IsLuaKeyword(name);
}

std::vector<std::string> SplitTypeList(std::string_view list) {
  std::vector<std::string> types;
  list = Trim(list);
  while (!list.empty()) {
    const std::size_t comma = FindTopLevel(list, ',');
    // With no comma left, npos makes substr take the whole remainder. A trailing comma adds no
    // entry, but two commas in a row add an empty one.
    types.emplace_back(Trim(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    list = Trim(list.substr(comma + 1));
  }
  return types;
}

std::string AnnotationType(std::string_view type) {
  type = Trim(type);
  // The order of the tests matters: a union is the outermost layer, so it is split before a suffix
  // such as '?' or "[]" is taken to belong to the whole type.
  if (FindTopLevel(type, '|') != std::string_view::npos) return UnionAnnotation(type);
  if (type.starts_with(kCallback)) {
    // "fun(integer): boolean" is a callback; "fun(integer)[]" a list of them, read below.
    const std::size_t close = MatchingClose(type, kCallback.size() - 1);
    // The "?" stands in for an unclosed callback, so that CallbackAnnotation is never called with
    // npos as `close`.
    const std::string_view rest = close == std::string_view::npos ? std::string_view("?") : type.substr(close + 1);
    if (rest.empty() || rest.starts_with(':')) return CallbackAnnotation(type, close);
  }
  if (type.ends_with('?')) {
    std::string value = AnnotationType(type.substr(0, type.size() - 1));
    // "any" already admits nil, so it gets no '?'.
    return value == "any" ? value : value + "?";
  }
  if (type.ends_with("[]")) {
    const std::string element = AnnotationType(type.substr(0, type.size() - 2));
    // Without parentheses the "[]" would bind to the last part only: "fun(integer)[]" has to
    // become "(fun(arg1: integer))[]".
    const bool compound =
        element.starts_with(kCallback) || element.find('|') != std::string::npos || element.ends_with('?');
    return (compound ? "(" + element + ")" : element) + "[]";
  }
  if (type.starts_with("{[") && type.ends_with('}')) {
    // In "{[string]: Node}" the key's bracket closes at 8 and the colon is at 9, which gives the
    // key "string", the value " Node" and the result "table<string, Node>".
    const std::size_t keyEnd = MatchingClose(type, 1);
    const std::size_t colon = keyEnd == std::string_view::npos ? keyEnd : type.find(':', keyEnd);
    if (colon == std::string_view::npos) return "table";
    return "table<" + AnnotationType(type.substr(2, keyEnd - 2)) + ", " +
           AnnotationType(type.substr(colon + 1, type.size() - colon - 2)) + ">";
  }
  if (type == "bytes") return "string";
  if (type == "float") return "number";
  // Names such as "integer" or "Snake.SnakeCS" pass through unchanged; a C++ name like
  // "std::string" fails on its colons and ends as "any".
  if (IsScriptName(type)) return std::string(type);
  return "any";
}

}  // namespace coil::Script
