// The binding layer's hot paths against hand-written Lua C API code doing the
// same work: a method call with four numbers, a field read, and a native call
// of a held script function with one integer. Each iteration makes kCalls calls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

#include "BindingBenchSupport.h"
#include "bind/Bind.h"
#include "support/AllocationCounter.h"

namespace {

using namespace coil::Script;
using coil::bench::CompileLoop;
using coil::bench::kCalls;
using coil::bench::Paired;
using coil::bench::RunLoop;

// A value type, copied into a new userdata whenever a script reads it.
struct BenchVec {
  float x = 0, y = 0;
};

struct BenchSnake {
  float x = 0, y = 0, dx = 0, dy = 0;
  int size = 3;
  BenchVec mapSize{2000, 2000};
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
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

void PushHand(lua_State* L, BenchSnake* snake, bool withFields) {
  *static_cast<BenchSnake**>(lua_newuserdatauv(L, sizeof(BenchSnake*), 0)) = snake;
  coil::bench::SetHandSnakeMetatable(L, &HandMoveTo, withFields ? &HandIndex : nullptr);
}

class Fixture {
public:
  explicit Fixture(bool handWithFields) {
    Binder binder(L());
    binder.Value<BenchVec>("Bench.Vec", "A value type for benchmarks.")
        .Field("x", &BenchVec::x, "x.")
        .Field("y", &BenchVec::y, "y.");
    binder.Class<BenchSnake>("Bench.Snake", "A snake for benchmarks.")
        .Method("MoveTo", &BenchSnake::MoveTo, "Moves the head.")
        .Field("size", &BenchSnake::size, "Segments.")
        .Field("x", &BenchSnake::x, "Head x.")
        .Field("mapSize", &BenchSnake::mapSize, "A value-type field.");
    PushObject(L(), &m_bound);
    lua_setglobal(L(), "bound");
    PushHand(L(), &m_hand, handWithFields);
    lua_setglobal(L(), "hand");
  }
  lua_State* L() const { return m_state.L(); }
  const State& Lua() const { return m_state; }

private:
  State m_state;
  BenchSnake m_bound;
  BenchSnake m_hand;
};

// Time per call, and what one more batch of kCalls calls made on its own
// after the timed loop takes from the C++ heap (allocations, malloc's
// included) and from the Lua heap (bytes, through the environment's counting
// allocator), per call. Steady state: 0 is expected for calls that take and
// return scalars.
template <class Batch>
void Report(benchmark::State& state, const State& lua, Batch&& batch) {
  double calls = static_cast<double>(state.iterations()) * kCalls;
  state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  const HeapCounts before = lua.Heap();
  coil::bench::AllocationScope allocations;
  batch();
  state.counters["allocs_per_1000"] = static_cast<double>(allocations.Count());
  state.counters["lua_B_per_call"] =
      static_cast<double>(lua.Heap().allocatedBytes - before.allocatedBytes) / static_cast<double>(kCalls);
}

void LuaLoop(benchmark::State& state, bool handWithFields, const char* body) {
  Fixture fixture(handWithFields);
  lua_State* L = fixture.L();
  int loop = CompileLoop(L, body);
  RunLoop(L, loop);
  for (auto _ : state) RunLoop(L, loop);
  Report(state, fixture.Lua(), [&] { RunLoop(L, loop); });
}

void MethodCall_Hand(benchmark::State& state) { LuaLoop(state, false, "hand:MoveTo(i, 2, 3, 4)"); }
void MethodCall_Bound(benchmark::State& state) { LuaLoop(state, false, "bound:MoveTo(i, 2, 3, 4)"); }
void FieldRead_Hand(benchmark::State& state) { LuaLoop(state, true, "s = s + hand.size"); }
void FieldRead_Bound(benchmark::State& state) { LuaLoop(state, true, "s = s + bound.size"); }
// A value-type read, boxed anew each time; the same value read once and
// kept by the script; and a scalar field read for the unboxed form.
void ValueRead_Boxed(benchmark::State& state) { LuaLoop(state, true, "s = s + bound.mapSize.x"); }
void ValueRead_Kept(benchmark::State& state) {
  LuaLoop(state, true, "if i == 1 then kept = bound.mapSize end s = s + kept.x");
}
void ValueRead_Scalar(benchmark::State& state) { LuaLoop(state, true, "s = s + bound.x"); }

const char* kCallback = "local total = 0 return function(x) total = total + x end";

// kCalls plain calls of the function that the registry reference ref holds.
void HandCalls(lua_State* L, int ref) {
  for (int i = 0; i < kCalls; ++i) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushinteger(L, i);
    lua_call(L, 1, 0);
  }
}

// The same as safe as the bound calls: protected, with a traceback handler.
void ProtectedHandCalls(lua_State* L, int ref) {
  for (int i = 0; i < kCalls; ++i) {
    lua_pushcfunction(L, &TracebackHandler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushinteger(L, i);
    if (lua_pcall(L, 1, 0, -3) != LUA_OK) lua_pop(L, 1);
    lua_pop(L, 1);
  }
}

// The least a protected call costs: lua_pcall without a message handler,
// the floor under the bound calls, which must catch errors too.
void BarePcallCalls(lua_State* L, int ref) {
  for (int i = 0; i < kCalls; ++i) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushinteger(L, i);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
  }
}

void BoundCalls(const LuaFunctionRef& callback) {
  for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(callback.Call(i));
}

// Separate runs of hand-written calls of the held function. Each holds only
// the reference it calls: holding both, as the paired runs do, shifts these
// runs' figures.
template <void (*Calls)(lua_State*, int)>
void HandRun(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  auto batch = [&] { Calls(L, ref); };
  for (auto _ : state) batch();
  Report(state, lua, batch);
}

void HeldCall_Hand(benchmark::State& state) { HandRun<&HandCalls>(state); }
void HeldCall_BarePcall(benchmark::State& state) { HandRun<&BarePcallCalls>(state); }

void HeldCall_Bound(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  LuaFunctionRef callback(L, -1);
  lua_pop(L, 1);
  auto batch = [&] { BoundCalls(callback); };
  for (auto _ : state) batch();
  Report(state, lua, batch);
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
  Report(state, lua, batch);
}

void PairedLuaLoop(benchmark::State& state, bool handWithFields, const char* handBody, const char* boundBody) {
  Fixture fixture(handWithFields);
  lua_State* L = fixture.L();
  int hand = CompileLoop(L, handBody);
  int bound = CompileLoop(L, boundBody);
  Paired(state, [&] { RunLoop(L, hand); }, [&] { RunLoop(L, bound); });
}

void Paired_MethodCall(benchmark::State& state) {
  PairedLuaLoop(state, false, "hand:MoveTo(i, 2, 3, 4)", "bound:MoveTo(i, 2, 3, 4)");
}
void Paired_FieldRead(benchmark::State& state) { PairedLuaLoop(state, true, "s = s + hand.size", "s = s + bound.size"); }

// The bound calls against hand-written calls of the same held function.
template <void (*Hand)(lua_State*, int)>
void PairedHeldCall(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  LuaFunctionRef callback(L, -1);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  Paired(state, [&] { Hand(L, ref); }, [&] { BoundCalls(callback); });
}

void Paired_HeldCall(benchmark::State& state) { PairedHeldCall<&HandCalls>(state); }
// Against hand-written code that is as safe.
void Paired_HeldCallProtected(benchmark::State& state) { PairedHeldCall<&ProtectedHandCalls>(state); }
// Against a bare lua_pcall: what the binding adds to protection.
void Paired_HeldCallBarePcall(benchmark::State& state) { PairedHeldCall<&BarePcallCalls>(state); }

// What protection alone costs: a bare lua_pcall against a bare lua_call.
void Paired_BarePcall(benchmark::State& state) {
  State lua;
  lua_State* L = lua.L();
  luaL_dostring(L, kCallback);
  int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  Paired(state, [&] { HandCalls(L, ref); }, [&] { BarePcallCalls(L, ref); });
}

BENCHMARK(Paired_MethodCall);
BENCHMARK(Paired_FieldRead);
BENCHMARK(Paired_HeldCall);
BENCHMARK(Paired_HeldCallProtected);
BENCHMARK(Paired_BarePcall);
BENCHMARK(Paired_HeldCallBarePcall);
BENCHMARK(MethodCall_Hand);
BENCHMARK(MethodCall_Bound);
BENCHMARK(FieldRead_Hand);
BENCHMARK(FieldRead_Bound);
BENCHMARK(ValueRead_Boxed);
BENCHMARK(ValueRead_Kept);
BENCHMARK(ValueRead_Scalar);
BENCHMARK(HeldCall_Hand);
BENCHMARK(HeldCall_BarePcall);
BENCHMARK(HeldCall_Bound);
BENCHMARK(HeldCall_BoundStdFunction);

// Prints, after the runs, each bound path's time over its hand-written
// baseline (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("MethodCall_Bound", "MethodCall_Hand");
    Ratio("FieldRead_Bound", "FieldRead_Hand");
    Ratio("ValueRead_Boxed", "ValueRead_Scalar");
    Ratio("ValueRead_Kept", "ValueRead_Scalar");
    Ratio("HeldCall_Bound", "HeldCall_Hand");
    Ratio("HeldCall_BoundStdFunction", "HeldCall_Hand");
    Ratio("HeldCall_BarePcall", "HeldCall_Hand");
    Ratio("HeldCall_Bound", "HeldCall_BarePcall");
  }

private:
  void Ratio(const std::string& bound, const std::string& hand) {
    if (!m_times.count(bound) || !m_times.count(hand)) return;
    std::printf("ratio %-26s / %-16s %.2fx\n", bound.c_str(), hand.c_str(), m_times[bound] / m_times[hand]);
  }
  std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
