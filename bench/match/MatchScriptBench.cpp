// Whole engine frames of the benchmark match as a game runs them: every
// frame holds one fixed step, in which GameCS hands the step to its
// onEnterFrame (the snakes moved one step, eaten food placed again) and runs
// the snakes' logic frame, then the rendered frame with the layout pass.
// The eat and collision callbacks are script functions that place the eaten
// food again themselves and count the collisions, against the same frames
// with native callbacks, measured alternately in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "MatchBenchScene.h"
#include "app/NativeBindings.h"
#include "bind/Bind.h"
#include "match/GameCS.h"
#include "support/AllocationCounter.h"

namespace {

using coil::bench::MatchBenchScene;
using Clock = std::chrono::steady_clock;

// Frames per side and iteration, between two switches of the callbacks.
constexpr int kFrames = 10;

// The script side of the match: useScripts() gives every snake script
// callbacks for eating and colliding; the eaten food goes elsewhere at once.
const char* kScript = R"(
local snakes = Native.Snake.SnakeManagerCS.GetInstance()
local foods = Native.Snake.FoodManagerCS.GetInstance()
local map = Native.Snake.GameCS.GetInstance().mapSize.x
counts = {collisions = 0, eaten = 0}
local function place(id)
  counts.eaten = counts.eaten + 1
  local kind = id % 10 == 0 and 1001 or 1 + id % 3
  foods:Add(id, kind, 1 + math.random() * (map - 2), 1 + math.random() * (map - 2), 1)
end
local function collide(hit) counts.collisions = counts.collisions + 1 end
local function eat1(a) place(a) end
local function eat2(a, b) place(a) place(b) end
local function eat3(a, b, c) place(a) place(b) place(c) end
local function eat4(a, b, c, d) place(a) place(b) place(c) place(d) end
function useScripts(count)
  for id = 1, count do
    local snake = snakes:Find(id)
    snake:SetOnCollide(collide)
    snake:SetOnEate1(eat1)
    snake:SetOnEate2(eat2)
    snake:SetOnEate3(eat3)
    snake:SetOnEate4(eat4)
  end
end
)";

class ScriptSide {
public:
  explicit ScriptSide(MatchBenchScene& scene) {
    coil::Script::Binder binder(m_state.L());
    coil::BindAllNative(binder);
    if (luaL_dostring(m_state.L(), kScript) != LUA_OK) throw std::runtime_error(lua_tostring(m_state.L(), -1));
    m_snakes = scene.GetSize().snakes;
  }
  void Use() {
    lua_State* L = m_state.L();
    lua_getglobal(L, "useScripts");
    lua_pushinteger(L, m_snakes);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
  }
  const coil::Script::State& Lua() const { return m_state; }
  // counts[name] of the script.
  double Count(const char* name) const {
    lua_State* L = m_state.L();
    lua_getglobal(L, "counts");
    lua_getfield(L, -1, name);
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 2);
    return value;
  }

private:
  coil::Script::State m_state;
  int m_snakes = 0;
};

void BM_EngineFrameScripted(benchmark::State& state) {
  coil::RegisterAllComponents();
  MatchBenchScene& scene =
      MatchBenchScene::Instance(MatchBenchScene::Size::FromArgs(state.range(0), state.range(1), state.range(2)));
  coil::Engine& engine = scene.GetEngine();
  coil::Snake::GameCS& game = *coil::Snake::GameCS::GetInstance();
  game.SetLogicFrameFrequency(1);
  game.SetOnEnterFrame([&scene](int) {
    scene.PlaceEaten();
    scene.Moves();
  });
  game.SetPause(false);
  const double step = engine.FixedDeltaTime();
  ScriptSide scripts(scene);
  // Pools, grids, lists and the script heap grow in the first frames.
  for (int i = 0; i < 100; ++i) engine.RunFrame(step);
  scripts.Use();
  for (int i = 0; i < 100; ++i) engine.RunFrame(step);
  scene.UseNativeCallbacks();

  Clock::duration native{}, scripted{};
  std::uint64_t allocations = 0, luaBytes = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.RunFrame(step);
    native += Clock::now() - start;
    scripts.Use();
    const coil::bench::AllocationScope scope;
    const std::uint64_t heap = scripts.Lua().Heap().allocatedBytes;
    start = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.RunFrame(step);
    scripted += Clock::now() - start;
    allocations += scope.Count();
    luaBytes += scripts.Lua().Heap().allocatedBytes - heap;
    scene.UseNativeCallbacks();
  }
  game.SetPause(true);
  game.SetOnEnterFrame(nullptr);
  const double frames = static_cast<double>(state.iterations()) * kFrames;
  state.counters["native_ms"] = std::chrono::duration<double, std::milli>(native).count() / frames;
  state.counters["scripted_ms"] = std::chrono::duration<double, std::milli>(scripted).count() / frames;
  state.counters["ratio"] = static_cast<double>(scripted.count()) / static_cast<double>(native.count());
  state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
  state.counters["lua_B/frame"] = static_cast<double>(luaBytes) / frames;
  state.counters["script_eaten/frame"] = scripts.Count("eaten") / frames;
  state.counters["script_collisions/frame"] = scripts.Count("collisions") / frames;
}
BENCHMARK(BM_EngineFrameScripted)
    ->ArgNames({"snakes", "nodes", "food"})
    ->Args({0, 0, 0})
    ->Args({2000, 2000, 200000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
