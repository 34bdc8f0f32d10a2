/*
 * Tests EventParams, a dictionary that scripts create and pass through events by reference.
 * Scripts and native code read and write the same object, so a listener can hand results back to
 * whoever raised the event. Get and Set accept booleans, numbers and strings as keys.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "EventsLuaFixture.h"

namespace coil::Lua::Testing {
namespace {

using ::testing::EndsWith;

using EventParamsLuaTest = EventsLuaFixture;

TEST_F(EventParamsLuaTest, ScriptsGetAndSetByKey) {
  ASSERT_EQ(Run(R"(
    p = Native.EventParams()
    target = {}
    p:Set("hp", 3)
    p:Set(1, "one")
    p:Set(true, 2.5)
    p:Set("target", target)
    p:Set("hp", 4)
  )"),
            "");
  EXPECT_EQ(Eval<int>("p:Get('hp')"), 4) << "a second Set replaces the value";
  // The value was stored under 1 and is found under 1.0.
  EXPECT_EQ(Eval<std::string>("p:Get(1.0)"), "one") << "an integral float key is the integer key, as in tables";
  EXPECT_DOUBLE_EQ(Eval<double>("p:Get(true)"), 2.5);
  EXPECT_TRUE(Eval<bool>("p:Get('target') == target")) << "tables are kept as they are";
  EXPECT_TRUE(Eval<bool>("p:Get('missing') == nil"));
  EXPECT_THAT(Run("p:Get({})"),
              EndsWith("EventParams.Get: argument 1 expected a boolean, number or string key, got table"));
  EXPECT_THAT(Run("p:Set(nil, 1)"),
              EndsWith("EventParams.Set: argument 1 expected a boolean, number or string key, got nil"));
  // With a dot instead of a colon, 'hp' arrives as self, which the binding detects and reports.
  EXPECT_THAT(Run("p.Get('hp')"),
              EndsWith("EventParams.Get: expected an EventParams as self, got string (call it with ':')"));
}

TEST_F(EventParamsLuaTest, ListenersShareTheDictionaryWithTheRaisingCode) {
  ASSERT_EQ(Run(R"(
    ec = Native.EventCenter.GetInstance()
    ec:On("hurt", function(params)
      seen = params
      params:Set("handled", params:Get("damage") * 2)
    end, "EventParams")
    mine = Native.EventParams()
    mine:Set("damage", 5)
    ec:Emit("hurt", mine)
  )"),
            "");
  // Equality here means identity, so what the listener writes is visible through mine: 5 * 2 = 10.
  EXPECT_TRUE(Eval<bool>("seen == mine")) << "the listener gets the script's own object";
  EXPECT_EQ(Eval<int>("mine:Get('handled')"), 10);

  auto params = std::make_shared<EventParams>();
  params->Set("damage", 7);
  // The Value shares ownership of params, so the listener's write of 7 * 2 = 14 can be read from
  // params after the emit.
  const Value args[] = {Value::FromObject(params)};
  EventCenter::GetInstance()->Emit("hurt", args);
  const std::int64_t* handled = (*params)["handled"].Get<std::int64_t>();
  // Get yields null when the kind differs, so this must stop the test before the dereference.
  ASSERT_NE(handled, nullptr);
  EXPECT_EQ(*handled, 14) << "a native raiser reads what the script listener wrote";
  // A plain table converts to a JSON object and is not taken as an EventParams.
  EXPECT_THAT(Run("ec:Emit('hurt', {damage = 1})"), EndsWith("EventParams expected, got object"));
}

}  // namespace
}  // namespace coil::Lua::Testing
