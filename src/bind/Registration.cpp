/*
 * Builds the Lua side of the bindings: namespace, class and enum tables under the global Native,
 * and the entries through which scripts reach bound members. The Native table must exist first,
 * then a class or enum is declared, then its bases and members, because each step reads references
 * or fields filled earlier. The C++ records own the Member objects while Lua holds raw pointers to
 * them. Declaration mistakes are thrown as std::logic_error.
 */
#include "bind/Registration.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bind/ApiSignature.h"
#include "bind/Box.h"
#include "bind/Context.h"
#include "bind/Metamethods.h"
#include "bind/StackCheck.h"
#include "bind/WithheldMembers.h"

namespace coil::Script {
namespace {

// Splits at the dots: "Std.Object" gives "Std" and "Object", while "", "A." and "A..B" contain an
// empty part and throw. The parts are views into the caller's string, which must outlive them.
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
    // Raw access keeps a class table's __index out of the walk when one class is nested under
    // another. Only the last part is refused for already being a class table.
    int type = lua_rawget(L, -2);
    if (type == LUA_TNIL) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, parts[i].data(), parts[i].size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    } else if (type != LUA_TTABLE || (i + 1 == parts.size() && ClassOfTable(L, -1))) {
      lua_pop(L, 2);
      throw std::logic_error("Native." + name + ": the name is taken");
    }
    lua_remove(L, -2);
  }
}

// t[name] = v without metamethods, for the value on top and the table below it.
void RawSetField(lua_State* L, const char* name) {
  lua_pushstring(L, name);
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

void SetClosure(lua_State* L, const char* field, lua_CFunction function, int upvalues) {
  lua_pushcclosure(L, function, upvalues);
  lua_setfield(L, -2, field);
}

void PushMembersTable(lua_State* L, const ClassInfo& cls, MemberKind kind) {
  // Static functions keep this default, the class table itself, where a plain lookup finds them
  // without a metamethod.
  int ref = cls.classTable;
  if (kind == MemberKind::Method || kind == MemberKind::Property) ref = cls.members;
  if (kind == MemberKind::StaticProperty) ref = cls.statics;
  if (kind == MemberKind::Operator || kind == MemberKind::Meta) ref = cls.metatable;
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
}

// Static functions, static properties and the constructor share one map, as do methods and
// properties, which is how a name used for two kinds is detected.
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
  // The site keeps pointers into both strings, so neither name may change afterwards. The Member
  // is on the heap, so growth of memberList does not move it.
  member->site = Site{cls.name.c_str(), member->name.c_str()};
  Member& added = *member;
  cls.memberList.push_back(std::move(member));
  map[added.name] = &added;
  return added;
}

// Declared parameter names: one per parameter the script passes, each a Lua
// name, none twice, and no `self` on a method (that is the object's name).
void CheckParamNames(const ClassInfo& cls, const std::string& name, MemberKind kind, const Overload& overload) {
  const std::vector<std::string>& names = overload.paramNames;
  if (names.empty()) return;
  const std::string where = "Native." + cls.name + "." + name + ": ";
  if (static_cast<int>(names.size()) != overload.maxArgs) {
    throw std::logic_error(where + std::to_string(names.size()) + " parameter names for " +
                           std::to_string(overload.maxArgs) + " parameters");
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& param = names[i];
    if (!IsLuaIdentifier(param) || (kind == MemberKind::Method && param == "self")) {
      throw std::logic_error(where + "parameter name \"" + param + "\" is not a Lua name");
    }
    const auto before = names.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(names.begin(), before, param) != before) {
      throw std::logic_error(where + "parameter name \"" + param + "\" is given twice");
    }
  }
}

}  // namespace

