// The real match bindings against hand-written Lua C API code doing the same
// work on the same snake: snake:MoveTo(x, y, dx, dy) through the engine's
// liveness check, a snake.size read, and a logic frame whose collision calls
// the script's OnCollide. Each batch makes kCalls calls; the ratio counter is
// the bound time over the hand-written time, measured back to back.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "BindingBenchSupport.h"
#include "app/NativeBindings.h"
#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "match/SnakeCS.h"
#include "match/SnakeMapGride.h"

namespace {

using coil::Snake::SnakeCS;
using coil::bench::CompileLoop;
using coil::bench::kCalls;
using coil::bench::Paired;
using coil::bench::RunLoop;

// --- the hand-written baseline: a userdata holding the snake's handle ------

SnakeCS& CheckHand(lua_State* L) {
  const auto key = *static_cast<std::uint64_t*>(luaL_checkudata(L, 1, "HandSnake"));
  coil::Object* object = coil::Object::Resolve(static_cast<std::uint32_t>(key), static_cast<std::uint32_t>(key >> 32));
  if (object == nullptr) luaL_error(L, "HandSnake: the object has been destroyed");
  return static_cast<SnakeCS&>(*static_cast<coil::Component*>(object));
}

int HandMoveTo(lua_State* L) {
  CheckHand(L).MoveTo(static_cast<float>(luaL_checknumber(L, 2)), static_cast<float>(luaL_checknumber(L, 3)),
                      static_cast<float>(luaL_checknumber(L, 4)), static_cast<float>(luaL_checknumber(L, 5)));
  return 0;
}

int HandIndex(lua_State* L) {
  SnakeCS& snake = CheckHand(L);
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "size") == 0) {
    lua_pushnumber(L, snake.size);
    return 1;
  }
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  return 1;
}

void PushHand(lua_State* L, const SnakeCS& snake) {
  *static_cast<std::uint64_t*>(lua_newuserdatauv(L, sizeof(std::uint64_t), 0)) = snake.GetHandle().Key();
  coil::bench::SetHandSnakeMetatable(L, &HandMoveTo, &HandIndex);
}

// One snake of 60 nodes on a 100 x 100 map, its grid, and a script
// environment with every binding, the snake as `bound` and as `hand`.
class Scene {
 public:
  Scene() {
    coil::EngineLog::SetDefaultSinkEnabled(false);
    coil::RegisterAllComponents();
    m_engine.CreateNode("RUV")->SetPersistent();
    coil::Node* node = m_engine.CreateNode("snake_1");
    m_engine.CreateNode("vsnake", node);
    m_snake = node->AddComponent<SnakeCS>();
    m_snake->Init(m_grid, 1, 1, 1, 1);
    m_snake->AddLogicNodeToHeads(50.0f, 50.0f, 0.0f, 60);
    coil::Script::Binder binder(L());
    coil::BindAllNative(binder);
    coil::Script::PushObject(L(), m_snake);
    lua_setglobal(L(), "bound");
    PushHand(L(), *m_snake);
    lua_setglobal(L(), "hand");
  }
  ~Scene() { coil::EngineLog::SetDefaultSinkEnabled(true); }

  lua_State* L() const { return m_state.L(); }
  SnakeCS& Snake() const { return *m_snake; }

 private:
  coil::Engine m_engine;
  std::shared_ptr<coil::Snake::SnakeMapGride> m_grid =
      std::make_shared<coil::Snake::SnakeMapGride>(100.0f, 100.0f, 10, 10);
  coil::Script::State m_state;
  SnakeCS* m_snake = nullptr;
};

void PairedLoop(benchmark::State& state, const char* handBody, const char* boundBody) {
  Scene scene;
  lua_State* L = scene.L();
  const int hand = CompileLoop(L, handBody);
  const int bound = CompileLoop(L, boundBody);
  Paired(state, [&] { RunLoop(L, hand); }, [&] { RunLoop(L, bound); });
}

void SnakeMoveTo(benchmark::State& state) {
  PairedLoop(state, "hand:MoveTo(50 + (i % 10) * 0.01, 50, 1, 0)", "bound:MoveTo(50 + (i % 10) * 0.01, 50, 1, 0)");
}

void SnakeSizeRead(benchmark::State& state) { PairedLoop(state, "s = s + hand.size", "s = s + bound.size"); }

// A logic frame with the head off the map: the snake calls OnCollide(0).
// The hand-written callback is a protected call with a traceback handler,
// as safe as the bound one.
void SnakeOnCollide(benchmark::State& state) {
  Scene scene;
  lua_State* L = scene.L();
  scene.Snake().MoveTo(-5.0f, 50.0f, -1.0f, 0.0f);
  luaL_dostring(L, "local total = 0 onCollide = function(id) total = total + 1 end");
  lua_getglobal(L, "onCollide");
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  const std::function<void(int)> hand = [L, ref](int id) {
    lua_pushcfunction(L, &coil::Script::TracebackHandler);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushinteger(L, id);
    if (lua_pcall(L, 1, 0, -3) != LUA_OK) lua_pop(L, 1);
    lua_pop(L, 1);
  };
  luaL_dostring(L, "boundCollide = function(snake) snake:SetOnCollide(onCollide) end");
  lua_getglobal(L, "boundCollide");
  lua_getglobal(L, "bound");
  lua_call(L, 1, 0);
  SnakeCS& snake = scene.Snake();
  Paired(
      state,
      [&] {
        snake.SetOnCollide(hand);
        for (int i = 0; i < kCalls; ++i) snake.OnEnterFrame(i);
      },
      [&] {
        lua_getglobal(L, "boundCollide");
        lua_getglobal(L, "bound");
        lua_call(L, 1, 0);
        for (int i = 0; i < kCalls; ++i) snake.OnEnterFrame(i);
      });
}

BENCHMARK(SnakeMoveTo);
BENCHMARK(SnakeSizeRead);
BENCHMARK(SnakeOnCollide);

}  // namespace

BENCHMARK_MAIN();
