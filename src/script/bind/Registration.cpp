#include "script/bind/Registration.h"

#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "script/bind/Box.h"
#include "script/bind/Context.h"
#include "script/bind/StackCheck.h"

namespace coil::Script {
namespace {

const char kClassKey = 0;  // in class-table metatables: the ClassInfo


void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

std::string KeyText(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return "'" + std::string(lua_tostring(L, index)) + "'";
  return "[" + std::string(luaL_typename(L, index)) + "]";
}

const ClassInfo& UpvalueClass(lua_State* L, int upvalue) {
  return *static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(upvalue)));
}

const Member& UpvalueMember(lua_State* L) { return *static_cast<const Member*>(lua_touserdata(L, lua_upvalueindex(1))); }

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

// Calls the overload of `member` that fits the arguments from `first` on;
// returns the result count, or -1 with an error message pushed.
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

// Turns a member found for reading (on top of the stack) into the value read.
int ReadMember(lua_State* L, int type) {
  if (type == LUA_TFUNCTION) return 1;
  const auto* member = static_cast<const Member*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  int results = member->getter->invoke(L, *member->getter);
  if (results < 0) return RaiseError(L);
  return results;
}

// __index of instances. upvalues: the members table, the ClassInfo.
int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  int type = lua_rawget(L, lua_upvalueindex(1));
  if (type == LUA_TFUNCTION) return 1;
  if (type == LUA_TLIGHTUSERDATA) return ReadMember(L, type);
  lua_pop(L, 1);
  type = FindInBases(L, UpvalueClass(L, 2), 2);
  if (type == LUA_TNIL) {
    PushText(L, UpvalueClass(L, 2).name + " has no member " + KeyText(L, 2));
    return RaiseError(L);
  }
  lua_pushvalue(L, 2);
  lua_pushvalue(L, -2);
  lua_rawset(L, lua_upvalueindex(1));  // later lookups find inherited members directly
  return ReadMember(L, type);
}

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

// __newindex of instances. upvalues: the members table, the ClassInfo.
int InstanceNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  int type = lua_rawget(L, lua_upvalueindex(1));
  if (type == LUA_TNIL) {
    lua_pop(L, 1);
    type = FindInBases(L, UpvalueClass(L, 2), 2);
  }
  return WriteMember(L, UpvalueClass(L, 2), type);
}

// Static members of `cls` and its bases: properties from the statics tables,
// functions and nested types from the base class tables.
int FindStatic(lua_State* L, const ClassInfo& cls, int key, bool checkClassTable) {
  if (checkClassTable) {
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

// __index of class tables. upvalue: the ClassInfo.
int StaticIndex(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  int type = FindStatic(L, cls, 2, false);
  if (type == LUA_TNIL) {
    PushText(L, cls.name + " has no static member " + KeyText(L, 2));
    return RaiseError(L);
  }
  return ReadMember(L, type);
}

// __newindex of class tables. upvalue: the ClassInfo.
int StaticNewIndex(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  return WriteMember(L, cls, FindStatic(L, cls, 2, false));
}

// __call of class tables: the constructors. upvalue: the ClassInfo.
int ConstructorThunk(lua_State* L) {
  const ClassInfo& cls = UpvalueClass(L, 1);
  if (!cls.constructor) return luaL_error(L, "%s has no constructor", cls.name.c_str());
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
  if (owned && box->destroy) box->destroy(*box);
  if (owned) {
    box->storage = Storage::Released;
    box->object = nullptr;
  }
  return 0;
}

int BoxToString(lua_State* L) {
  const Box* box = ToBox(L, 1);
  if (!box) return luaL_error(L, "not a native object");
  void* object = BoxObject(*box);
  if (object) {
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), object);
  } else {
    lua_pushfstring(L, "%s: destroyed", box->cls->name.c_str());
  }
  return 1;
}

bool SameObject(const Box& a, const Box& b) {
  if (&a == &b) return true;
  if (a.storage == Storage::Tracked && b.storage == Storage::Tracked && a.cls->trackRoot == b.cls->trackRoot) {
    return a.handle == b.handle;
  }
  void* left = BoxObject(a);
  void* right = BoxObject(b);
  if (!left || !right) return false;
  if (IsKindOf(b.cls, a.cls)) return CastTo(right, b.cls, a.cls) == left;
  if (IsKindOf(a.cls, b.cls)) return CastTo(left, a.cls, b.cls) == right;
  return false;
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
  lua_pushboolean(L, box && IsKindOf(box->cls, cls));
  return 1;
}

