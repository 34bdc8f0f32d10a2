#include "bind/State.h"

#include <new>

#include "bind/Context.h"

namespace coil::Script {

State::State(bool openStandardLibraries) {
  m_L = luaL_newstate();
  if (!m_L) throw std::bad_alloc();
  if (openStandardLibraries) luaL_openlibs(m_L);
  m_token = std::make_shared<EnvToken>();
  m_token->L = m_L;
  m_context = std::make_unique<Context>(m_L, m_token);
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
