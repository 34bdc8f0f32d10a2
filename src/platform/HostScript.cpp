/*
 * Turns JSON text into a HostScript, or into one line of error text. Read loads a file and Parse
 * takes text; both go through ParseText, which checks the size, parses the JSON and hands the
 * document to a ScriptReader. The reader walks the members, checks each value and copies it into
 * the script; the first false answer travels back up, so a script is taken whole or refused. The
 * fault text grows from the inside out: the reader names the place and Parse or Read puts the
 * source in front.
 */
#include "platform/HostScript.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/JsonParse.h"

namespace coil {
namespace {

using Value = rapidjson::Value;

// Reads one JSON object's members into a script, stopping at the first fault.
class ScriptReader {
public:
  explicit ScriptReader(std::string& error) : m_error(error) {}

  // Answers false so that a check can report and stop in one statement, return Fail(...).
  bool Fail(const std::string& where, const std::string& what) {
    m_error = where + ": " + what;
    return false;
  }

  bool Text(const Value& value, const std::string& where, std::size_t limit, std::string& out) {
    if (!value.IsString()) return Fail(where, "must be a string");
    if (value.GetStringLength() > limit) return Fail(where, "is longer than " + std::to_string(limit) + " bytes");
    out.assign(value.GetString(), value.GetStringLength());
    return true;
  }

  // An empty name is refused here, which lets Rule read an empty after or send as a key that was
  // not given.
  bool Name(const Value& value, const std::string& where, std::string& out) {
    if (!Text(value, where, HostScript::kMaxNameLength, out)) return false;
    if (out.empty()) return Fail(where, "must not be empty");
    return true;
  }

  // Both ends of the range are allowed. A number written with a fraction, such as 3.0, is parsed
  // as a double and refused; on failure out keeps its value.
  bool Whole(const Value& value, const std::string& where, std::int64_t low, std::int64_t high, std::int64_t& out) {
    if (!value.IsInt64() || value.GetInt64() < low || value.GetInt64() > high) {
      return Fail(where, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    }
    out = value.GetInt64();
    return true;
  }

  bool Int(const Value& value, const std::string& where, std::optional<int>& out) {
    std::int64_t number = 0;
    if (!Whole(value, where, INT32_MIN, INT32_MAX, number)) return false;
    out = static_cast<int>(number);
    return true;
  }

  bool Bool(const Value& value, const std::string& where, std::optional<bool>& out) {
    if (!value.IsBool()) return Fail(where, "must be true or false");
    out = value.GetBool();
    return true;
  }

  bool OptionalText(const Value& value, const std::string& where, std::optional<std::string>& out) {
    std::string text;
    if (!Text(value, where, HostScript::kMaxBodyBytes, text)) return false;
    out = std::move(text);
    return true;
  }

  // A string as it is; any other value written out.
  bool Body(const Value& value, const std::string& where, std::string& out) {
    if (value.IsString()) return Text(value, where, HostScript::kMaxBodyBytes, out);
    // An object given as {"id": 100} becomes the text {"id":100}; the limit applies to the written
    // text, not to the source.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    if (buffer.GetSize() > HostScript::kMaxBodyBytes) {
      return Fail(where, "is longer than " + std::to_string(HostScript::kMaxBodyBytes) + " bytes");
    }
    out.assign(buffer.GetString(), buffer.GetSize());
    return true;
  }

  // The argument a rule matches: a string, a whole number or a boolean, as text.
  bool Argument(const Value& value, const std::string& where, std::optional<std::string>& out) {
    // The rule keeps text whatever the JSON type, so 105 and "105" give the same argument, as do
    // true and "true". Numbers with a fraction are refused.
    if (value.IsString()) return OptionalText(value, where, out);
    if (value.IsBool()) {
      out = value.GetBool() ? "true" : "false";
      return true;
    }
    if (value.IsInt64()) {
      out = std::to_string(value.GetInt64());
      return true;
    }
    return Fail(where, "must be a string, a whole number or true or false");
  }

  bool Rule(const Value& value, const std::string& where, HostScriptRule& rule) {
    if (!value.IsObject()) return Fail(where, "must be an object");
    // frames starts at 1, so its value cannot show whether the key was given; this flag can.
    bool hasFrames = false;
    for (const auto& member : value.GetObject()) {
      const std::string key(member.name.GetString(), member.name.GetStringLength());
      const std::string at = where + "." + key;
      const Value& v = member.value;
      std::int64_t number = 0;
      bool ok = true;
      if (key == "after") {
        ok = Name(v, at, rule.after);
      } else if (key == "argument") {
        ok = Argument(v, at, rule.argument);
      } else if (key == "frames") {
        ok = Whole(v, at, 1, HostScript::kMaxFrames, number);
        rule.frames = static_cast<int>(number);
        hasFrames = true;
      } else if (key == "frame") {
        ok = Whole(v, at, 1, static_cast<std::int64_t>(HostScript::kMaxFrame), number);
        rule.frame = static_cast<std::uint64_t>(number);
      } else if (key == "node") {
        ok = Name(v, at, rule.node);
      } else if (key == "send") {
        ok = Name(v, at, rule.send);
      } else if (key == "body") {
        ok = Body(v, at, rule.body);
      } else {
        ok = Fail(at, "is not a rule key (after, argument, frames, frame, node, send, body)");
      }
      if (!ok) return false;
    }
    if (rule.send.empty()) return Fail(where, "needs \"send\", the message to send");
    // An empty after and a zero frame mean not given, since Name refuses the one and Whole starts
    // at 1 for the other. With both missing the comparison is true == true, with both given false
    // == false, and either is refused.
    if (rule.after.empty() == (rule.frame == 0)) return Fail(where, "needs either \"after\" or \"frame\"");
    if (rule.frame != 0 && (hasFrames || rule.argument)) {
      return Fail(where, "a timed rule (\"frame\") takes no \"frames\" or \"argument\"");
    }
    return true;
  }

