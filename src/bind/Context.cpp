#include "bind/Context.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "bind/ConvertFunction.h"
#include "bind/LuaFunctionRef.h"
#include "bind/Registration.h"

namespace coil::Script {
namespace {

int FreeNativeCallable(lua_State* L) {
  auto** slot = static_cast<NativeCallableBase**>(lua_touserdata(L, 1));
  delete *slot;
  *slot = nullptr;
  return 0;
}

int CallNativeCallable(lua_State* L) {
  auto** slot = static_cast<NativeCallableBase**>(lua_touserdata(L, lua_upvalueindex(1)));
  int results = *slot ? (*slot)->Call(L) : (lua_pushstring(L, "native function: already released"), -1);
  if (results < 0) return RaiseError(L);
  return results;
}

}  // namespace

std::size_t NextTypeIndex() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Context::Context(lua_State* L, std::shared_ptr<EnvToken> token) : m_L(L), m_token(std::move(token)) {
  *static_cast<Context**>(lua_getextraspace(L)) = this;

  lua_newtable(L);
  lua_newtable(L);
  lua_pushstring(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  m_identityCache = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  lua_pushcfunction(L, &FreeNativeCallable);
  lua_setfield(L, -2, "__gc");
  m_functionMetatable = luaL_ref(L, LUA_REGISTRYINDEX);

  m_native = OpenNativeTable(L);

  // Held functions run on their own thread, whose bottom slot keeps the
  // traceback handler: calls from native code need not push it each time.
  lua_State* caller = lua_newthread(L);
  m_callerThread = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pushcfunction(caller, &TracebackHandler);
  m_token->caller = caller;
}

Context::~Context() = default;

ClassInfo* Context::FindDynamic(const std::type_info& type) const {
  auto it = m_byDynamicType.find(std::type_index(type));
  return it == m_byDynamicType.end() ? nullptr : it->second;
}

ClassInfo* Context::FindByName(std::string_view name) const {
  auto it = m_byName.find(std::string(name));
  return it == m_byName.end() ? nullptr : it->second;
}

ClassInfo& Context::Add(std::size_t typeIndex, const std::type_info& type, std::string name, std::string summary,
                        ClassKind kind) {
  if (Find(typeIndex)) throw std::logic_error("Native." + name + ": the C++ type is already bound");
  if (m_byName.count(name)) throw std::logic_error("Native." + name + " is already bound");
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(name);
  info->summary = std::move(summary);
  info->typeIndex = typeIndex;
  info->type = &type;
  info->kind = kind;
  ClassInfo& added = *info;
  m_classes.push_back(std::move(info));
  if (m_byType.size() <= typeIndex) m_byType.resize(typeIndex + 1, nullptr);
  m_byType[typeIndex] = &added;
  m_byDynamicType[std::type_index(type)] = &added;
  m_byName[added.name] = &added;
  return added;
}

ClassInfo& RequireClass(lua_State* L, std::size_t typeIndex, const std::type_info& type) {
  if (ClassInfo* info = Context::Of(L).Find(typeIndex)) return *info;
  throw std::runtime_error("the C++ type " + CppTypeName(type) + " is not bound to scripts");
}

std::string CppTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

void PushNativeCallable(lua_State* L, std::unique_ptr<NativeCallableBase> callable) {
  auto** slot = static_cast<NativeCallableBase**>(lua_newuserdatauv(L, sizeof(NativeCallableBase*), 0));
  *slot = callable.release();
  lua_rawgeti(L, LUA_REGISTRYINDEX, Context::Of(L).FunctionMetatable());
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, &CallNativeCallable, 1);
}

}  // namespace coil::Script
