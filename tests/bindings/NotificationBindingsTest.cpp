/*
 * Checks the notification bus through its Lua binding: who counts as the same subscriber, when
 * messages arrive and in what shape. Notify only queues a message, and the callbacks run when Pump
 * calls Update on the shared instance. A test therefore subscribes, notifies, pumps and then reads
 * the globals its callbacks filled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BindingsFixture.h"
#include "events/NotificationManager.h"
#include "events/SingletonProvider.h"

namespace coil::test {
namespace {

using Tarnvik::NotificationManager;
using ::testing::HasSubstr;

class NotificationBindingsTest : public BindingsTest {
 protected:
  NotificationBindingsTest() { SingletonProvider<NotificationManager>::Clear(); }
  // This body runs before the base class gives up the Lua state, so the bus drops its script
  // functions while that state still exists.
  ~NotificationBindingsTest() override { SingletonProvider<NotificationManager>::Clear(); }

  static void Pump() { NotificationManager::Instance()->Update(); }
};

TEST_F(NotificationBindingsTest, SubscribersReceiveQueuedMessagesOnTheNextPump) {
  // Subscribing record twice under one name counts once, so the three "score" messages give three
  // calls and not six. The message to "nobody" reaches no one.
  ASSERT_EQ(RunLua(R"(
    bus = Native.Tarnvik.NotificationManager.Instance
    assert(bus == Native.Tarnvik.NotificationManager.Instance)
    got = {}
    function record(message) got[#got + 1] = message end
    bus:Subscribe("score", record)
    bus:Subscribe("score", record)
    bus:Notify("score", 5)
    bus:Notify("score", "a", 2)
    bus:Notify("score")
    bus:Notify("nobody", 1)
  )"),
            "");
  EXPECT_EQ(Eval<int>("#got"), 0);

  Pump();

  EXPECT_EQ(Eval<int>("#got"), 3);
  // A single value arrives as itself, several arrive as an array, and none arrives as an empty
  // table.
  EXPECT_TRUE(Eval<bool>("got[1].MsgName == 'score' and got[1].MsgValue == 5"));
  EXPECT_TRUE(Eval<bool>("got[2].MsgValue[1] == 'a' and got[2].MsgValue[2] == 2"));
  EXPECT_TRUE(Eval<bool>("type(got[3].MsgValue) == 'table' and #got[3].MsgValue == 0"));
}

TEST_F(NotificationBindingsTest, ASubscriberIsItsFunctionOnItsTarget) {
  // The same function on two targets makes two subscribers, while repeating the left one adds
  // nothing. The payload has to arrive as the very table that was sent, not as a copy.
  ASSERT_EQ(RunLua(R"(
    bus = Native.Tarnvik.NotificationManager.Instance
    calls = {}
    function onHit(self, message) calls[#calls + 1] = self.name .. ":" .. message.MsgValue.damage end
    left, right = {name = "left"}, {name = "right"}
    bus:Subscribe("hit", onHit, left)
    bus:Subscribe("hit", onHit, right)
    bus:Subscribe("hit", onHit, left)
    payload = {damage = 3}
    bus:Subscribe("hit", function(message) same = message.MsgValue == payload end)
    bus:Notify("hit", payload)
  )"),
            "");
  Pump();
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "left:3,right:3");
  EXPECT_TRUE(Eval<bool>("same"));

  // Targets are compared by identity. A new table with the same name in it removes nothing, nor
  // does leaving the target out, so only the third call takes a subscriber away.
  ASSERT_EQ(RunLua(R"(
    calls = {}
    bus:UnSubscribe("hit", onHit, {name = "left"})
    bus:UnSubscribe("hit", onHit)
    bus:UnSubscribe("hit", onHit, left)
    bus:Notify("hit", payload)
  )"),
            "");
  Pump();
  EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "right:3");
  EXPECT_EQ(RunLua("bus:UnSubscribe('hit', nil, left)"),
            "test:1: Tarnvik.NotificationManager.UnSubscribe: needs a function");
}

TEST_F(NotificationBindingsTest, ASubscriberErrorIsLoggedAndTheOthersStillRun) {
  ASSERT_EQ(RunLua(R"(
    bus = Native.Tarnvik.NotificationManager.Instance
    bus:Subscribe("boom", function() error("exploded") end)
    bus:Subscribe("boom", function(message) reached = message.MsgName end)
    bus:Notify("boom")
  )"),
            "");
  Pump();
  EXPECT_EQ(Eval<std::string>("reached"), "boom");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_THAT(log.Errors()[0], HasSubstr("CallbackError:boom : test:3: exploded"));
  EXPECT_THAT(log.Errors()[0], HasSubstr("stack traceback:"));
  // The bus logs the error itself, with a traceback, and nothing reaches the environment's error
  // sink.
  EXPECT_TRUE(scriptErrors.empty());
}

TEST_F(NotificationBindingsTest, NativeValuesAndMessagesCrossToScripts) {
  ASSERT_EQ(RunLua(R"(
    bus = Native.Tarnvik.NotificationManager.Instance
    bus:Subscribe("native", function(message) value = message.MsgValue end)
    local built = Native.Tarnvik.MessageObject("built", {1, 2})
    built.MsgValue = 7
    builtValue = built.MsgValue
    defaultName = Native.Tarnvik.MessageObject().MsgName
  )"),
            "");
  // Several native values arrive as one array in their order, and the int stays a Lua integer
  // instead of becoming a float.
  NotificationManager::Instance()->Notify("native", 1, "two", 2.5);
  Pump();
  EXPECT_TRUE(
      Eval<bool>("value[1] == 1 and value[2] == 'two' and value[3] == 2.5 and math.type(value[1]) == 'integer'"));
  EXPECT_EQ(Eval<int>("builtValue"), 7);
  EXPECT_EQ(Eval<std::string>("defaultName"), "Tarnvik.MessageObject");
  EXPECT_EQ(Eval<int>("Native.Tarnvik.NotificationType.Gesture_Recongnize_Result"), 7);
}

}  // namespace
}  // namespace coil::test
