/*
 * Drives EventCenter from Lua scripts and compares what the listeners logged, or the error text,
 * with what is expected. The constructor defines script globals that the tests share: hit logs the
 * name of its self, free logs "free", and both append their arguments after colons. Log() returns
 * the entries joined by commas and empties the log, so each check sees only the calls since the
 * last one. Run gives back an empty string on success and the error message otherwise.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "EventsLuaFixture.h"
#include "engine/Node.h"

namespace coil::Lua::Testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class EventCenterLuaTest : public EventsLuaFixture {
protected:
  EventCenterLuaTest() {
    EXPECT_EQ(Run(R"(
      ec = Native.EventCenter.GetInstance()
      log = {}
      function hit(self, ...) log[#log + 1] = table.concat({self.name, ...}, ":") end
      function free(...) log[#log + 1] = table.concat({"free", ...}, ":") end
      function Log() local text = table.concat(log, ","); log = {}; return text end
      a = {name = "a"}
      b = {name = "b"}
    )"),
              "");
  }
};

TEST_F(EventCenterLuaTest, ListenersAreTheFunctionOnTheirSelf) {
  ASSERT_EQ(Run(R"(
    ec:On("tick", hit, a)
    ec:On("tick", hit, b)
    ec:Once("tick", hit, a)
    ec:On("tick", free)
  )"),
            "");
  ASSERT_EQ(Run("ec:Emit('tick')"), "");
  // Listeners run in the order of registration, with On and Once mixed: a, b, a again from Once,
  // then free.
  EXPECT_EQ(Eval<std::string>("Log()"), "a,b,a,free");
  ASSERT_EQ(Run("ec:Emit('tick')"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "a,b,free") << "a once-registration is called once";

  ASSERT_EQ(Run("ec:RemoveListener('tick', hit, a); ec:RemoveListener('tick', free); ec:Emit('tick')"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "b") << "removal finds the function and self of separate calls";

  // Functions and tables are matched by identity, so a new function or an empty table literal
  // equals no earlier registration and b stays.
  ASSERT_EQ(Run("ec:RemoveListener('tick', function(self) end, b)\n"
                "ec:RemoveListener('tick', hit, {})\n"
                "ec:Emit('tick')"),
            "");
  EXPECT_EQ(Eval<std::string>("Log()"), "b") << "another function or another table is another listener";
}

TEST_F(EventCenterLuaTest, RemovingAfterOnAndOnceTakesTheOnceRegistration) {
  // The two emits tell which registration was removed: with On left, a is logged twice, while with
  // Once left it would be logged a single time.
  ASSERT_EQ(Run("ec:On('x', hit, a); ec:Once('x', hit, a); ec:RemoveListener('x', hit, a)"), "");
  ASSERT_EQ(Run("ec:Emit('x'); ec:Emit('x')"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "a,a");
}

TEST_F(EventCenterLuaTest, RemoveAllListenersByObjTakesPermanentAndOnceRegistrations) {
  // Removal by object spans all event names: a disappears from both "p" and "q", while b and the
  // listener without self stay. The call with a fresh table matches nothing and is no error.
  ASSERT_EQ(Run(R"(
    ec:On("p", hit, a)
    ec:On("p", hit, b)
    ec:Once("q", hit, a)
    ec:On("q", free)
    ec:RemoveAllListenersByObj(a)
    ec:RemoveAllListenersByObj({})
    ec:Emit("p")
    ec:Emit("q")
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("Log()"), "b,free");
  ASSERT_EQ(Run("ec:RemoveAllListeners('p'); ec:Emit('p'); ec:Emit('q')"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "free");
  ASSERT_EQ(Run("ec:Clear(); ec:Emit('q')"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "");
}

TEST_F(EventCenterLuaTest, IntListenersGetZeroWithoutArgument) {
  // Kind "int" is set by the first registration of the name. Emitting without an argument then
  // passes 0, so free logs "free:0".
  ASSERT_EQ(Run(R"(
    ec:On("hp", free, "int")
    ec:On("hp", hit, a)
    ec:Emit("hp")
    ec:Emit("hp", 7)
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("Log()"), "free:0,a:0,free:7,a:7")
      << "a later registration without kind takes the name's";
  // The argument is checked against the kind before the first call, which is why the log stays
  // empty.
  EXPECT_THAT(Run("ec:Emit('hp', 'seven')"),
              EndsWith("EventCenter.Emit: EventAction(int).Emit: argument 0: int expected, got string"));
  EXPECT_EQ(Eval<std::string>("Log()"), "") << "a wrong argument is an error before any listener runs";
}

TEST_F(EventCenterLuaTest, ListenerKindsReceiveTheirArguments) {
  // The node must exist before the script looks it up with Node.Find.
  const Node* hero = m_engine.CreateNode("hero");
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(Run(R"(
    ec:On("name", free, "string")
    ec:On("node", function(node) got = node end, nil, "Node")
    ec:On("json", function(self, t) json = t end, a, "JsonObject")
    ec:On("none", hit, b, "none")
    ec:Emit("name", "hi")
    ec:Emit("name")
    ec:Emit("node", Native.Node.Find("hero"))
    ec:Emit("json", {hp = 3, tag = "x", pos = {10, 20}, inner = {ok = true}})
    ec:Emit("none", "ignored")
  )"),
            "");
  // "free:" with its trailing colon shows that the string listener got an empty string when
  // nothing was passed; without any argument it would log "free". The "none" listener logs a bare
  // "b" because the extra argument is dropped.
  EXPECT_EQ(Eval<std::string>("Log()"), "free:hi,free:,b");
  EXPECT_TRUE(Eval<bool>("got == Native.Node.Find('hero')"));
  EXPECT_TRUE(Eval<bool>("json.hp == 3 and json.tag == 'x' and json.pos[2] == 20 and json.inner.ok == true"));
  // A table with the keys 1 and 2 converts to an array, which a JsonObject listener does not
  // accept.
  EXPECT_THAT(Run("ec:Emit('json', {1, 2})"), EndsWith("JsonObject expected, got array"));
  EXPECT_THAT(Run("ec:Emit('json', {[true] = 1})"),
              EndsWith("EventCenter.Emit: argument 2 expected a string key, got boolean key"));
  // The message gives the path to the bad value, so errors deep in nested tables can be located.
  EXPECT_THAT(Run("ec:Emit('json', {pos = {x = print}})"),
              EndsWith("EventCenter.Emit: argument 2[\"pos\"][\"x\"] expected nil, a boolean, number, string, table, "
                       "EventParams or Node, got function"));
}

TEST_F(EventCenterLuaTest, NativeAndScriptListenersShareEvents) {
  std::int64_t hp = 0;
  // The lambda refers to hp and stays registered until the fixture destroys the center, so hp must
  // outlive the last Emit in this test.
  EventCenter::GetInstance()->On("json", Listener<JsonObjectPtr>([&](JsonObjectPtr object) {
                                   if (const auto* value = object->at("hp").Get<std::int64_t>()) hp = *value;
                                 }));
  ASSERT_EQ(Run("ec:On('json', function(t) seen = t.hp end); ec:Emit('json', {hp = 5})"), "");
  EXPECT_EQ(hp, 5);
  EXPECT_EQ(Eval<int>("seen"), 5);

  auto object = std::make_shared<JsonObject>();
  (*object)["hp"] = 9;
  // A native Emit takes a list of Values, so the object is wrapped first; the script listener
  // receives it as a table.
  const Value args[] = {Value::FromObject(object)};
  EventCenter::GetInstance()->Emit("json", args);
  EXPECT_EQ(Eval<int>("seen"), 9);
}

TEST_F(EventCenterLuaTest, AnotherKindUnderOneNameIsATypeError) {
  // The first registration without a kind fixes the signature of 'k' as (). A later one that names
  // a different kind is refused, unlike one that names none, which adopts the existing kind.
  ASSERT_EQ(Run("ec:On('k', free)"), "");
  EXPECT_THAT(Run("ec:On('k', free, 'int')"),
              EndsWith("EventCenter.On: listener of signature () expected, got (int)"));
  EXPECT_THAT(Run("ec:Once('k', hit, a, 'string')"),
              EndsWith("EventCenter.Once: listener of signature () expected, got (string)"));
  ASSERT_EQ(Run("ec:Emit('k', 1)"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "free") << "the refused registrations changed nothing";
}

TEST_F(EventCenterLuaTest, ListenerErrorsComeBackWithTheTraceback) {
  ASSERT_EQ(Run("ec:On('boom', function() error('exploded') end)\n"
                "ec:On('boom', free)"),
            "");
  const std::string error = Run("\n\nec:Emit('boom')");
  EXPECT_THAT(error, StartsWith("test:3: Error emit event test:1: exploded stack traceback:\n"));
  EXPECT_THAT(error, HasSubstr("in function 'error'"));
  EXPECT_THAT(error, HasSubstr("test:1: in function <test:1>"));
  EXPECT_EQ(Eval<std::string>("Log()"), "") << "the listeners after the failing one are not called";

  // The error value is a table without text, so the message describes its type instead.
  ASSERT_EQ(Run("ec:Once('table', function() error({}) end)"), "");
  EXPECT_THAT(Run("ec:Emit('table')"), StartsWith("test:1: Error emit event (error object is a table value) stack"));
  // The once-registration is dropped only after a successful call, so this second emit fails in
  // the same way.
  EXPECT_THAT(Run("ec:Emit('table')"), StartsWith("test:1: Error emit event")) << "a failed once-listener stays";
}

TEST_F(EventCenterLuaTest, ListenersMayRaiseAndRegisterWhileRaised) {
  // A listener added during an emit waits for the next one. The first "outer" logs "free:4,outer"
  // and leaves one free behind. The second logs the same, then calls that free, while the one it
  // has just added is not called.
  ASSERT_EQ(Run(R"(
    ec:On("outer", function()
      ec:On("outer", free)
      ec:Emit("inner", 4)
      log[#log + 1] = "outer"
    end)
    ec:On("inner", free, "int")
    ec:Emit("outer")
    ec:Emit("outer")
  )"),
            "");
  EXPECT_EQ(Eval<std::string>("Log()"), "free:4,outer,free:4,outer,free");
  ASSERT_EQ(Run("ec:Clear(); ec:On('c', free, 'int'); coroutine.wrap(function() ec:Emit('c', 1) end)()"), "");
  EXPECT_EQ(Eval<std::string>("Log()"), "free:1") << "raised from a coroutine";
  // A listener is called from native code, and Lua cannot yield across that call, so the attempt
  // comes back as a listener error.
  EXPECT_THAT(Run("ec:On('y', coroutine.yield); coroutine.wrap(function() ec:Emit('y') end)()"),
              HasSubstr("Error emit event attempt to yield"));
  // Each level of nesting adds its own prefix, but the traceback follows only once, after the
  // innermost message.
  EXPECT_THAT(Run("ec:Clear(); ec:On('a', function() ec:Emit('b') end); ec:On('b', function() error('deep') end); "
                  "ec:Emit('a')"),
              StartsWith("test:1: Error emit event test:1: Error emit event test:1: deep stack traceback:"));
}

TEST_F(EventCenterLuaTest, ListenersOfADisposedEnvironmentDoNothing) {
  ASSERT_EQ(Run("ec:On('tick', hit, a); ec:Once('tick', free)"), "");
  // The center outlives the Lua environment and still holds both registrations, so the emit below
  // must not reach into the closed state.
  DisposeState();
  EXPECT_NO_THROW(EventCenter::GetInstance()->Emit("tick"));
}

TEST_F(EventCenterLuaTest, BadArgumentsAreErrors) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // Argument numbers leave out self, so in ec:On('x', 5) the 5 is argument 2. Called with a dot,
  // 'x' lands in the place of self.
  const Case cases[] = {
      {"ec:On('x', 5)", "EventCenter.On: argument 2 expected function, got number"},
      {"ec:On('x', free, 5)",
       "EventCenter.On: argument 3 expected a table or userdata as self, or a listener kind, got number"},
      {"ec:On('x', free, a, 'float')",
       "EventCenter.On: argument 4 expected a listener kind (none, int, string, EventParams, JsonObject or Node), got "
       "'float'"},
      {"ec:On('x', free, a, 'int', 1)",
       "EventCenter.On: takes (name, function [, self] [, kind]), got (string, function, table, string, number)"},
      {"ec.On('x', free)", "EventCenter.On: expected an EventCenter as self, got string (call it with ':')"},
      {"ec:Emit('x', print)",
       "EventCenter.Emit: argument 2 expected nil, a boolean, number, string, table, EventParams or Node, got "
       "function"},
      {"ec:RemoveAllListenersByObj(nil)",
       "EventCenter.RemoveAllListenersByObj: argument 1 expected table or userdata, got nil"},
  };
  // EndsWith ignores the script position in front of the message, and the code is printed to
  // identify a failing case.
  for (const Case& c : cases) EXPECT_THAT(Run(c.code), EndsWith(c.expected)) << c.code;
}

}  // namespace
}  // namespace coil::Lua::Testing