// Sets up a class with four registry references: the members table, the statics table, the
// metatable with the instance metamethods, and the class table. The duplicate check precedes
// PushClassSlot so that a type bound twice leaves Native untouched, and PushClassSlot precedes Add
// because the name is moved into Add.
ClassInfo& DeclareClass(lua_State* L, std::size_t typeIndex, const std::type_info& type, std::string name,
                        std::string summary, ClassKind kind) {
  StackCheck check(L, "DeclareClass");
  Context& context = Context::Of(L);
  if (context.Find(typeIndex)) throw std::logic_error("Native." + name + ": the C++ type is already bound");
  PushClassSlot(L, context, name);
  ClassInfo& cls = context.Add(typeIndex, type, std::move(name), std::move(summary), kind);
  // Closures keep this address as light userdata, which Lua does not own, so the ClassInfo must
  // stay in place while scripts can reach them.
  void* info = &cls;

  lua_newtable(L);
  cls.members = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_newtable(L);
  cls.statics = luaL_ref(L, LUA_REGISTRYINDEX);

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
  lua_rawsetp(L, -2, &kClassKey);
  lua_setmetatable(L, -2);
  cls.classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  return cls;
}

// Tracking data is inherited only while the class has none, so the first tracked base wins. The
// base's path is copied, not linked, so its own bases and liveness must be declared before this
// call. With root R, A derived from R and B from A, A holds {R to A} and B holds {R to A, A to B}.
void DeclareBase(lua_State*, ClassInfo& cls, ClassInfo& base, void* (*up)(void*), void* (*down)(void*)) {
  cls.bases.push_back(BaseLink{&base, up, down});
  if (base.IsTracked() && !cls.IsTracked()) {
    if (!down) throw std::logic_error("Native." + cls.name + ": a tracked base cannot be virtual");
    cls.trackRoot = base.trackRoot;
    cls.downFromRoot = base.downFromRoot;
    cls.downFromRoot.push_back(down);
  }
}

// The class becomes its own root, so the path of casts down from the root is empty, replacing one
// inherited from a base.
void DeclareLiveness(ClassInfo& cls) {
  cls.trackRoot = &cls;
  cls.downFromRoot.clear();
}

// Adds one overload, creating the member on first use. Repeated calls with the same name and kind
// extend that member, and the Lua entry is made only once because it points to the Member, not to
// an overload.
Member& DeclareMember(lua_State* L, ClassInfo& cls, std::string name, MemberKind kind, std::string summary,
                      std::unique_ptr<Overload> overload) {
  StackCheck check(L, "DeclareMember");
  // Only the parameter part is passed on: "(a: integer) -> string" is cut to "(a: integer)", and a
  // text without an arrow goes whole, as npos takes everything.
  const std::string described = overload->describe(Context::Of(L));
  RefuseWithheld(cls.name, kind == MemberKind::Constructor ? kConstructorName : name,
                 std::string_view(described).substr(0, described.find(" -> ")));
  CheckParamNames(cls, kind == MemberKind::Constructor ? kConstructorName : name, kind, *overload);
  auto& map = MemberMap(cls, kind);
  Member* member = nullptr;
  if (kind == MemberKind::Constructor) {
    member = cls.constructor;
  } else if (auto it = map.find(name); it != map.end()) {
    member = it->second;
  }
  // This also refuses to add overloads to a function from DeclareRaw, whose kind is Raw.
  if (member && member->kind != kind) {
    throw std::logic_error("Native." + cls.name + "." + name + " is declared as two kinds of member");
  }
  bool created = !member;
  if (created) {
    if (kind == MemberKind::Constructor) {
      if (map.count(kConstructorName)) {
        throw std::logic_error("Native." + cls.name + "." + kConstructorName + " is declared as two kinds of member");
      }
      auto added = std::make_unique<Member>();
      added->owner = &cls;
      added->name = kConstructorName;
      added->kind = kind;
      added->summary = summary;
      added->site = Site{cls.name.c_str(), added->name.c_str()};
      member = added.get();
      cls.memberList.push_back(std::move(added));
      cls.constructor = member;
      // Class.new(...) and Class(...) both construct; the name is taken for statics.
      map[member->name] = member;
      lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
      lua_pushlightuserdata(L, &cls);
      lua_pushcclosure(L, &ConstructorStatic, 1);
      RawSetField(L, kConstructorName);
      lua_pop(L, 1);
    } else {
      member = &NewMember(cls, name, kind, summary);
    }
  } else if (member->replaceOnDeclare) {
    // The first declaration after the flag was set replaces the old overloads; clearing the flag
    // lets the following ones add up again. The existing Lua closure still works because the
    // Member is reused.
    member->overloads.clear();
    member->summary = summary;
    member->replaceOnDeclare = false;
  }
  overload->member = member;
  overload->summary = std::move(summary);
  member->overloads.push_back(std::move(overload));
  if (!created || kind == MemberKind::Constructor) return *member;

  PushMembersTable(L, cls, kind);
  lua_pushlightuserdata(L, member);
  lua_CFunction thunk = &MethodThunk;
  if (kind == MemberKind::Static) thunk = &StaticThunk;
  if (kind == MemberKind::Operator) thunk = &OperatorThunk;
  lua_pushcclosure(L, thunk, 1);
  // A plain set of a new key on the class table would run StaticNewIndex instead of storing the
  // thunk.
  RawSetField(L, member->name.c_str());
  lua_pop(L, 1);
  return *member;
}

