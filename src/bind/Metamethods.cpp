#include "bind/Metamethods.h"

#include <string>
#include <string_view>

#include "bind/Box.h"
#include "bind/Context.h"
#include "bind/ObjectMembers.h"
#include "bind/Registration.h"

namespace coil::Script {

const char kClassKey = 0;
const char kConstructorName[] = "new";

namespace {

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return "'" + std::string(lua_tostring(L, index)) + "'";
  return "[" + std::string(luaL_typename(L, index)) + "]";
}

const ClassInfo& UpvalueClass(lua_State* L, int upvalue) {
  return *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(upvalue)));
}

const Member& UpvalueMember(lua_State* L) {
  return *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1)));
}

std::string ParamsOf(const Context& context, const Overload& overload) {
  std::string text = overload.describe(context);
  return text.substr(0, text.find(" -> "));
}

// Pushes the error for arguments that fit no overload; returns -1.
int PushNoMatch(lua_State* L, const Member& member, int first) {
  const Context& context = Context::Of(L);
  std::string given = TypeListAt(L, first);
  if (member.overloads.size() == 1) {
    PushText(L, SiteName(member.site) + ": takes " + ParamsOf(context, *member.overloads[0]) + ", got " + given);
  } else {
    PushText(L, SiteName(member.site) + ": no overload takes " + given);
  }
  return -1;
}

int PushSelfError(lua_State* L, const Member& member) {
  std::string got = lua_gettop(L) >= 1 ? TypeNameAt(L, 1) : std::string("no value");
  PushText(L, SiteName(member.site) + ": expected a " + member.owner->name + " as self, got " + got +
                  " (call it with ':')");
  return -1;
}

bool Fits(lua_State* L, const Overload& overload, int first, int args) {
  if (args < overload.minArgs) return false;
  // Trailing nils beyond the parameters are the same as absent arguments.
  while (args > overload.maxArgs && lua_isnil(L, first + args - 1)) --args;
  return args <= overload.maxArgs;
}

// Calls the overload of `member` that fits the arguments from `first` on:
// by count first, then by type in declaration order. Returns the result
// count, or -1 with an error message pushed.
int CallMember(lua_State* L, const Member& member, int first) {
  int args = lua_gettop(L) - first + 1;
  if (member.kind == MemberKind::Method && !IsObjectOf(L, 1, *member.owner)) return PushSelfError(L, member);
  if (member.overloads.size() == 1) {
    const Overload& overload = *member.overloads.front();
    if ((args < overload.minArgs || args > overload.maxArgs) && !Fits(L, overload, first, args)) {
      return PushNoMatch(L, member, first);
    }
    return overload.invoke(L, overload);
  }
  for (const auto& overload : member.overloads) {
    if (Fits(L, *overload, first, args) && overload->matches(L, first)) return overload->invoke(L, *overload);
  }
  return PushNoMatch(L, member, first);
}

const char* OperatorSymbol(std::string_view name) {
  if (name == "__add") return "+";
  if (name == "__sub") return "-";
  if (name == "__mul") return "*";
  if (name == "__div") return "/";
  if (name == "__mod") return "%";
  if (name == "__idiv") return "//";
  if (name == "__unm") return "unary -";
  if (name == "__eq") return "==";
  if (name == "__lt") return "<";
  if (name == "__le") return "<=";
  return name.data();
}

// Looks `key` up in the member tables of the bases of `cls`; pushes the
// found value and returns its type, or pushes nothing and returns LUA_TNIL.
int FindInBases(lua_State* L, const ClassInfo& cls, int key) {
  for (const BaseLink& link : cls.bases) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, link.base->members);
    lua_pushvalue(L, key);
    int type = lua_rawget(L, -2);
    lua_remove(L, -2);
    if (type != LUA_TNIL) return type;
    lua_pop(L, 1);
    type = FindInBases(L, *link.base, key);
    if (type != LUA_TNIL) return type;
  }
  return LUA_TNIL;
}

bool IsConstructorKey(lua_State* L, int key) {
  return lua_type(L, key) == LUA_TSTRING && std::string_view(lua_tostring(L, key)) == kConstructorName;
}

// Static members of `cls` and its bases: properties from the statics tables,
// functions and nested types from the base class tables. A base's
// constructor is not inherited: it would build the base.
int FindStatic(lua_State* L, const ClassInfo& cls, int key, bool checkClassTable) {
  if (checkClassTable && !IsConstructorKey(L, key)) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
    lua_pushvalue(L, key);
    int type = lua_rawget(L, -2);
    lua_remove(L, -2);
    if (type != LUA_TNIL) return type;
    lua_pop(L, 1);
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.statics);
  lua_pushvalue(L, key);
  int type = lua_rawget(L, -2);
  lua_remove(L, -2);
  if (type != LUA_TNIL) return type;
  lua_pop(L, 1);
  for (const BaseLink& link : cls.bases) {
    type = FindStatic(L, *link.base, key, true);
    if (type != LUA_TNIL) return type;
  }
  return LUA_TNIL;
}

// Turns a member found for reading (on top of the stack) into the value read.
int ReadMember(lua_State* L, int type) {
  if (type != LUA_TLIGHTUSERDATA) return 1;
  const auto* member = static_cast<const Member*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  int results = member->getter->invoke(L, *member->getter);
  if (results < 0) return RaiseError(L);
  return results;
}

// Assigns the value at 3 through a member found for writing (on top of the stack).
int WriteMember(lua_State* L, const ClassInfo& cls, int type) {
  if (type == LUA_TLIGHTUSERDATA) {
    const auto* member = static_cast<const Member*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    if (!member->setter) {
      PushText(L, SiteName(member->site) + " is read-only");
      return RaiseError(L);
    }
    if (member->setter->invoke(L, *member->setter) < 0) return RaiseError(L);
    return 0;
  }
  if (type == LUA_TFUNCTION || type == LUA_TTABLE) {
    PushText(L, cls.name + ": " + KeyText(L, 2) + " cannot be assigned");
  } else {
    PushText(L, cls.name + " has no field " + KeyText(L, 2));
  }
  return RaiseError(L);
}

}  // namespace

