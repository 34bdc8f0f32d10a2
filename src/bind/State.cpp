#include "bind/State.h"

#include <new>

#include "bind/Context.h"

namespace coil::Script {

State::State(bool openStandardLibraries) {
  m_L = luaL_newstate();
  if (!m_L) throw std::bad_alloc();
  m_heap->next = lua_getallocf(m_L, &m_heap->nextData);
  lua_setallocf(m_L, &CountingAlloc, m_heap.get());
  // What the new state took before the counter was in place.
  m_heap->counts.inUse = static_cast<std::size_t>(lua_gc(m_L, LUA_GCCOUNT, 0)) * 1024u +
                         static_cast<std::size_t>(lua_gc(m_L, LUA_GCCOUNTB, 0));
  if (openStandardLibraries) luaL_openlibs(m_L);
  m_token = std::make_shared<EnvToken>();
  m_token->L = m_L;
  m_context = std::make_unique<Context>(m_L, m_token);
}

void* State::CountingAlloc(void* data, void* block, std::size_t oldSize, std::size_t newSize) {
  auto& heap = *static_cast<CountingHeap*>(data);
  // Without a block, oldSize tells the kind of object, not a size.
  const std::size_t held = block != nullptr ? oldSize : 0;
  void* result = heap.next(heap.nextData, block, oldSize, newSize);
  if (newSize == 0) {
    heap.counts.inUse -= held;
    return result;
  }
  if (result == nullptr) return nullptr;
  if (newSize > held) {
    ++heap.counts.allocations;
    heap.counts.allocatedBytes += newSize - held;
  }
  heap.counts.inUse += newSize;
  heap.counts.inUse -= held;
  return result;
}

State::~State() {
  // Finalizers run during lua_close: held functions must already see the
  // environment as gone, and the context must still exist for them.
  m_token->L = nullptr;
  m_token->caller = nullptr;
  m_token->life.reset();
  m_token->references.Freeze();
  lua_close(m_L);
  m_context.reset();
}

}  // namespace coil::Script
