// The binding layer's hot paths against hand-written Lua C API code doing the
// same work: a method call with four numbers, a field read, and a native call
// of a held script function with one integer. Each iteration makes kCalls calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>

#include "support/AllocationCounter.h"
#include "script/bind/Bind.h"

namespace {

using namespace coil::Script;

// Report and Paired multiply the iterations by this to get the number of calls, so a batch must
// make exactly this many. The counter name allocs_per_1000 holds only while the value is 1000.
constexpr int kCalls = 1000;

struct BenchSnake {
  float x = 0, y = 0, dx = 0, dy = 0;
  int size = 3;
  void MoveTo(float nx, float ny, float ndx, float ndy) {
    x = nx;
    y = ny;
    dx = ndx;
    dy = ndy;
  }
};

// --- the hand-written baseline: luaL_checkudata and luaL_check* -------------

BenchSnake& CheckHand(lua_State* L) { return **static_cast<BenchSnake**>(luaL_checkudata(L, 1, "HandSnake")); }

int HandMoveTo(lua_State* L) {
  CheckHand(L).MoveTo(static_cast<float>(luaL_checknumber(L, 2)), static_cast<float>(luaL_checknumber(L, 3)),
                      static_cast<float>(luaL_checknumber(L, 4)), static_cast<float>(luaL_checknumber(L, 5)));
  return 0;
}

// A class with fields needs an __index function: fields by name, methods from the upvalue table.
int HandIndex(lua_State* L) {
  BenchSnake& snake = CheckHand(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "size") == 0) {
    lua_pushinteger(L, snake.size);
    return 1;
  }
  // A key other than size is looked up as a method: rawget replaces the copied key with its value
  // from the table in upvalue 1, or with nil if there is none.
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

void PushHand(lua_State* L, BenchSnake* snake, bool withFields) {
  *static_cast<BenchSnake**>(lua_newuserdatauv(L, sizeof(BenchSnake*), 0)) = snake;
  // True only for the first call in a Lua state; a later call would get the stored metatable and
  // ignore withFields. Each Fixture owns its state, so the two forms of __index don't mix.
  if (luaL_newmetatable(L, "HandSnake")) {
    lua_newtable(L);
    lua_pushcfunction(L, &HandMoveTo);
    lua_setfield(L, -2, "MoveTo");
    if (withFields) {
      // Pops the method table into the closure's upvalue and leaves the closure in its place, so
      // the setfield below stores either the plain table or the function.
      lua_pushcclosure(L, &HandIndex, 1);
    }
    lua_setfield(L, -2, "__index");
  }
  lua_setmetatable(L, -2);
}

class Fixture {
public:
  explicit Fixture(bool handWithFields) {
    Binder(L())
        .Class<BenchSnake>("Bench.Snake", "A snake for benchmarks.")
        .Method("MoveTo", &BenchSnake::MoveTo, "Moves the head.")
        .Field("size", &BenchSnake::size, "Segments.")
        .Field("x", &BenchSnake::x, "Head x.");
    PushObject(L(), &m_bound);
    lua_setglobal(L(), "bound");
    // The userdata holds only the address of m_hand, so the Fixture must outlive each script run
    // that uses it.
    PushHand(L(), &m_hand, handWithFields);
    lua_setglobal(L(), "hand");
  }
  lua_State* L() const { return m_state.L(); }

