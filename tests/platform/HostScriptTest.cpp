/*
 * Checks how HostScript turns JSON text into host values and rules, and what it refuses. Parse
 * works on text and Read on a file; both return an empty optional on failure and put the reason in
 * error, where Read also names the file.
 */
#include "platform/HostScript.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempFolder.h"

namespace coil {
namespace {

TEST(HostScriptTest, ReadsValuesAndRules) {
  std::string error;
  const std::optional<HostScript> script = HostScript::Parse(R"({
    "battery": 42, "signalStatus": "4G", "signalLevel": 1, "hasVideoAd": false,
    "recordPermission": false, "protocolVersion": "2.5", "token": "t",
    "rules": [
      {"after": "playVideoAd", "send": "OnAdCallback", "body": {"id": 100, "ok": [true]}},
      {"after": "registerVideoAdComplete", "argument": 105, "frames": 3, "node": "Other", "send": "X", "body": "raw"},
      {"frame": 30, "send": "OnClickBack"}
    ]})", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->battery, 42);
  EXPECT_EQ(script->signalStatus, "4G");
  EXPECT_EQ(script->signalLevel, 1);
  EXPECT_EQ(script->hasVideoAd, false);
  EXPECT_EQ(script->recordPermission, false);
  EXPECT_EQ(script->protocolVersion, "2.5");
  EXPECT_EQ(script->token, "t");
  ASSERT_EQ(script->rules.size(), 3u);
  // A body given as JSON is kept as text without spaces, while the string body of rules[1] is kept
  // without its quotes.
  EXPECT_EQ(script->rules[0].body, R"({"id":100,"ok":[true]})");
  // The script leaves out frames and node here: the rule then waits one frame and goes to the node
  // Response.
  EXPECT_EQ(script->rules[0].frames, 1);
  EXPECT_EQ(script->rules[0].node, "Response");
  // A numeric argument is stored as text.
  EXPECT_EQ(script->rules[1].argument, "105");
  EXPECT_EQ(script->rules[1].frames, 3);
  EXPECT_EQ(script->rules[1].node, "Other");
  EXPECT_EQ(script->rules[1].body, "raw");
  EXPECT_EQ(script->rules[2].frame, 30u);
  EXPECT_EQ(script->rules[2].body, "");
}

TEST(HostScriptTest, RefusesWhatItCannotUseWithWhere) {
  // Some rows are valid JSON with an unusable value: 3000000000 is whole but lies above
  // 2147483647, the largest signed 32-bit number, so it gets the same refusal as 1.5.
  const struct {
    const char* text;
    // A part of the message that must appear: the place, the reason or both.
    const char* fault;
  } cases[] = {
      {"", "not valid JSON"},
      {"[]", "the top: must be an object"},
      {R"({"batery": 3})", "batery: is not a host script key"},
      {R"({"battery": "full"})", "battery: must be a whole number"},
      {R"({"battery": 1.5})", "battery: must be a whole number"},
      {R"({"battery": 3000000000})", "battery: must be a whole number"},
      {R"({"hasVideoAd": 1})", "hasVideoAd: must be true or false"},
      {R"({"rules": {}})", "rules: must be an array"},
      {R"({"rules": [3]})", "rules[0]: must be an object"},
      {R"({"rules": [{"after": "x"}]})", "rules[0]: needs \"send\""},
      {R"({"rules": [{"send": "x"}]})", "rules[0]: needs either \"after\" or \"frame\""},
      {R"({"rules": [{"send": "x", "after": "a", "frame": 2}]})", "needs either"},
      {R"({"rules": [{"send": "x", "frame": 2, "frames": 2}]})", "a timed rule"},
      {R"({"rules": [{"send": "x", "after": "a", "frames": 0}]})", "rules[0].frames: must be a whole number from 1"},
      {R"({"rules": [{"send": "x", "after": "a", "argument": 1.5}]})", "rules[0].argument"},
      {R"({"rules": [{"send": "", "after": "a"}]})", "rules[0].send: must not be empty"},
      {R"({"rules": [{"send": "x", "after": "a", "then": 1}]})", "rules[0].then: is not a rule key"},
      {R"({"rules": [{"send": "x", "after": "a", "body": [[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]}]})", "deeper"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(HostScript::Parse(c.text, error)) << c.text;
    // rfind with start 0 can match only at the very beginning, so this checks for the prefix.
    EXPECT_EQ(error.rfind("host script: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(HostScriptTest, BoundsSizeNamesAndRules) {
  std::string error;
  // One character past the limit; the rule is otherwise valid, so only the length can cause the
  // refusal.
  const std::string longName(HostScript::kMaxNameLength + 1, 'a');
  EXPECT_FALSE(HostScript::Parse(R"({"rules": [{"send": ")" + longName + R"(", "after": "a"}]})", error));
  EXPECT_NE(error.find("longer than"), std::string::npos) << error;

  std::string many = R"({"rules": [)";
  // The <= makes kMaxRules + 1 rules, one too many.
  for (std::size_t i = 0; i <= HostScript::kMaxRules; ++i) {
    many += std::string(i ? "," : "") + R"({"send":"s","frame":1})";
  }
  EXPECT_FALSE(HostScript::Parse(many + "]}", error));
  EXPECT_NE(error.find("more than"), std::string::npos) << error;

  // The token alone fills kMaxBytes, and the text around it takes the whole over the limit.
  const std::string huge = R"({"token": ")" + std::string(HostScript::kMaxBytes, 'x') + R"("})";
  EXPECT_FALSE(HostScript::Parse(huge, error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

TEST(HostScriptTest, ReadNamesTheFile) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(HostScript::Read((folder / "missing.json").string(), error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  // A path that exists but is a folder is refused as well.
  EXPECT_FALSE(HostScript::Read(folder.Path().string(), error));

  // Spaces before {} are valid JSON, so only the size can be the reason for the refusal.
  const auto big = folder.Write("big.json", std::string(HostScript::kMaxBytes + 10, ' ') + "{}");
  EXPECT_FALSE(HostScript::Read(big.string(), error));
  EXPECT_NE(error.find("big.json': larger than"), std::string::npos) << error;

  const auto bad = folder.Write("bad.json", R"({"battery": true})");
  EXPECT_FALSE(HostScript::Read(bad.string(), error));
  EXPECT_NE(error.find("bad.json': battery: must be"), std::string::npos) << error;

  const auto good = folder.Write("good.json", R"({"rules": [{"frame": 4, "send": "OnClickBack"}]})");
  const std::optional<HostScript> script = HostScript::Read(good.string(), error);
  // Success is judged by the returned value, not by error, which the refusals above have already
  // filled.
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->rules.size(), 1u);
}

}  // namespace
}  // namespace coil
