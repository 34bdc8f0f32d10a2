#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "bind/ScriptFixture.h"
#include "script/modules/RapidJsonModule.h"

namespace coil::Script::Testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

class RapidJsonTest : public ScriptFixture {
protected:
  RapidJsonTest() {
    luaL_getsubtable(L(), LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L(), &luaopen_rapidjson);
    lua_setfield(L(), -2, "rapidjson");
    lua_pop(L(), 1);
    EXPECT_EQ(Run("json = require('rapidjson')"), "");
  }

  std::string Encode(const char* value, const char* options = "nil") {
    return Eval<std::string>(std::string("json.encode(") + value + ", " + options + ")");
  }
};

TEST_F(RapidJsonTest, DecodeKeepsIntegersFloatsNullsAndContainerKinds) {
  ASSERT_EQ(Run(R"(t = json.decode('{"i":1,"f":1.5,"w":3.0,"n":[1,null,3],"o":{},"a":[],"s":"x\\u00e9","b":false}'))"),
            "");
  EXPECT_TRUE(Eval<bool>("math.type(t.i) == 'integer' and math.type(t.f) == 'float' and math.type(t.w) == 'float'"));
  EXPECT_TRUE(Eval<bool>("#t.n == 3 and t.n[2] == json.null and t.n[3] == 3"));
  EXPECT_TRUE(Eval<bool>("json.isarray(t.a) and not json.isarray(t.o) and t.b == false"));
  EXPECT_EQ(Eval<std::string>("t.s"), "x\xc3\xa9");
  EXPECT_EQ(Encode("t", "{sort_keys = true}"),
            R"({"a":[],"b":false,"f":1.5,"i":1,"n":[1,null,3],"o":{},"s":"x)"
            "\xc3\xa9"
            R"(","w":3.0})");
  EXPECT_TRUE(Eval<bool>("json.decode('9223372036854775807') == math.maxinteger"));
  EXPECT_TRUE(Eval<bool>("math.type(json.decode('18446744073709551615')) == 'float'"));
}

// Numbers at the edges of what a double holds decode to the correctly
// rounded value; those beyond its largest are refused.
TEST_F(RapidJsonTest, DecodeRoundsNumbersAtTheEdgesCorrectly) {
  struct Case {
    const char* json;
    const char* check;  // on x, the decoded value
  };
  const Case cases[] = {
      {"0e300", "x == 0 and math.type(x) == 'float'"},
      {"-0e300", "x == 0 and 1 / x < 0"},
      {"0.000e310", "x == 0"},
      {"2e-324", "x == 0"},
      {"3e-324", "x == 4.9406564584124654e-324"},
      {"1.7976931348623157e308", "x == 1.7976931348623157e308"},
      {"2.2250738585072011e-308", "x == 2.2250738585072009e-308"},
      {"[0.1, 1e23]", "x[1] == 0.1 and x[2] == 1e23"},
      {"-9223372036854775808", "x == math.mininteger and math.type(x) == 'integer'"},
      {"-9223372036854775809", "math.type(x) == 'float'"},
      {"-0", "x == 0 and math.type(x) == 'integer'"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Eval<bool>(std::string("(function(x) return ") + c.check + " end)(json.decode('" + c.json + "'))"))
        << c.json;
  }
  for (const char* tooBig : {"9e308", "1.7976931348623159e308", "1e400"}) {
    EXPECT_EQ(Eval<std::string>(std::string("select(2, json.decode('") + tooBig + "'))"),
              "rapidjson.decode: Number too big to be stored in double at byte 1")
        << tooBig;
  }
  EXPECT_EQ(Eval<std::string>("select(2, json.decode('[1, -1.8e308]'))"),
            "rapidjson.decode: Number too big to be stored in double at byte 5");
}

TEST_F(RapidJsonTest, EncodeTellsArraysFromObjects) {
  struct Case {
    const char* value;
    const char* json;
  };
  const Case cases[] = {
      {"{}", "{}"},
      {"json.array()", "[]"},
      {"json.array({1, 2})", "[1,2]"},
      {"{1, 'two', true}", "[1,\"two\",true]"},
      {"{[1] = 1, [3] = 3}", R"({"1":1,"3":3})"},
      {"{10, x = 1}", R"({"1":10,"x":1})"},
      {"json.object({5})", R"({"1":5})"},
      {"{[1.5] = 'f'}", R"({"1.5":"f"})"},
      {"nil", "null"},
      {"json.null", "null"},
      {"'a\"b\\n'", R"("a\"b\n")"},
      {"math.mininteger", "-9223372036854775808"},
      {"0.1", "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Encode(c.value, "{sort_keys = true}"), c.json) << c.value;
  EXPECT_EQ(Encode("{a = {1}}", "{pretty = true}"), "{\n  \"a\": [\n    1\n  ]\n}");
}

TEST_F(RapidJsonTest, BadInputGivesClearErrors) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {"[1, 2", "rapidjson.decode: Missing a comma or ']' after an array element at byte 6"},
      {R"({"a":})", "rapidjson.decode: Invalid value at byte 6"},
      {"1 2", "rapidjson.decode: The document root must not be followed by other values at byte 3"},
      {"", "rapidjson.decode: The document is empty at byte 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Eval<std::string>(std::string("select(2, json.decode([[") + c.json + "]]))"), c.message) << c.json;
  }
  EXPECT_EQ(Eval<std::string>("select(2, json.decode('[1] \\0 2'))"),
            "rapidjson.decode: The document root must not be followed by other values at byte 5");
  for (const char* depth : {"300", "200000"}) {
    EXPECT_THAT(Eval<std::string>(std::string("select(2, json.decode(string.rep('[', ") + depth + ")))"),
                HasSubstr("values nest deeper than 200 at byte 201"))
        << depth;
  }

  EXPECT_THAT(Run("json.encode({a = {b = {1, print}}})"),
              EndsWith("rapidjson.encode: cannot encode a function at a.b[2]"));
  EXPECT_THAT(Run("json.encode({math.huge})"), EndsWith("rapidjson.encode: cannot encode inf at [1]"));
  EXPECT_THAT(Run("json.encode({[true] = 1})"), EndsWith("rapidjson.encode: cannot encode a boolean key"));
  EXPECT_THAT(Run("local t = {}; t.self = t; json.encode(t)"), HasSubstr("tables nest deeper than 200"));
  EXPECT_THAT(Run("json.decode({})"), EndsWith("rapidjson.decode: argument 1 expected string, got table"));
}

}  // namespace
}  // namespace coil::Script::Testing
