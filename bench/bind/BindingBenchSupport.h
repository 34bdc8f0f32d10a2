#pragma once

// What the binding benchmarks share: script loops of kCalls calls, the
// "HandSnake" metatable of the hand-written baselines, and paired runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bind/Lua.h"

namespace coil::bench {

// Calls per batch, the unit that the per-call counters divide by.
constexpr int kCalls = 1000;

// Compiles `function(n) local s = 0 for i = 1, n do <body> end return s end`
// and answers its registry reference.
inline int CompileLoop(lua_State* L, const char* body) {
  const std::string code = "return function(n) local s = 0 for i = 1, n do " + std::string(body) + " end return s end";
  luaL_loadstring(L, code.c_str());
  lua_call(L, 0, 1);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// One batch: the compiled loop over kCalls.
inline void RunLoop(lua_State* L, int loop) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, loop);
  lua_pushinteger(L, kCalls);
  lua_call(L, 1, 1);
  lua_pop(L, 1);
}

// Gives the userdata on top of the stack the metatable "HandSnake", made on
// first use: MoveTo in its method table, and __index either that table or,
// with index, index as a closure over it (fields by name, methods from the
// upvalue).
inline void SetHandSnakeMetatable(lua_State* L, lua_CFunction moveTo, lua_CFunction index = nullptr) {
  if (luaL_newmetatable(L, "HandSnake")) {
    lua_newtable(L);
    lua_pushcfunction(L, moveTo);
    lua_setfield(L, -2, "MoveTo");
    if (index != nullptr) lua_pushcclosure(L, index, 1);
    lua_setfield(L, -2, "__index");
  }
  lua_setmetatable(L, -2);
}

// Paired runs: each iteration times one batch of the hand-written path and one
// of the bound path back to back, so machine load drifts over both alike; the
// ratio counter is the bound time over the hand-written time.
template <class Hand, class Bound>
void Paired(benchmark::State& state, Hand&& hand, Bound&& bound) {
  using Clock = std::chrono::steady_clock;
  Clock::duration handTime{}, boundTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    hand();
    auto middle = Clock::now();
    bound();
    auto end = Clock::now();
    handTime += middle - start;
    boundTime += end - middle;
  }
  const double calls = static_cast<double>(state.iterations()) * kCalls;
  state.counters["hand_ns"] = std::chrono::duration<double, std::nano>(handTime).count() / calls;
  state.counters["bound_ns"] = std::chrono::duration<double, std::nano>(boundTime).count() / calls;
  state.counters["ratio"] = static_cast<double>(boundTime.count()) / static_cast<double>(handTime.count());
}

}  // namespace coil::bench
