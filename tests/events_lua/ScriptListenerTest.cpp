/*
 * Checks that an error raised inside a Lua function wrapped as a native listener leaves
 * EventAction::Invoke as an EventEmitError, with the Lua message and traceback kept on its inner
 * exception.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/EventAction.h"
#include "events/TracedError.h"
#include "events/lua/ScriptListener.h"
#include "bind/ScriptFixture.h"

namespace coil::Lua::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ScriptListenerTest : public Script::Testing::ScriptFixture {};

TEST_F(ScriptListenerTest, ScriptErrorsThrownToEventActionsCarryTheTraceback) {
  ASSERT_EQ(Run("function listener(value) error('cannot take ' .. value) end"), "");
  lua_getglobal(L(), "listener");
  // The reference reads the function from stack slot -1, so it has to be made before the pop.
  Script::LuaFunctionRef function(L(), -1);
  lua_pop(L(), 1);
  EventAction<int> action;
  action.On(MakeScriptCallable<Listener<int>>(std::move(function)));
  try {
    action.Invoke(7);
    FAIL() << "the listener's error was swallowed";
  } catch (const EventEmitError& error) {
    // what() runs message and traceback together, while Describe below gives them as separate
    // fields.
    EXPECT_THAT(error.what(), HasSubstr("Error emit event test:1: cannot take 7 stack traceback:"));
    const TracedError::Description inner = TracedError::Describe(error.Inner());
    EXPECT_EQ(inner.message, "test:1: cannot take 7");
    EXPECT_THAT(inner.stackTrace, HasSubstr("in function 'listener'"));
  }
  EXPECT_THAT(m_errors, IsEmpty()) << "thrown, not reported as well";
}

}  // namespace
}  // namespace coil::Lua::Testing
