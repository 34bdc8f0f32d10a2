/*
 * Exercises Lua functions held by native code: calling them, how their failures surface, and what
 * is left of them after the Lua state is gone. Tests define Lua globals, pick them up through
 * Global or Table, and invoke them with Call, CallOrThrow or a std::function from MakeFunction.
 * Call and the std::function report a failure into m_errors and let the caller go on, while
 * CallOrThrow throws the call's own failure as a ScriptCallError. The last test does without the
 * fixture and checks the guard against unbalanced stacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>
#include <string>

#include "ScriptFixture.h"

namespace coil::Script::Testing {
namespace {

using ::testing::HasSubstr;

class LuaFunctionRefTest : public ScriptFixture {
protected:
  // The global `name` as a held function.
  LuaFunctionRef Global(const char* name) {
    // The reference is made from the value on top of the stack, which is then popped, so the stack
    // ends as it began and the reference alone holds the function for the caller.
    lua_getglobal(L(), name);
    LuaFunctionRef function(L(), -1);
    lua_pop(L(), 1);
    return function;
  }
  LuaTableRef Table(const char* name) {
    lua_getglobal(L(), name);
    LuaTableRef table(L(), -1);
    lua_pop(L(), 1);
    return table;
  }
  // Runs a chunk under a module-like name, as the script host does.
  void RunChunk(const char* code, const char* name) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(luaL_loadbuffer(L(), code, std::string(code).size(), name), LUA_OK);
    ASSERT_EQ(lua_pcall(L(), 0, 0, 0), LUA_OK);
  }
};

TEST_F(LuaFunctionRefTest, CallsConvertArgumentsAndResults) {
  Run("function add(a, b) return a + b end; function join(t) return table.concat(t, '-') end");
  EXPECT_EQ(Global("add").Call<int>(2, 3), 5);
  EXPECT_EQ(Global("join").Call<std::string>(std::vector<std::string>{"a", "b"}), "a-b");
  EXPECT_TRUE(m_errors.empty());

  auto callback = MakeFunction<int(int, int)>(Global("add"));
  EXPECT_EQ(callback(40, 2), 42);
}

TEST_F(LuaFunctionRefTest, ScriptsReceiveNativeReplyCallables) {
  using Bytes = std::vector<std::uint8_t>;
  // Lua turns the escape into a zero byte inside the string. All five bytes must come back, so
  // neither direction may stop at the zero.
  Run("function onRequest(body, reply) reply(body .. '\\0ok') end");
  auto onRequest = MakeFunction<void(Bytes, std::function<void(Bytes)>)>(Global("onRequest"));
  Bytes answer;
  onRequest(Bytes{'h', 'i'}, [&answer](Bytes bytes) { answer = std::move(bytes); });
  EXPECT_EQ(answer, (Bytes{'h', 'i', 0, 'o', 'k'}));
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(LuaFunctionRefTest, ScriptErrorsAreReportedWithTracebackAndTheCallerGoesOn) {
  RunChunk("function fail(x)\n  error('bad ' .. x)\nend\nfunction three() return 3 end", "@ui.Main");
  EXPECT_FALSE(Global("fail").Call(7));
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_THAT(m_errors[0], HasSubstr("ui.Main:2: bad 7"));
  EXPECT_THAT(m_errors[0], HasSubstr("stack traceback:"));
  EXPECT_THAT(m_errors[0], HasSubstr("in function 'fail'"));
  EXPECT_EQ(lua_gettop(L()), 0);

  // The function itself succeeds here; converting its result fails, since the number 3 is not
  // accepted as a string. Call answers with an empty optional.
  EXPECT_EQ(Global("three").Call<std::string>(), std::nullopt);
  ASSERT_EQ(m_errors.size(), 2u);
  EXPECT_THAT(m_errors[1], HasSubstr("script function: result expected string, got number"));
  EXPECT_THAT(m_errors[1], HasSubstr("function defined at ui.Main:4"));

  // A plain int has no empty state as the optional from Call does, so the failed call gives 0.
  auto failing = MakeFunction<int(int)>(Global("fail"));
  EXPECT_EQ(failing(1), 0) << "a failed callback yields the empty value";
}

// What CallOrThrow throws for each way a call fails: the message and the
// traceback apart, nothing reported, the stack as it was.
TEST_F(LuaFunctionRefTest, CallOrThrowThrowsTheCallsOwnFailureWithTheTracebackApart) {
  RunChunk("function fail(x)\n  error('bad ' .. x)\nend\nfunction three() return 3 end\n"
           "function quote() error(debug.traceback('quoted'), 0) end\nfunction object() error({}) end",
           "@ui.Main");
  struct Case {
    const char* function;
    const char* message;  // the start of the message
    const char* traceback;  // in the traceback; empty: it has none
  };
  // The quote case raises a message that already contains a traceback, so splitting at the first
  // "stack traceback:" would cut the message short. Level 0 keeps Lua from adding a position to
  // it. The object case raises a table, which has no text of its own.
  const Case cases[] = {
      {"fail", "ui.Main:2: bad 7", "in function 'fail'"},
      {"three", "script function: result expected string, got number (function defined at ui.Main:4)", ""},
      {"quote", "quoted\nstack traceback:", "in function 'quote'"},
      {"object", "(error object is a table value)", "in function 'object'"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.function);
    try {
      if (std::string(test.function) == "three") {
        Global(test.function).CallOrThrow<std::string>();
      } else {
        Global(test.function).CallOrThrow(7);
      }
      ADD_FAILURE() << "nothing was thrown";
    } catch (const ScriptCallError& error) {
      EXPECT_THAT(error.what(), ::testing::StartsWith(test.message));
      // The result is converted after the function has returned, so this failure has no traceback
      // to show.
      if (test.traceback[0] == '\0') {
        EXPECT_EQ(error.Traceback(), "");
      } else {
        EXPECT_THAT(error.Traceback(), ::testing::StartsWith("stack traceback:\n"));
        EXPECT_THAT(error.Traceback(), HasSubstr(test.traceback));
      }
    }
    EXPECT_EQ(lua_gettop(L()), 0);
  }
  EXPECT_TRUE(m_errors.empty()) << "thrown, not reported as well";
}

TEST_F(LuaFunctionRefTest, CallOrThrowReportsTheErrorsOfOtherHeldFunctionsAndThrowsNothingForWhatCannotBeCalled) {
  // The bound lambda captures nothing and reaches the callback through this static. It outlives
  // the test, so it is emptied before the state it refers to is disposed.
  static std::function<void()> inner;
  Bind().Class<LuaFunctionRefTest>("Test.Inner", "Calls a held function.").Static("Call", [] { inner(); }, "inner().");
  Run("function inner() error('inner fails') end\nfunction outer() Native.Test.Inner.Call() return 1 end");
  inner = MakeFunction<void()>(Global("inner"));
  // The error of inner stays within its own std::function call and is reported there. To outer,
  // Call simply returned, so it goes on to return 1 and nothing is thrown.
  EXPECT_EQ(Global("outer").CallOrThrow<int>(), 1);
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_THAT(m_errors[0], HasSubstr("inner fails"));
  inner = nullptr;

  LuaFunctionRef outer = Global("outer");
  outer.Reset();
  EXPECT_FALSE(outer.CallOrThrow());
  LuaFunctionRef gone = Global("outer");
  DisposeState();
  EXPECT_EQ(gone.CallOrThrow<int>(), std::nullopt);
}

TEST_F(LuaFunctionRefTest, ResetReleasesTheReference) {
  // The table holds its values weakly, so it does not keep the function alive but shows whether it
  // has been collected. After f = nil only the held reference remains.
  Run("watch = setmetatable({}, {__mode = 'v'}); f = function() end; watch[1] = f");
  LuaFunctionRef held = Global("f");
  Run("f = nil");
  CollectGarbage();
  EXPECT_TRUE(Eval<bool>("watch[1] ~= nil")) << "the held reference keeps the function alive";
  held.Reset();
  EXPECT_FALSE(held.IsSet());
  EXPECT_FALSE(held.Call());
  CollectGarbage();
  EXPECT_TRUE(Eval<bool>("watch[1] == nil"));
}

TEST_F(LuaFunctionRefTest, RefusesToCallOnceTheEnvironmentIsGone) {
  Run("count = 0; function bump() count = count + 1 end; t = {}");
  LuaFunctionRef held = Global("bump");
  LuaTableRef table = Table("t");
  auto callback = MakeFunction<void()>(Global("bump"));
  DisposeState();
  // IsSet tells only that a reference was taken, while IsCallable also needs the state to exist. A
  // copy made at this point comes out empty although its source still counts as set.
  EXPECT_TRUE(held.IsSet());
  EXPECT_FALSE(held.IsCallable());
  EXPECT_FALSE(held.Call());
  callback();
  EXPECT_FALSE(table.Method("x").IsSet());
  LuaFunctionRef copy = held;
  EXPECT_FALSE(copy.IsSet());
  held.Reset();
  EXPECT_TRUE(m_errors.empty());
}

TEST_F(LuaFunctionRefTest, MethodsCarryTheirTableAndIdentityIsFunctionPlusTarget) {
  Run("enemy = {hits = 0}; function enemy:OnHit(n) self.hits = self.hits + n end; other = {hits = 0}");
  LuaTableRef enemy = Table("enemy");
  LuaFunctionRef onHit = enemy.Method("OnHit");
  ASSERT_TRUE(onHit.IsCallable());
  // Only 5 is passed; the table kept by Method becomes self, so hits goes from 0 to 5.
  EXPECT_TRUE(onHit.Call(5));
  EXPECT_EQ(Eval<int>("enemy.hits"), 5);
  EXPECT_FALSE(enemy.Method("Missing").IsSet());

  EXPECT_EQ(onHit.Identity(), Table("enemy").Method("OnHit").Identity());
  lua_getglobal(L(), "enemy");
  lua_getfield(L(), -1, "OnHit");
  lua_getglobal(L(), "other");
  // The stack holds enemy, OnHit and other from the bottom up, so -2 is the function and -1 the
  // target: the same function as onHit, bound to another table.
  LuaFunctionRef onOther(L(), -2, -1);
  lua_pop(L(), 3);
  EXPECT_NE(onHit.Identity(), onOther.Identity());
  EXPECT_EQ(onHit.Identity().function, onOther.Identity().function);

  static const Site site{"test", "listener"};
  Run("function listener(x) end");
  lua_getglobal(L(), "listener");
  // Each conversion makes a separate std::function, and those cannot be compared with each other.
  // IdentityOf leads back to the Lua function inside; a plain C++ lambda has none.
  auto first = Convert<std::function<void(int)>>::Get(L(), -1, ArgRef{&site, 1});
  auto second = Convert<std::function<void(int)>>::Get(L(), -1, ArgRef{&site, 1});
  lua_pop(L(), 1);
  EXPECT_TRUE(IdentityOf(first));
  EXPECT_EQ(IdentityOf(first), IdentityOf(second));
  EXPECT_FALSE(IdentityOf(std::function<void(int)>([](int) {})));
}

TEST_F(LuaFunctionRefTest, CallbacksNestAndSurviveScriptsTamperingWithTheirThread) {
  static std::function<int(int)> inner;
  static std::function<void()> notify;
  Bind().Class<LuaFunctionRefTest>("Test.Relay", "Calls back into scripts.")
      .Static("Relay", [](int x) { return inner(x); }, "inner(x).")
      .Static("Notify", [] { notify(); }, "notify().");
  Run("function inner(x) if x < 0 then error('negative') end return x * 2 end\n"
      "function outer(x) return Native.Test.Relay.Relay(x) + 1 end\n"
      "function grab() caller = coroutine.running() end");
  inner = MakeFunction<int(int)>(Global("inner"));
  LuaFunctionRef outer = Global("outer");
  // The call goes from native code to outer, back through Relay and into inner: 5 * 2 + 1 = 11.
  // When inner fails, its callback yields 0, so outer returns 0 + 1 = 1.
  EXPECT_EQ(outer.Call<int>(5), 11);
  Run("notified = 0; function onNotify() notified = notified + 1 end; function ping() Native.Test.Relay.Notify() end");
  notify = MakeFunction<void()>(Global("onNotify"));
  EXPECT_TRUE(Global("ping").Call());
  EXPECT_EQ(Run("ping(); ping()"), "");
  EXPECT_EQ(Eval<int>("notified"), 3);
  notify = nullptr;
  EXPECT_EQ(outer.Call<int>(-1), 1) << "the inner error is reported and the outer call goes on";
  ASSERT_EQ(m_errors.size(), 1u);
  EXPECT_THAT(m_errors[0], HasSubstr("negative"));

  // A script can keep the coroutine its call ran on and close it later. Calls made afterwards must
  // still work: 2 * 2 + 1 = 5, and a failing inner still gives 1.
  EXPECT_TRUE(Global("grab").Call());
  EXPECT_EQ(Run("coroutine.close(caller)"), "");
  EXPECT_EQ(outer.Call<int>(2), 5);
  EXPECT_EQ(outer.Call<int>(-2), 1);
  ASSERT_EQ(m_errors.size(), 2u);
  EXPECT_THAT(m_errors[1], HasSubstr("stack traceback:"));
  inner = nullptr;
}

TEST(StackCheckTest, AnUnbalancedScopeAborts) {
  if (!kStackChecks) GTEST_SKIP() << "stack checks are compiled into debug and sanitizer builds";
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  State state;
  // The body runs in a child process, so the abort does not end the test run. The nil is the one
  // value left on a fresh stack.
  EXPECT_DEATH(
      {
        StackCheck check(state.L(), "leaky binding");
        lua_pushnil(state.L());
      },
      "leaky binding left the Lua stack at 1, promised 0");
}

}  // namespace
}  // namespace coil::Script::Testing