int RaiseError(lua_State* L) {
  luaL_where(L, 1);
  lua_insert(L, -2);
  lua_concat(L, 2);
  return lua_error(L);
}

ClassInfo* ClassOfTable(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE || !lua_getmetatable(L, index)) return nullptr;
  lua_rawgetp(L, -1, &kClassKey);
  auto* cls = static_cast<ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return cls;
}

int LuaIsNull(lua_State* L) {
  lua_pushboolean(L, IsNull(L, 1));
  return 1;
}

int MethodThunk(lua_State* L) {
  int results = CallMember(L, UpvalueMember(L), 2);
  if (results < 0) return RaiseError(L);
  return results;
}

int StaticThunk(lua_State* L) {
  int results = CallMember(L, UpvalueMember(L), 1);
  if (results < 0) return RaiseError(L);
  return results;
}

int OperatorThunk(lua_State* L) {
  const Member& member = UpvalueMember(L);
  for (const auto& overload : member.overloads) {
    if (overload->matches(L, 1)) {
      int results = overload->invoke(L, *overload);
      if (results < 0) return RaiseError(L);
      return results;
    }
  }
  if (member.name == "__eq") {
    lua_pushboolean(L, 0);
    return 1;
  }
  PushText(L, member.owner->name + ": no operator " + OperatorSymbol(member.name) + " takes " + TypeListAt(L, 1));
  return RaiseError(L);
}

int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  int type = lua_rawget(L, lua_upvalueindex(1));
  if (type == LUA_TFUNCTION) return 1;
  if (type == LUA_TLIGHTUSERDATA) return ReadMember(L, type);
  lua_pop(L, 1);
  type = FindInBases(L, UpvalueClass(L, 2), 2);
  // Past the class and its bases, the base object's members that every native object answers.
  if (type == LUA_TNIL && PushObjectMember(L, 2)) type = LUA_TFUNCTION;
  if (type == LUA_TNIL) {
    PushText(L, UpvalueClass(L, 2).name + " has no member " + KeyText(L, 2));
    return RaiseError(L);
  }
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, lua_upvalueindex(1));  // later lookups find inherited members directly
  return ReadMember(L, type);
}

int InstanceNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  int type = lua_rawget(L, lua_upvalueindex(1));
  if (type == LUA_TNIL) {
    lua_pop(L, 1);
    type = FindInBases(L, UpvalueClass(L, 2), 2);
  }
  return WriteMember(L, UpvalueClass(L, 2), type);
}

int StaticIndex(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  int type = FindStatic(L, cls, 2, false);
  if (type == LUA_TNIL) {
    PushText(L, cls.name + " has no static member " + KeyText(L, 2));
    return RaiseError(L);
  }
  return ReadMember(L, type);
}

int StaticNewIndex(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  return WriteMember(L, cls, FindStatic(L, cls, 2, false));
}

int ConstructorThunk(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  if (!cls.constructor) return luaL_error(L, "%s has no constructor", cls.name.c_str());
  int results = CallMember(L, *cls.constructor, 2);
  if (results < 0) return RaiseError(L);
  return results;
}

int ConstructorStatic(lua_State* L) {
  // The arguments move up one slot, under the class table, as for __call.
  const ClassInfo& cls = UpvalueClass(L, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
  lua_insert(L, 1);
  int results = CallMember(L, *cls.constructor, 2);
  if (results < 0) return RaiseError(L);
  return results;
}

int ClassToString(lua_State* L) {
  lua_pushfstring(L, "class %s", UpvalueClass(L, 1).name.c_str());
  return 1;
}

int EnumIndex(lua_State* L) {
  PushText(L, UpvalueClass(L, 1).name + " has no member " + KeyText(L, 2));
  return RaiseError(L);
}

int EnumNewIndex(lua_State* L) { return luaL_error(L, "%s is read-only", UpvalueClass(L, 1).name.c_str()); }

int BoxGc(lua_State* L) {
  Box* box = ToBox(L, 1);
  if (!box) return 0;
  bool owned = box->storage == Storage::Inline || box->storage == Storage::Unique || box->storage == Storage::Shared;
  if (!owned) return 0;
  // Idempotent: a script calling __gc by hand must not destroy the object twice.
  if (box->destroy) box->destroy(*box);
  box->storage = Storage::Released;
  box->object = nullptr;
  return 0;
}

int BoxToString(lua_State* L) {
  const Box* box = ToBox(L, 1);
  if (!box) return luaL_error(L, "not a native object");
  if (void* object = BoxObject(*box)) {
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), object);
  } else {
    lua_pushfstring(L, "%s: destroyed", box->cls->name.c_str());
  }
  return 1;
}

int BoxEq(lua_State* L) {
  const Box* a = ToBox(L, 1);
  const Box* b = ToBox(L, 2);
  lua_pushboolean(L, a && b && SameObject(*a, *b));
  return 1;
}

int LuaIsKindOf(lua_State* L) {
  const ClassInfo* cls = ClassOfTable(L, 2);
  if (!cls) return luaL_error(L, "Native.isKindOf: argument 2 expected a class of Native, got %s", luaL_typename(L, 2));
  const Box* box = ToBox(L, 1);
  // Every native object is a base object.
  lua_pushboolean(L, box && (IsKindOf(box->cls, cls) || cls->name == kObjectClassName));
  return 1;
}

}  // namespace coil::Script