// A getter is required and a null setter is allowed. Properties are not overloaded: NewMember
// throws on a second declaration of the name.
Member& DeclareProperty(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, std::string summary,
                        std::unique_ptr<Overload> getter, std::unique_ptr<Overload> setter) {
  StackCheck check(L, "DeclareProperty");
  RefuseWithheld(cls.name, name, {});
  MemberKind kind = isStatic ? MemberKind::StaticProperty : MemberKind::Property;
  Member& member = NewMember(cls, std::move(name), kind, std::move(summary));
  getter->member = &member;
  member.getter = getter.get();
  member.overloads.push_back(std::move(getter));
  if (setter) {
    setter->member = &member;
    member.setter = setter.get();
    member.overloads.push_back(std::move(setter));
  }
  PushMembersTable(L, cls, kind);
  // The table holds the Member as light userdata rather than a function. Static properties go to
  // the separate statics table, so a lookup misses in the class table and reaches StaticIndex.
  lua_pushlightuserdata(L, &member);
  RawSetField(L, member.name.c_str());
  lua_pop(L, 1);
  return member;
}

Member& DeclareRaw(lua_State* L, ClassInfo& cls, std::string name, bool isStatic, lua_CFunction function,
                   std::string signature, std::string summary) {
  StackCheck check(L, "DeclareRaw");
  RefuseWithheld(cls.name, name, {});
  Member& member = NewMember(cls, std::move(name), isStatic ? MemberKind::Static : MemberKind::Method,
                             std::move(summary));
  // Set only after NewMember has picked the map by Method or Static, since MemberMap would file
  // Raw with the statics.
  member.kind = MemberKind::Raw;
  member.rawSignature = std::move(signature);
  lua_rawgeti(L, LUA_REGISTRYINDEX, isStatic ? cls.classTable : cls.members);
  lua_pushcfunction(L, function);
  RawSetField(L, member.name.c_str());
  lua_pop(L, 1);
  return member;
}

// An enum gets only a class table; no members table, statics table or instance metatable is
// created for it.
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

void DeclareEnumValue(lua_State* L, ClassInfo& cls, std::string name, long long value, std::string summary) {
  StackCheck check(L, "DeclareEnumValue");
  RefuseWithheld(cls.name, name, {});
  // Names must be unique within the enum, but two names may share one value.
  for (const EnumValue& existing : cls.enumValues) {
    if (existing.name == name) throw std::logic_error("Native." + cls.name + "." + name + " is declared twice");
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls.classTable);
  lua_pushinteger(L, static_cast<lua_Integer>(value));
  RawSetField(L, name.c_str());
  lua_pop(L, 1);
  cls.enumValues.push_back(EnumValue{std::move(name), value, std::move(summary)});
}

// The table is pushed twice because lua_setglobal pops one copy and luaL_ref the other. The
// registry reference keeps the table reachable even if a script reassigns the global.
int OpenNativeTable(lua_State* L) {
  lua_newtable(L);
  lua_pushcfunction(L, &LuaIsNull);
  lua_setfield(L, -2, "isNull");
  lua_pushcfunction(L, &LuaIsKindOf);
  lua_setfield(L, -2, "isKindOf");
  lua_pushvalue(L, -1);
  lua_setglobal(L, "Native");
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

}  // namespace coil::Script