// "A.B" gives "A" and "B"; "", "A." and "A..B" each produce an empty part and throw. The parts are
// views into `name`, which must outlive them.
std::vector<std::string_view> SplitName(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = name.find('.', start);
    parts.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  for (std::string_view part : parts) {
    if (part.empty()) throw std::logic_error("Native." + std::string(name) + ": malformed name");
  }
  return parts;
}

// Pushes the table that `name` names under Native, creating namespace tables
// on the way; a namespace table already there becomes the class table.
void PushClassSlot(lua_State* L, const Context& context, const std::string& name) {
  std::vector<std::string_view> parts = SplitName(name);
  lua_rawgeti(L, LUA_REGISTRYINDEX, context.NativeTable());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    lua_pushlstring(L, parts[i].data(), parts[i].size());
    int type = lua_rawget(L, -2);
    if (type == LUA_TNIL) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, parts[i].data(), parts[i].size());
      lua_pushvalue(L, -2);
      // The stack holds parent, new table, key, new table, so -4 is the parent, and one reference
      // to the new table stays on top.
      lua_rawset(L, -4);
    } else if (type != LUA_TTABLE || (i + 1 == parts.size() && ClassOfTable(L, -1))) {
      // A class table is refused only as the last part: with class "A" bound, "A.B" still nests
      // inside its table. Popping parent and value restores the caller's stack before the throw.
      lua_pop(L, 2);
      throw std::logic_error("Native." + name + ": the name is taken");
    }
    lua_remove(L, -2);
  }
}