  // An absent key leaves its optional empty, so no battery differs from a battery of 0; {} is a
  // valid script with no rules.
  bool Script(const Value& root, HostScript& script) {
    if (!root.IsObject()) return Fail("the top", "must be an object");
    for (const auto& member : root.GetObject()) {
      const std::string key(member.name.GetString(), member.name.GetStringLength());
      const Value& v = member.value;
      bool ok = true;
      if (key == "battery") {
        ok = Int(v, key, script.battery);
      } else if (key == "signalStatus") {
        ok = OptionalText(v, key, script.signalStatus);
      } else if (key == "signalLevel") {
        ok = Int(v, key, script.signalLevel);
      } else if (key == "hasVideoAd") {
        ok = Bool(v, key, script.hasVideoAd);
      } else if (key == "recordPermission") {
        ok = Bool(v, key, script.recordPermission);
      } else if (key == "protocolVersion") {
        ok = OptionalText(v, key, script.protocolVersion);
      } else if (key == "token") {
        ok = OptionalText(v, key, script.token);
      } else if (key == "rules") {
        ok = Rules(v, script.rules);
      } else {
        ok = Fail(key, "is not a host script key (battery, signalStatus, signalLevel, hasVideoAd, "
                       "recordPermission, protocolVersion, token, rules)");
      }
      if (!ok) return false;
    }
    return true;
  }

private:
  bool Rules(const Value& value, std::vector<HostScriptRule>& rules) {
    if (!value.IsArray()) return Fail("rules", "must be an array");
    if (value.Size() > HostScript::kMaxRules) {
      return Fail("rules", "holds more than " + std::to_string(HostScript::kMaxRules) + " rules");
    }
    rules.reserve(value.Size());
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
      HostScriptRule rule;
      // The index goes into the place, so a second rule without a message reads: rules[1]: needs
      // "send", the message to send.
      if (!Rule(value[i], "rules[" + std::to_string(i) + "]", rule)) return false;
      rules.push_back(std::move(rule));
    }
    return true;
  }

  std::string& m_error;
};

}  // namespace

namespace {

// The script, or nullopt with the fault (without saying which script).
std::optional<HostScript> ParseText(std::string_view text, std::string& error) {
  // Checked before parsing, so an oversized text never reaches the parser; exactly kMaxBytes,
  // 262144, still passes.
  if (text.size() > HostScript::kMaxBytes) {
    error = "larger than " + std::to_string(HostScript::kMaxBytes) + " bytes";
    return std::nullopt;
  }
  rapidjson::Document document;
  if (json::ParseError fault; !json::Parse(text, document, fault, HostScript::kMaxDepth)) {
    error = "not valid JSON: " + json::Describe(fault);
    return std::nullopt;
  }
  HostScript script;
  ScriptReader reader(error);
  if (!reader.Script(document, script)) return std::nullopt;
  return script;
}

}  // namespace

std::optional<HostScript> HostScript::Parse(std::string_view text, std::string& error) {
  std::optional<HostScript> script = ParseText(text, error);
  // ParseText leaves out the source, so it is added here, as in "host script: rules: must be an
  // array".
  if (!script) error = "host script: " + error;
  return script;
}

std::optional<HostScript> HostScript::Read(const std::string& path, std::string& error) {
  const std::string which = "the host script '" + path + "'";
  std::error_code code;
  // The overload with an error code answers false instead of throwing, so a missing path and a
  // folder both end here.
  if (!std::filesystem::is_regular_file(path, code)) {
    error = "cannot read " + which + ": no such file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read " + which;
    return std::nullopt;
  }
  // One byte more than allowed tells a file that is too large.
  std::string text(kMaxBytes + 1, '\0');
  // A file shorter than the buffer ends the read early and sets the stream's fail state, which is
  // expected. gcount tells how much came, and cutting the text to it removes the zero padding
  // before parsing.
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(file.gcount()));
  std::optional<HostScript> script = ParseText(text, error);
  if (!script) error = which + ": " + error;
  return script;
}

}  // namespace coil
