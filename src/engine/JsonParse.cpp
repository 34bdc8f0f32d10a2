#include "engine/JsonParse.h"

#include <rapidjson/error/en.h>

namespace coil::json {

namespace detail {

void Describe(const rapidjson::ParseResult& result, std::size_t skipped, bool tooDeep, int maxDepth,
              ParseError& error) {
  error.offset = result.Offset() + skipped;
  if (tooDeep) {
    error.reason = "values nest deeper than " + std::to_string(maxDepth);
    return;
  }
  error.reason = rapidjson::GetParseError_En(result.Code());
  if (!error.reason.empty() && error.reason.back() == '.') error.reason.pop_back();
}

}  // namespace detail

bool Parse(std::string_view text, rapidjson::Document& document, ParseError& error, int maxDepth) {
  document.SetNull();
  bool parsed = false;
  // The document takes the events itself and keeps the value only when all of them arrived.
  auto generate = [&](rapidjson::Document& target) {
    parsed = ParseEvents(text, target, error, maxDepth);
    return parsed;
  };
  document.Populate(generate);
  return parsed;
}

std::string Describe(const ParseError& error) {
  return error.reason + " (at byte " + std::to_string(error.offset) + ")";
}

}  // namespace coil::json
