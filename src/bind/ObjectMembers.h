#pragma once

#include <span>

#include "bind/Lua.h"

namespace coil::Script {

// The base object: what every native object answers, whatever its class.
// Each function takes the object first, so it serves both as a method of
// every bound class (obj:GetType()) and as a static member of the class
// that scripts name "Std.Object" (Std.Object.GetType(obj)). A class's own
// member of the same name comes first.
struct ObjectMember {
  const char* name;
  lua_CFunction function;
  const char* signature;
  const char* summary;
};

inline constexpr const char kObjectClassName[] = "Std.Object";

std::span<const ObjectMember> ObjectMembers();

// Pushes the function of the base object's member named by the string at
// `key` and returns true; pushes nothing and returns false for any other key.
bool PushObjectMember(lua_State* L, int key);

}  // namespace coil::Script
