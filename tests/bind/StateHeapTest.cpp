#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "bind/State.h"

namespace coil::Script::test {
namespace {

std::size_t GcBytes(lua_State* L) {
  return static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024u +
         static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

// The counting allocator agrees with Lua's own count of its heap after
// blocks are made, grown, shrunk and freed, and counts what is taken.
TEST(StateHeapTest, CountsAgreeWithTheCollector) {
  struct Case {
    const char* what;
    const char* chunk;
  } cases[] = {
      {"a table grown to a thousand entries", "t = {} for i = 1, 1000 do t[i] = i end"},
      {"long strings", "s = {} for i = 1, 50 do s[i] = string.rep('x', 100 + i) end"},
      {"everything dropped and collected", "t = nil s = nil collectgarbage() collectgarbage()"},
      {"a closure per call", "for i = 1, 100 do local f = function() return i end f() end"},
  };
  State state;
  lua_State* L = state.L();
  EXPECT_EQ(state.Heap().inUse, GcBytes(L));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeapCounts before = state.Heap();
    ASSERT_EQ(luaL_dostring(L, c.chunk), LUA_OK) << lua_tostring(L, -1);
    EXPECT_EQ(state.Heap().inUse, GcBytes(L));
    EXPECT_GE(state.Heap().allocations, before.allocations);
    EXPECT_GE(state.Heap().allocatedBytes - before.allocatedBytes,
              state.Heap().inUse > before.inUse ? state.Heap().inUse - before.inUse : 0u);
  }
}

// A loop of integer arithmetic takes nothing from the heap.
TEST(StateHeapTest, ScalarWorkTakesNothing) {
  State state;
  lua_State* L = state.L();
  ASSERT_EQ(luaL_dostring(L, "function f(n) local s = 0 for i = 1, n do s = s + i * 2 end return s end"), LUA_OK);
  lua_getglobal(L, "f");
  const HeapCounts before = state.Heap();
  lua_pushinteger(L, 100000);
  lua_call(L, 1, 1);
  EXPECT_EQ(lua_tointeger(L, -1), 10000100000);
  EXPECT_EQ(state.Heap().allocations, before.allocations);
  lua_pop(L, 1);
}

}  // namespace
}  // namespace coil::Script::test
