#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

// The one way Coil parses JSON: files, manifests, listings, settings, the
// start record and the scripts' "rapidjson" module all come from outside.
// Parsing is iterative, so no input reaches the stack, and values nest at
// most kMaxDepth levels deep, so that code walking a parsed document by
// recursion (writers, copies) stays within the stack too. A leading UTF-8
// byte-order mark is skipped.
namespace coil::json {

inline constexpr int kMaxDepth = 512;

struct ParseError {
  // Byte offset of the fault from the start of the text, counted from 0.
  std::size_t offset = 0;
  // What is wrong: "Invalid value", "values nest deeper than 512".
  std::string reason;
};

namespace detail {

// Not kParseFullPrecisionFlag: RapidJSON's full-precision conversion answers
// garbage for some inputs ("0e300", numbers past the largest double).
inline constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// Passes every event on and stops the parse where arrays and objects open
// more than maxDepth levels deep.
template <typename Handler>
class DepthLimit {
public:
  DepthLimit(Handler& handler, int maxDepth) : m_handler(handler), m_maxDepth(maxDepth) {}

  bool Null() { return m_handler.Null(); }
  bool Bool(bool value) { return m_handler.Bool(value); }
  bool Int(int value) { return m_handler.Int(value); }
  bool Uint(unsigned value) { return m_handler.Uint(value); }
  bool Int64(std::int64_t value) { return m_handler.Int64(value); }
  bool Uint64(std::uint64_t value) { return m_handler.Uint64(value); }
  bool Double(double value) { return m_handler.Double(value); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return m_handler.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) { return m_handler.String(text, length, copy); }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_handler.Key(text, length, copy); }
  bool StartObject() { return Open() && m_handler.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    --m_depth;
    return m_handler.EndObject(members);
  }
  bool StartArray() { return Open() && m_handler.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --m_depth;
    return m_handler.EndArray(elements);
  }

  bool TooDeep() const { return m_tooDeep; }

private:
  bool Open() {
    if (m_depth >= m_maxDepth) {
      m_tooDeep = true;
      return false;
    }
    ++m_depth;
    return true;
  }

  Handler& m_handler;
  int m_maxDepth;
  int m_depth = 0;
  bool m_tooDeep = false;
};

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void Describe(const rapidjson::ParseResult& result, std::size_t skipped, bool tooDeep, int maxDepth,
              ParseError& error);

}  // namespace detail

// Sends the text's events to a RapidJSON SAX handler. False with error
// filled when the text is not one JSON value, nests too deep or the handler
// stops the parse (then the reason is RapidJSON's termination message).
// extraFlags adds reader flags, such as kParseNumbersAsStringsFlag for a
// handler that converts numbers itself.
template <unsigned extraFlags = 0, typename Handler>
bool ParseEvents(std::string_view text, Handler& handler, ParseError& error, int maxDepth = kMaxDepth) {
  const std::size_t skipped = text.starts_with(detail::kByteOrderMark) ? detail::kByteOrderMark.size() : 0;
  rapidjson::MemoryStream stream(text.data() + skipped, text.size() - skipped);
  detail::DepthLimit<Handler> limited(handler, maxDepth);
  rapidjson::Reader reader;
  rapidjson::ParseResult result = reader.Parse<detail::kParseFlags | extraFlags>(stream, limited);
  // The reader takes a zero byte for the end of the text: what follows one
  // after the value is text after the value all the same.
  if (!result.IsError() && stream.Tell() != text.size() - skipped) {
    result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
  }
  if (!result.IsError()) return true;
  detail::Describe(result, skipped, limited.TooDeep(), maxDepth, error);
  return false;
}

// Parses the text into document (which is left empty on failure).
bool Parse(std::string_view text, rapidjson::Document& document, ParseError& error, int maxDepth = kMaxDepth);

// "<reason> (at byte <offset>)", the form Coil's messages quote.
std::string Describe(const ParseError& error);

}  // namespace coil::json
