// Per-frame dispatch of LuaComponent against a C++ component doing the same
// work: every component's Update adds one to a counter, in the script's
// table or in the component. A third case has tables without "Update", which
// the component skips without calling into the script.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/GameObjectLuaCompExt.h"
#include "script/host/LuaComponent.h"
#include "script/host/ScriptHostComponents.h"
#include "script/lua/ScriptHostBindings.h"
#include "support/AllocationCounter.h"

namespace {

// Each scene holds this many nodes with one component apiece, and Report divides by the same
// number.
constexpr int kComponents = 1000;

// Each component gets a table of its own with count at 0 and the module's table as its metatable.
// Both modules set __index to themselves, so a lookup of Update falls through to the shared class
// while count stays with the component.
constexpr const char* kBootstrap = R"(
  function CSCallLua_NewLuaComponent(name, component) return setmetatable({ count = 0 }, require(name)) end
  function CSCallLua_GetCompName() return "LuaComponent" end
  function CSCallLua_IsKindOf() return false end
)";
constexpr const char* kCounting =
    "local C = {} C.__index = C function C:Update() self.count = self.count + 1 end return C";
// Has the same class shape as kCounting but no Update, so the lookup through __index ends in nil.
constexpr const char* kIdle = "local C = {} C.__index = C return C";

struct CppCounter : coil::Component {
  std::uint64_t count = 0;
  void Update() override { ++count; }
};

// The script loader of these runs: it answers three module names from memory and gives nullopt for
// the rest. The bytes are copied by length, without the terminating zero.
std::optional<coil::LuaEnv::Bytes> Script(const std::string& module) {
  const char* source = module == coil::CSLuaBridge::kBootstrapModule ? kBootstrap
                       : module == "bench.Counting"                  ? kCounting
                       : module == "bench.Idle"                      ? kIdle
                                                                     : nullptr;
  if (source == nullptr) return std::nullopt;
  return coil::LuaEnv::Bytes(source, source + std::char_traits<char>::length(source));
}

void Report(benchmark::State& state, std::uint64_t allocations) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kComponents);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  // As a rate this is components per second, and kInvert turns it into seconds per component. A
  // frame of 20 microseconds gives 1000 / 0.00002 = 50,000,000 per second, inverted 0.00000002 s,
  // which is 20 ns.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(kComponents) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, coil::Engine& engine) {
  engine.RunFrames(3, 1.0 / 60);  // starts, warm-up
  // Opened after the warm-up frames so that their allocations stay out of the count. Count() is
  // read while the caller's engine is still alive, so teardown stays out as well.
  coil::bench::AllocationScope allocations;
  for (auto _ : state) engine.RunFrame(1.0 / 60);
  Report(state, allocations.Count());
}

void BM_CppComponentUpdate(benchmark::State& state) {
  coil::Engine engine;
  coil::Node* root = engine.CreateNode("root");
  for (int i = 0; i < kComponents; ++i) engine.CreateNode("n", root)->AddComponent<CppCounter>();
  RunFrames(state, engine);
}

void RunLuaComponents(benchmark::State& state, const char* script) {
  coil::RegisterScriptHostComponents();
  coil::Lua::RegisterScriptHostBindings();
  // The loader is in place before ReStart and before the first component names its module, as the
  // bench modules exist only in Script.
  coil::CSLuaBridge::SetScriptLoader(&Script);
  coil::CSLuaBridge::ReStart();
  {
    // The inner block destroys the engine, and the Lua components with it, before Dispose ends the
    // script environment they use.
    coil::Engine engine;
    coil::Node* root = engine.CreateNode("root");
    for (int i = 0; i < kComponents; ++i)
      coil::GameObjectLuaCompExt::AddComponentLua(engine.CreateNode("n", root), script);
    RunFrames(state, engine);
  }
  coil::CSLuaBridge::Dispose();
}

void BM_LuaComponentUpdate(benchmark::State& state) { RunLuaComponents(state, "bench.Counting"); }
void BM_LuaComponentWithoutUpdate(benchmark::State& state) { RunLuaComponents(state, "bench.Idle"); }

BENCHMARK(BM_CppComponentUpdate);
BENCHMARK(BM_LuaComponentUpdate);
BENCHMARK(BM_LuaComponentWithoutUpdate);

}  // namespace

BENCHMARK_MAIN();