// t[name] = v without metamethods, for the value on top and the table below it.
void RawSetField(lua_State* L, const char* name) {
  // Class tables carry a __newindex, which an ordinary lua_setfield would call for a name not yet
  // present.
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

// The top `upvalues` values move into the closure, so push them last, with the receiving table
// directly below them.
void SetClosure(lua_State* L, const char* field, lua_CFunction function, int upvalues) {
  lua_pushcclosure(L, function, upvalues);
  lua_setfield(L, -2, field);
}

// Static functions sit in the class table itself, where Lua finds them without __index. Static
// properties go to `statics` instead: Lua calls __index only for absent keys, so an entry in the
// class table would bypass StaticIndex and hand the script a bare pointer.
void PushMembersTable(lua_State* L, const ClassInfo& cls, MemberKind kind) {
  int ref = cls.classTable;
  if (kind == MemberKind::Method || kind == MemberKind::Property) ref = cls.members;
  if (kind == MemberKind::StaticProperty) ref = cls.statics;
  if (kind == MemberKind::Operator || kind == MemberKind::Meta) ref = cls.metatable;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

// A method and a property share one map and so cannot have the same name, but an instance member
// and a static one can.
std::unordered_map<std::string, Member*>& MemberMap(ClassInfo& cls, MemberKind kind) {
  switch (kind) {
    case MemberKind::Method:
    case MemberKind::Property:
      return cls.instanceMembers;
    case MemberKind::Operator:
    case MemberKind::Meta:
      return cls.metaMembers;
    default:
      return cls.staticMembers;
  }
}

Member& NewMember(ClassInfo& cls, std::string name, MemberKind kind, std::string summary) {
  auto& map = MemberMap(cls, kind);
  if (map.count(name)) throw std::logic_error("Native." + cls.name + "." + name + " is declared twice");
  auto member = std::make_unique<Member>();
  member->owner = &cls;
  member->name = std::move(name);
  member->kind = kind;
  member->summary = std::move(summary);
  // Site keeps bare character pointers, so it is filled only after the name has reached its final
  // place. The Member is on the heap and does not move when its unique_ptr goes into memberList.
  member->site = Site{cls.name.c_str(), member->name.c_str()};
  Member& added = *member;
  cls.memberList.push_back(std::move(member));
  map[added.name] = &added;
  return added;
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

ClassInfo& DeclareClass(lua_State* L, std::size_t typeIndex, const std::type_info& type, std::string name,
                        std::string summary, ClassKind kind) {
  StackCheck check(L, "DeclareClass");
  Context& context = Context::Of(L);
  if (context.Find(typeIndex)) throw std::logic_error("Native." + name + ": the C++ type is already bound");
  // Claiming the name before context.Add means a taken name throws without leaving a ClassInfo
  // behind. The pushed table waits at the bottom of this function's stack until classTable takes
  // it.
  PushClassSlot(L, context, name);
  ClassInfo& cls = context.Add(typeIndex, type, std::move(name), std::move(summary), kind);
  void* info = &cls;

  lua_newtable(L);
  cls.members = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_newtable(L);
  cls.statics = luaL_ref(L, LUA_REGISTRYINDEX);

  // Both index closures share the one members table, so members declared later appear without
  // touching this metatable.
  lua_newtable(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.members);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__index", &InstanceIndex, 2);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.members);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__newindex", &InstanceNewIndex, 2);
  SetClosure(L, "__gc", &BoxGc, 0);
  SetClosure(L, "__tostring", &BoxToString, 0);
  SetClosure(L, "__eq", &BoxEq, 0);
  lua_pushstring(L, cls.name.c_str());
  lua_setfield(L, -2, "__name");
  lua_pushstring(L, cls.name.c_str());
  lua_setfield(L, -2, "__metatable");  // getmetatable() from scripts sees the name, not the table
  cls.metatable = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__index", &StaticIndex, 1);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__newindex", &StaticNewIndex, 1);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__call", &ConstructorThunk, 1);
  lua_pushlightuserdata(L, info);
  SetClosure(L, "__tostring", &ClassToString, 1);
  lua_pushlightuserdata(L, info);
  // The key is the address of kClassKey, which no string key can collide with.
  lua_rawsetp(L, -2, &kClassKey);
  // Attaches the metatable to the table PushClassSlot left; luaL_ref then pops that table, which
  // balances the stack.
  lua_setmetatable(L, -2);
  cls.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  return cls;
}

// Tracking is copied from the base as it stands now, so the base must have its own tracking set up
// first. downFromRoot lists the casts from the root downwards: with A tracked, B derived from A
// and C from B, B holds A-to-B, and C holds A-to-B then B-to-C. A class already tracked keeps its
// root.
void DeclareBase(lua_State*, ClassInfo& cls, ClassInfo& base, void* (*up)(void*), void* (*down)(void*)) {
  cls.bases.push_back(BaseLink{&base, up, down});
  if (base.IsTracked() && !cls.IsTracked()) {
    // C++ has no static_cast down from a virtual base, and a missing step would break the path
    // from the root.
    if (!down) throw std::logic_error("Native." + cls.name + ": a tracked base cannot be virtual");
    cls.trackRoot = base.trackRoot;
    cls.downFromRoot = base.downFromRoot;
    cls.downFromRoot.push_back(down);
  }
}

// The class becomes its own root, so no cast is needed to get from the root to it.
void DeclareLiveness(ClassInfo& cls) {
  cls.trackRoot = &cls;
  cls.downFromRoot.clear();
}

Member& DeclareMember(lua_State* L, ClassInfo& cls, std::string name, MemberKind kind, std::string summary,
                      std::unique_ptr<Overload> overload) {
  StackCheck check(L, "DeclareMember");
  auto& map = MemberMap(cls, kind);
  Member* member = nullptr;
  // The constructor has its own slot outside the name maps and is named "new" whatever name was
  // passed.
  if (kind == MemberKind::Constructor) {
    member = cls.constructor;
  } else if (auto it = map.find(name); it != map.end()) {
    member = it->second;
  }
  // For example, a property "x" followed by a method "x" meets the same map entry with another
  // kind and throws.
  if (member && member->kind != kind) {
    throw std::logic_error("Native." + cls.name + "." + name + " is declared as two kinds of member");
  }
  bool created = !member;
  if (created) {
    if (kind == MemberKind::Constructor) {
      auto added = std::make_unique<Member>();
      added->owner = &cls;
      added->name = "new";
      added->kind = kind;
      added->summary = summary;
      added->site = Site{cls.name.c_str(), added->name.c_str()};
      member = added.get();
      cls.memberList.push_back(std::move(added));
      cls.constructor = member;
    } else {
      member = &NewMember(cls, name, kind, summary);
    }
  } else if (member->replaceOnDeclare) {
    // A flagged member drops its old overloads once: this declaration leaves it with one overload,
    // and the next one adds a second.
    member->overloads.clear();
    member->summary = summary;
    member->replaceOnDeclare = false;
  }
  overload->member = member;
  overload->summary = std::move(summary);
  member->overloads.push_back(std::move(overload));
  // A further overload needs no Lua work, since the closure already in the table points to this
  // Member. Constructors get no table entry: scripts reach them through __call on the class table.
  if (!created || kind == MemberKind::Constructor) return *member;

  PushMembersTable(L, cls, kind);
  lua_pushlightuserdata(L, member);
  lua_CFunction thunk = &MethodThunk;
  if (kind == MemberKind::Static) thunk = &StaticThunk;
  if (kind == MemberKind::Operator) thunk = &OperatorThunk;
  lua_pushcclosure(L, thunk, 1);
  RawSetField(L, member->name.c_str());
  lua_pop(L, 1);
  return *member;
}

Member& DeclareProperty(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, std::string summary,
                        std::unique_ptr<Overload> getter, std::unique_ptr<Overload> setter) {
  StackCheck check(L, "DeclareProperty");
  MemberKind kind = isStatic ? MemberKind::StaticProperty : MemberKind::Property;
  Member& member = NewMember(cls, std::move(name), kind, std::move(summary));
  getter->member = &member;
  // The plain pointer is taken before the move empties the unique_ptr; `overloads` then owns
  // getter and setter alike.
  member.getter = getter.get();
  member.overloads.push_back(std::move(getter));
  if (setter) {
    setter->member = &member;
    member.setter = setter.get();
    member.overloads.push_back(std::move(setter));
  }
  PushMembersTable(L, cls, kind);
  // A property is stored as light userdata, not as a closure, so its Lua type sets it apart from a
  // method in the same table.
  lua_pushlightuserdata(L, &member);
  RawSetField(L, member.name.c_str());
  lua_pop(L, 1);
  return member;
}

Member& DeclareRaw(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, lua_CFunction function,
                   std::string signature, std::string summary) {
  StackCheck check(L, "DeclareRaw");
  Member& member = NewMember(cls, std::move(name), isStatic ? MemberKind::Static : MemberKind::Method,
                             std::move(summary));
  // NewMember needed the real kind to choose the map. Marked Raw from here on, the name rejects
  // later Method or Static overloads in DeclareMember.
  member.kind = MemberKind::Raw;
  member.rawSignature = std::move(signature);
  // Chosen by isStatic because PushMembersTable would return the class table for any Raw member.
  lua_rawgeti(L, LUA_REGISTRYINDEX, isStatic ? cls.classTable : cls.members);
  lua_pushcfunction(L, function);
  RawSetField(L, member.name.c_str());
  lua_pop(L, 1);
  return member;
}

ClassInfo& DeclareEnum(lua_State* L, std::size_t typeIndex, const std::type_info& type, std::string name,
                       std::string summary) {
  StackCheck check(L, "DeclareEnum");
  Context& context = Context::Of(L);
  if (context.Find(typeIndex)) throw std::logic_error("Native." + name + ": the C++ type is already bound");
  PushClassSlot(L, context, name);
  ClassInfo& cls = context.Add(typeIndex, type, std::move(name), std::move(summary), ClassKind::Enum);
  lua_newtable(L);
  lua_pushlightuserdata(L, &cls);
  SetClosure(L, "__index", &EnumIndex, 1);
  lua_pushlightuserdata(L, &cls);
  SetClosure(L, "__newindex", &EnumNewIndex, 1);
  lua_pushlightuserdata(L, &cls);
  lua_rawsetp(L, -2, &kClassKey);
  lua_setmetatable(L, -2);
  cls.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  return cls;
}

// Names must be unique, but two names may share a number. The value is stored raw in the class
// table, so reading a declared name never reaches EnumIndex.
void DeclareEnumValue(lua_State* L, ClassInfo& cls, std::string name, long long value, std::string summary) {
  StackCheck check(L, "DeclareEnumValue");
  for (const EnumValue& existing : cls.enumValues) {
    if (existing.name == name) throw std::logic_error("Native." + cls.name + "." + name + " is declared twice");
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
  lua_pushinteger(L, static_cast<lua_Integer>(value));
  RawSetField(L, name.c_str());
  lua_pop(L, 1);
  cls.enumValues.push_back(EnumValue{std::move(name), value, std::move(summary)});
}

int OpenNativeTable(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, &LuaIsNull);
  lua_setfield(L, -2, "isNull");
  lua_pushcfunction(L, &LuaIsKindOf);
  lua_setfield(L, -2, "isKindOf");
  // lua_setglobal pops one reference and luaL_ref the other. The registry keeps the table
  // reachable even if a script overwrites the global.
  lua_pushvalue(L, -1);
  lua_setglobal(L, "Native");
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace coil::Script
