#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

#include "bind/ClassInfo.h"
#include "bind/Lua.h"

namespace coil::Script {

// The untyped half of the declaration API: builds the Lua tables of bound
// classes. ClassBuilder is the typed front; binding files use that instead.
// Declaration mistakes (a name bound twice, an unbound base) throw
// std::logic_error: they are programming errors found at start-up.

ClassInfo& DeclareClass(lua_State* L, std::size_t typeIndex, const std::type_info& type, std::string name,
                        std::string summary, ClassKind kind);
void DeclareBase(lua_State* L, ClassInfo& cls, ClassInfo& base, void* (*up)(void*), void* (*down)(void*));
void DeclareLiveness(ClassInfo& cls);

// Methods, statics, constructors and operators; a second declaration under
// the same name adds an overload. Operator and meta names are the Lua ones ("__add").
Member& DeclareMember(lua_State* L, ClassInfo& cls, std::string name, MemberKind kind, std::string summary,
                      std::unique_ptr<Overload> overload);
Member& DeclareProperty(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, std::string summary,
                        std::unique_ptr<Overload> getter, std::unique_ptr<Overload> setter);
Member& DeclareRaw(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, lua_CFunction function,
                   std::string signature, std::string summary);

ClassInfo& DeclareEnum(lua_State* L, std::size_t typeIndex, const std::type_info& type, std::string name,
                       std::string summary);
void DeclareEnumValue(lua_State* L, ClassInfo& cls, std::string name, long long value, std::string summary);

// Creates the global table `Native` with its helpers (isNull, isKindOf) and
// returns its registry reference.
int OpenNativeTable(lua_State* L);

// Raises the error message on top of the stack, prefixed with the position of
// the calling script ("main:12: "). Call it only when no C++ object with a
// destructor is alive in the calling frame: Lua errors unwind by longjmp.
int RaiseError(lua_State* L);

// The bound class of a class table, or null.
ClassInfo* ClassOfTable(lua_State* L, int index);

// lua_CFunction: true for nil and for destroyed objects (GameObjectLuaCompExt.isNull).
int LuaIsNull(lua_State* L);

}  // namespace coil::Script
