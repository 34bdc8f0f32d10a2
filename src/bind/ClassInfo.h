#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "bind/Lua.h"
#include "bind/ScriptError.h"

namespace coil::Script {

class Context;
struct ClassInfo;
struct Member;

// One bound C++ callable of a member: what it takes and how to call it.
struct Overload {
  const Member* member = nullptr;
  // Runs the call; returns the number of results, or -1 with an error message pushed.
  int (*invoke)(lua_State* L, const Overload& self) noexcept = nullptr;
  // Whether the values from `first` on fit the parameter types (the count is checked before).
  bool (*matches)(lua_State* L, int first) = nullptr;
  // "(number, number) -> boolean" for the API reference and error texts.
  std::string (*describe)(const Context& context) = nullptr;
  int minArgs = 0;
  int maxArgs = 0;
  std::string summary;
  std::vector<std::string> paramNames;  // the script-passed parameters' names; empty: unnamed
  std::shared_ptr<void> callable;
};

enum class MemberKind : std::uint8_t {
  Method,          // instance method, self first
  Static,          // function of the class table
  Constructor,     // calling the class table
  Property,        // instance field or property
  StaticProperty,  // field or property of the class table
  Operator,        // metamethod taking all operands ("__add")
  Meta,            // metamethod called on the object ("__tostring")
  Raw,             // hand-written lua_CFunction
};

struct Member {
  ClassInfo* owner = nullptr;
  std::string name;
  MemberKind kind = MemberKind::Method;
  Site site;
  std::string summary;
  std::vector<std::unique_ptr<Overload>> overloads;  // callables; for properties [0] get, [1] set
  const Overload* getter = nullptr;
  const Overload* setter = nullptr;
  std::string rawSignature;  // for hand-written lua_CFunctions
  bool replaceOnDeclare = false;  // an implicit member that a declared one replaces
};

// A base class: casts between the derived and the base pointer.
struct BaseLink {
  ClassInfo* base = nullptr;
  void* (*up)(void*) = nullptr;
  void* (*down)(void*) = nullptr;  // null when the base is virtual
};

enum class ClassKind : std::uint8_t { Reference, Value, Enum };

struct EnumValue {
  std::string name;
  long long value = 0;
  std::string summary;
};

// Everything the layer knows about one bound class or enumeration in one
// environment. Owned by the Context; never moves once created.
struct ClassInfo {
  std::string name;
  std::string summary;
  std::size_t typeIndex = 0;
  const std::type_info* type = nullptr;
  ClassKind kind = ClassKind::Reference;
  std::vector<BaseLink> bases;

  // Liveness: objects of tracked classes are stored as handles and resolved
  // through the root class's hook on every use.
  const ClassInfo* trackRoot = nullptr;
  std::uint64_t (*handleOf)(const ClassInfo& root, const void* object) = nullptr;
  void* (*resolve)(const ClassInfo& root, std::uint64_t handle) = nullptr;
  void (*handleFunction)() = nullptr;
  void (*resolveFunction)() = nullptr;
  std::vector<void* (*)(void*)> downFromRoot;

  // Registry references of the instance metatable, the instance members
  // table, the static properties table and the class table.
  int metatable = LUA_NOREF;
  int members = LUA_NOREF;
  int statics = LUA_NOREF;
  int classTable = LUA_NOREF;

  std::vector<std::unique_ptr<Member>> memberList;  // in declaration order
  std::unordered_map<std::string, Member*> instanceMembers;
  std::unordered_map<std::string, Member*> staticMembers;
  std::unordered_map<std::string, Member*> metaMembers;
  Member* constructor = nullptr;
  std::vector<EnumValue> enumValues;

  bool IsTracked() const { return trackRoot != nullptr; }
};

bool IsKindOf(const ClassInfo* derived, const ClassInfo* base);

// Converts a pointer to an object of class `from` into a pointer to its
// `to` part; null when `to` is not a base of `from`.
void* CastTo(void* object, const ClassInfo* from, const ClassInfo* to);

}  // namespace coil::Script