  // A compiled loop `function(n) ... end` over the given body.
  int Loop(const char* body) {
    // The sum gives a field read somewhere to go. With the body "s = s + hand.size" and n = 1000
    // the function returns 3000, since size stays 3.
    std::string code = "return function(n) local s = 0 for i = 1, n do " + std::string(body) + " end return s end";
    luaL_loadstring(L(), code.c_str());
    // Running the chunk leaves the inner function on the stack; luaL_ref pops it and returns the
    // registry key by which RunLoop fetches it.
    lua_call(L(), 0, 1);
    return luaL_ref(L(), LUA_REGISTRYINDEX);
  }
  void RunLoop(int loop) {
    lua_rawgeti(L(), LUA_REGISTRYINDEX, loop);
    lua_pushinteger(L(), kCalls);
    lua_call(L(), 1, 1);
    // Dropping the sum leaves the stack as it was, so the loop can run any number of times.
    lua_pop(L(), 1);
  }

private:
  State m_state;
  BenchSnake m_bound;
  BenchSnake m_hand;
};

// Time per call, and the heap allocations of one more batch of kCalls calls
// made on its own after the timed loop (steady state, so 0 is expected).
template <class Batch>
void Report(benchmark::State& state, Batch&& batch) {
  // Rate plus invert turns calls per second into seconds per call: 2,000 iterations are 2,000,000
  // calls, and over 0.1 s that shows as 50 ns.
  double calls = static_cast<double>(state.iterations()) * kCalls;
  state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Opened after the per_call counter is stored, because adding an entry to the counters map
  // allocates and would be counted.
  coil::bench::AllocationScope allocations;
  batch();
  state.counters["allocs_per_1000"] = static_cast<double>(allocations.Count());
}

void LuaLoop(benchmark::State& state, bool handWithFields, const char* body) {
  Fixture fixture(handWithFields);
  int loop = fixture.Loop(body);
  // One untimed run keeps first-use costs out of the measurement.
  fixture.RunLoop(loop);
  for (auto _ : state) fixture.RunLoop(loop);
  Report(state, [&] { fixture.RunLoop(loop); });
}

void MethodCall_Hand(benchmark::State& state) { LuaLoop(state, false, "hand:MoveTo(i, 2, 3, 4)"); }
void MethodCall_Bound(benchmark::State& state) { LuaLoop(state, false, "bound:MoveTo(i, 2, 3, 4)"); }
// Reading hand.size needs HandIndex, hence true. The method benchmarks pass false, so that Lua
// finds MoveTo in a plain table without calling a C function.
void FieldRead_Hand(benchmark::State& state) { LuaLoop(state, true, "s = s + hand.size"); }
void FieldRead_Bound(benchmark::State& state) { LuaLoop(state, true, "s = s + bound.size"); }

// The chunk returns a closure that keeps total between calls and returns nothing. One batch passes
// 0 to 999 and so adds 499,500.
const char* kCallback = "local total = 0 return function(x) total = total + x end";

void HeldCall_Hand(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  auto batch = [&] {
    for (int i = 0; i < kCalls; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
      lua_pushinteger(L, i);
      lua_call(L, 1, 0);
    }
  };
  for (auto _ : state) batch();
  Report(state, batch);
}

void HeldCall_Bound(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  // Declared after the state, so it is destroyed before the state it refers to. The pop below
  // removes the stack copy, and later calls go through this reference alone.
  LuaFunctionRef callback(L, -1);
  lua_pop(L, 1);
  auto batch = [&] {
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(callback.Call(i));
  };
  for (auto _ : state) batch();
  Report(state, batch);
}

void HeldCall_BoundStdFunction(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  auto callback = MakeFunction<void(int)>(LuaFunctionRef(L, -1));
  lua_pop(L, 1);
  auto batch = [&] {
    for (int i = 0; i < kCalls; ++i) callback(i);
  };
  for (auto _ : state) batch();
  Report(state, batch);
}

// Paired runs: each iteration times one batch of the hand-written path and one
// of the bound path back to back, so machine load drifts over both alike; the
// ratio counter is the bound time over the hand-written time.
template <class Hand, class Bound>
void Paired(benchmark::State& state, Hand&& hand, Bound&& bound) {
  using Clock = std::chrono::steady_clock;
  // The braces start both sums at zero; without them the durations would hold indeterminate
  // values.
  Clock::duration handTime{}, boundTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    hand();
    // One reading ends the hand-written batch and starts the bound one, so no time falls between
    // them.
    auto middle = Clock::now();
    bound();
    auto end = Clock::now();
    handTime += middle - start;
    boundTime += end - middle;
  }
  double calls = static_cast<double>(state.iterations()) * kCalls;
  // For example, 3 iterations are 3,000 calls; 120,000 ns by hand and 150,000 ns bound give 40, 50
  // and a ratio of 1.25.
  state.counters["hand_ns"] = std::chrono::duration<double, std::nano>(handTime).count() / calls;
  state.counters["bound_ns"] = std::chrono::duration<double, std::nano>(boundTime).count() / calls;
  state.counters["ratio"] = static_cast<double>(boundTime.count()) / static_cast<double>(handTime.count());
}

