#pragma once

#include <memory>
#include <string_view>

#include "bind/Lua.h"
#include "bind/ReferenceLedger.h"
#include "bind/State.h"

namespace coil::Script {

class LuaFunctionRef;

// Holds one script value through a registry reference of its environment.
// The reference is released on Reset and in the destructor; once the
// environment is gone the holder only answers "gone". Copies take their own
// reference under the same owner. Every reference is entered in the
// environment's ReferenceLedger under its owner's name (the bound member a
// script handed the value to, or what the holder calls itself), so that one
// still held when it should not be can be named. Main thread only.
class LuaRef {
public:
  LuaRef() = default;
  // The value at `index` of L or of any thread of its environment; nil holds nothing.
  LuaRef(lua_State* L, int index, const Site& owner = kUnnamedHolder);
  LuaRef(const LuaRef& other);
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(const LuaRef& other);
  LuaRef& operator=(LuaRef&& other) noexcept;
  ~LuaRef() { Reset(); }

  void Reset();
  // Names the holder that keeps the reference (the ledger's owner).
  void SetOwner(const Site& owner);
  bool IsSet() const { return m_ref != LUA_NOREF; }
  bool IsAlive() const { return IsSet() && m_env->IsAlive(); }

  // Pushes the value onto L, a thread of the same environment; pushes nil and
  // answers false when the value is gone or belongs to another environment.
  bool Push(lua_State* L) const;

  // The main thread of the environment while it lives and the value is held.
  lua_State* LiveState() const { return IsAlive() ? m_env->L : nullptr; }
  int Id() const { return m_ref; }
  int Type() const { return m_type; }
  const void* Pointer() const { return m_pointer; }
  const EnvToken* Environment() const { return m_env.get(); }
  // Expires when the value's environment closes; expired for no value.
  std::weak_ptr<const void> Lifetime() const { return m_env ? m_env->life : nullptr; }

private:
  void Take(lua_State* L, int index, const Site& owner);

  std::shared_ptr<EnvToken> m_env;
  int m_ref = LUA_NOREF;
  int m_type = LUA_TNIL;
  const void* m_pointer = nullptr;
};

// A held script table, such as a component's script object.
class LuaTableRef : public LuaRef {
public:
  LuaTableRef() = default;
  // Throws std::invalid_argument when the value at `index` is neither a table nor nil.
  LuaTableRef(lua_State* L, int index, const Site& owner = kUnnamedHolder);

  // The table's function `name`, held with the table as the value it is
  // called on and under the table's owner; empty when the table has no such
  // function or is gone.
  LuaFunctionRef Method(std::string_view name) const;
};

}  // namespace coil::Script
