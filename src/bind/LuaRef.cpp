/*
 * Keeps script values alive through registry references, each paired with a ledger entry. Take
 * makes both and Reset removes both; copies go through Take, while moves hand over the existing
 * id. LuaTableRef adds the table check and looks up methods bound to their table.
 */
#include "bind/LuaRef.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "bind/Context.h"
#include "bind/ErrorSink.h"
#include "bind/LuaFunctionRef.h"

namespace coil::Script {

LuaRef::LuaRef(lua_State* L, int index, const Site& owner) { Take(L, index, owner); }

LuaRef::LuaRef(const LuaRef& other) {
  // Copying a holder whose environment has closed gives an empty one.
  if (lua_State* L = other.LiveState()) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_ref);
    Take(L, -1, other.m_env->references.OwnerOf(other.m_ref));
    lua_pop(L, 1);
  }
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : m_env(std::move(other.m_env)),
      m_ref(std::exchange(other.m_ref, LUA_NOREF)),
      m_type(std::exchange(other.m_type, LUA_TNIL)),
      m_pointer(std::exchange(other.m_pointer, nullptr)) {}

LuaRef& LuaRef::operator=(const LuaRef& other) {
  // The copy is complete before the old reference is released.
  if (this != &other) *this = LuaRef(other);
  return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept {
  if (this != &other) {
    Reset();
    m_env = std::move(other.m_env);
    m_ref = std::exchange(other.m_ref, LUA_NOREF);
    m_type = std::exchange(other.m_type, LUA_TNIL);
    m_pointer = std::exchange(other.m_pointer, nullptr);
  }
  return *this;
}

void LuaRef::Take(lua_State* L, int index, const Site& owner) {
  int type = lua_type(L, index);
  // luaL_ref would answer LUA_REFNIL for nil, which IsSet would take for a held value.
  if (type == LUA_TNIL || type == LUA_TNONE) return;
  m_env = Context::Of(L).Token();
  m_type = type;
  m_pointer = lua_topointer(L, index);
  // luaL_ref pops what it stores, so it gets a duplicate and the caller's stack is unchanged.
  lua_pushvalue(L, index);
  m_ref = luaL_ref(L, LUA_REGISTRYINDEX);
  m_env->references.Take(m_ref, owner, lua_typename(L, type));
}

void LuaRef::SetOwner(const Site& owner) {
  if (m_ref != LUA_NOREF) m_env->references.SetOwner(m_ref, owner);
}

void LuaRef::Reset() {
  if (m_ref != LUA_NOREF) {
    // Also once the environment is gone: the ledger then stops listing the holder.
    m_env->references.Release(m_ref);
    if (m_env->IsAlive()) luaL_unref(m_env->L, LUA_REGISTRYINDEX, m_ref);
  }
  m_env.reset();
  m_ref = LUA_NOREF;
  m_type = LUA_TNIL;
  m_pointer = nullptr;
}

bool LuaRef::Push(lua_State* L) const {
  // An id means something only in its own registry; elsewhere the same number could name another
  // value. The nil keeps the push count at one either way.
  if (!IsAlive() || Context::Of(L).Token().get() != m_env.get()) {
    lua_pushnil(L);
    return false;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
  return true;
}

LuaTableRef::LuaTableRef(lua_State* L, int index, const Site& owner) {
  if (!lua_istable(L, index) && !lua_isnoneornil(L, index)) {
    throw std::invalid_argument(std::string("LuaTableRef: expected a table, got ") + luaL_typename(L, index));
  }
  static_cast<LuaRef&>(*this) = LuaRef(L, index, owner);
}

namespace {

// Reads t[name] under protection: script tables may have __index metamethods.
int GetField(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

}  // namespace

LuaFunctionRef LuaTableRef::Method(std::string_view name) const {
  lua_State* L = LiveState();
  if (!L) return {};
  StackCheck check(L, "LuaTableRef::Method");
  int base = lua_gettop(L);
  lua_pushcfunction(L, &GetField);
  Push(L);
  lua_pushlstring(L, name.data(), name.size());
  // An error from __index is reported and gives an empty method.
  if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
    ReportScriptError(lua_tostring(L, -1));
    lua_settop(L, base);
    return {};
  }
  LuaFunctionRef method;
  if (lua_isfunction(L, -1)) {
    // With the table pushed again, the function is at -2 and its target at -1.
    Push(L);
    method = LuaFunctionRef(L, -2, -1, Environment()->references.OwnerOf(Id()));
  }
  lua_settop(L, base);
  return method;
}

}  // namespace coil::Script