void PairedLuaLoop(benchmark::State& state, bool handWithFields, const char* handBody, const char* boundBody) {
  Fixture fixture(handWithFields);
  int hand = fixture.Loop(handBody);
  int bound = fixture.Loop(boundBody);
  Paired(state, [&] { fixture.RunLoop(hand); }, [&] { fixture.RunLoop(bound); });
}

void Paired_MethodCall(benchmark::State& state) {
  PairedLuaLoop(state, false, "hand:MoveTo(i, 2, 3, 4)", "bound:MoveTo(i, 2, 3, 4)");
}
void Paired_FieldRead(benchmark::State& state) { PairedLuaLoop(state, true, "s = s + hand.size", "s = s + bound.size"); }

void Paired_HeldCall(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  LuaFunctionRef callback(L, -1);
  // Must follow the construction of callback, which reads the closure at the top of the stack;
  // luaL_ref pops it. Both paths then call the same closure and add to the same total.
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  Paired(
      state,
      [&] {
        for (int i = 0; i < kCalls; ++i) {
          lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
          lua_pushinteger(L, i);
          lua_call(L, 1, 0);
        }
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(callback.Call(i));
      });
}

// The same against hand-written code that is as safe: a protected call with a traceback handler.
void Paired_HeldCallProtected(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  LuaFunctionRef callback(L, -1);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  Paired(
      state,
      [&] {
        for (int i = 0; i < kCalls; ++i) {
          // The handler goes in first, below the function and its argument. With the argument at
          // -1 and the function at -2, it sits at -3, the index given to lua_pcall.
          lua_pushcfunction(L, &TracebackHandler);
          lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
          lua_pushinteger(L, i);
          // A failed call leaves an error message above the handler, popped here; a successful one
          // leaves no result. Either way the next pop removes the handler, and the stack stays
          // level.
          if (lua_pcall(L, 1, 0, -3) != LUA_OK) lua_pop(L, 1);
          lua_pop(L, 1);
        }
      },
      [&] {
        for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(callback.Call(i));
      });
}

// The reporter finds its results by these function names, so renaming a benchmark that it compares
// means changing the strings in Finalize too.
BENCHMARK(Paired_MethodCall);
BENCHMARK(Paired_FieldRead);
BENCHMARK(Paired_HeldCall);
BENCHMARK(Paired_HeldCallProtected);
BENCHMARK(MethodCall_Hand);
BENCHMARK(MethodCall_Bound);
BENCHMARK(FieldRead_Hand);
BENCHMARK(FieldRead_Bound);
BENCHMARK(HeldCall_Hand);
BENCHMARK(HeldCall_Bound);
BENCHMARK(HeldCall_BoundStdFunction);

// Prints, after the runs, each bound path's time over its hand-written
// baseline (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions only the median is kept; without them, the single run. The time is in the
      // benchmark's own unit, so a ratio holds only while both sides use the same one.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("MethodCall_Bound", "MethodCall_Hand");
    Ratio("FieldRead_Bound", "FieldRead_Hand");
    Ratio("HeldCall_Bound", "HeldCall_Hand");
    Ratio("HeldCall_BoundStdFunction", "HeldCall_Hand");
  }

private:
  void Ratio(const std::string& bound, const std::string& hand) {
    // A benchmark filter can leave out either side. Returning here also keeps operator[] from
    // inserting a zero time and dividing by it.
    if (!m_times.count(bound) || !m_times.count(hand)) return;
    std::printf("ratio %-26s / %-16s %.2fx\n", bound.c_str(), hand.c_str(), m_times[bound] / m_times[hand]);
  }
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken out the flags it knows, so whatever remains is a mistyped or
  // unsupported argument and ends the program before a run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
