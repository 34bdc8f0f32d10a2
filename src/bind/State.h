#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "bind/Lua.h"
#include "bind/ReferenceLedger.h"

namespace coil::Script {

class Context;

// What an environment's heap holds and has taken, as its allocator counts
// it: the bytes in use now, and the blocks and bytes taken so far (a block
// grown counts as one more, with the bytes it grew by).
struct HeapCounts {
  std::size_t inUse = 0;
  std::uint64_t allocations = 0;
  std::uint64_t allocatedBytes = 0;
};

// The liveness token of one environment, shared by everything that holds a
// reference into it. It outlives the environment and then answers "gone".
struct EnvToken {
  lua_State* L = nullptr;       // the main thread while alive, null afterwards
  lua_State* caller = nullptr;  // the thread held functions run on (see LuaFunctionRef)
  mutable int callDepth = 0;    // held-function calls running on `caller`
  ReferenceLedger references;   // what holders keep of it, by owner
  // Held by the token alone and dropped when the environment closes, so that
  // a weak reference to it (LuaRef::Lifetime) tells code that knows no Lua,
  // from any thread, that the environment is gone.
  std::shared_ptr<const void> life = std::make_shared<const bool>(true);
  bool IsAlive() const { return L != nullptr; }
};

// Owns one Lua environment with the binding layer attached: the standard
// libraries, the global table `Native` that bound classes go into, and the
// per-environment registry of bound classes. Main thread only. Disposing it
// marks its token gone before closing, so held script functions refuse to
// run during and after the close.
class State {
public:
  explicit State(bool openStandardLibraries = true);
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  lua_State* L() const { return m_L; }
  const std::shared_ptr<EnvToken>& Token() const { return m_token; }
  Context& GetContext() const { return *m_context; }
  // The environment's heap: every allocation goes through a counting
  // allocator in front of Lua's own.
  const HeapCounts& Heap() const { return m_heap->counts; }

private:
  struct CountingHeap {
    lua_Alloc next = nullptr;
    void* nextData = nullptr;
    HeapCounts counts;
  };
  static void* CountingAlloc(void* data, void* block, std::size_t oldSize, std::size_t newSize);

  // Outlives the environment, whose close frees through it.
  std::unique_ptr<CountingHeap> m_heap = std::make_unique<CountingHeap>();
  lua_State* m_L = nullptr;
  std::shared_ptr<EnvToken> m_token;
  std::unique_ptr<Context> m_context;
};

}  // namespace coil::Script
