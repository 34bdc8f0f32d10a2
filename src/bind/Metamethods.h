#pragma once

#include "bind/Lua.h"

namespace coil::Script {

// The lua_CFunctions behind bound classes, used by Registration.cpp. Upvalues
// are noted per function; all raise errors through RaiseError.

extern const char kClassKey;  // in class-table metatables: the ClassInfo as light userdata
extern const char kConstructorName[];  // "new": Native.Class.new(...) is Native.Class(...)

int MethodThunk(lua_State* L);       // instance methods and meta members; upvalue: the Member
int StaticThunk(lua_State* L);       // static functions; upvalue: the Member
int OperatorThunk(lua_State* L);     // operators; upvalue: the Member
int InstanceIndex(lua_State* L);     // upvalues: the members table, the ClassInfo
int InstanceNewIndex(lua_State* L);  // upvalues: the members table, the ClassInfo
int StaticIndex(lua_State* L);       // upvalue: the ClassInfo
int StaticNewIndex(lua_State* L);    // upvalue: the ClassInfo
int ConstructorThunk(lua_State* L);  // __call of class tables; upvalue: the ClassInfo
int ConstructorStatic(lua_State* L); // Class.new; upvalue: the ClassInfo
int ClassToString(lua_State* L);     // upvalue: the ClassInfo
int EnumIndex(lua_State* L);         // upvalue: the ClassInfo
int EnumNewIndex(lua_State* L);      // upvalue: the ClassInfo
int BoxGc(lua_State* L);
int BoxToString(lua_State* L);
int BoxEq(lua_State* L);
int LuaIsKindOf(lua_State* L);  // Native.isKindOf(value, class)

}  // namespace coil::Script
