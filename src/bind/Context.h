#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "bind/ClassInfo.h"
#include "bind/Lua.h"
#include "bind/State.h"

namespace coil::Script {

std::size_t NextTypeIndex();

// A small dense number per C++ type, the same in every environment.
template <class T>
std::size_t TypeIndex() {
  static const std::size_t index = NextTypeIndex();
  return index;
}

// The per-environment side of the binding layer: bound classes by C++ type,
// the identity cache of handles and the shared metatables. Reached from any
// thread of the environment through the state's extra space.
class Context {
public:
  Context(lua_State* L, std::shared_ptr<EnvToken> token);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  static Context& Of(lua_State* L) { return **static_cast<Context**>(lua_getextraspace(L)); }

  ClassInfo* Find(std::size_t typeIndex) const {
    return typeIndex < m_byType.size() ? m_byType[typeIndex] : nullptr;
  }
  template <class T>
  ClassInfo* Find() const {
    return Find(TypeIndex<T>());
  }
  ClassInfo* FindDynamic(const std::type_info& type) const;
  ClassInfo* FindByName(std::string_view name) const;

  // Registers a class; throws std::logic_error when the type or the name is already bound.
  ClassInfo& Add(std::size_t typeIndex, const std::type_info& type, std::string name, std::string summary,
                 ClassKind kind);

  const std::vector<std::unique_ptr<ClassInfo>>& Classes() const { return m_classes; }
  lua_State* MainState() const { return m_L; }
  const std::shared_ptr<EnvToken>& Token() const { return m_token; }
  int IdentityCache() const { return m_identityCache; }
  int FunctionMetatable() const { return m_functionMetatable; }
  int NativeTable() const { return m_native; }

private:
  lua_State* m_L;
  std::shared_ptr<EnvToken> m_token;
  std::vector<std::unique_ptr<ClassInfo>> m_classes;
  std::vector<ClassInfo*> m_byType;
  std::unordered_map<std::type_index, ClassInfo*> m_byDynamicType;
  std::unordered_map<std::string, ClassInfo*> m_byName;
  int m_identityCache = LUA_NOREF;
  int m_functionMetatable = LUA_NOREF;
  int m_native = LUA_NOREF;
  int m_callerThread = LUA_NOREF;
};

// The bound class of T; throws std::runtime_error naming an unbound C++ type
// (the call's thunk adds the member it happened in).
ClassInfo& RequireClass(lua_State* L, std::size_t typeIndex, const std::type_info& type);
template <class T>
ClassInfo& RequireClass(lua_State* L) {
  return RequireClass(L, TypeIndex<T>(), typeid(T));
}

// A readable C++ type name for messages about unbound types.
std::string CppTypeName(const std::type_info& type);

}  // namespace coil::Script
