#pragma once

#include <string>
#include <string_view>

#include "bind/Bind.h"

namespace coil::Lua {

// The object a hand-written method is called on: argument 1, a T or a kind
// of T, or a ScriptError such as
// "EventCenter.On: expected an EventCenter as self, got nil (call it with ':')".
template <class T>
T& SelfArgument(lua_State* L, const Script::Site& site) {
  Script::ClassInfo& cls = Script::RequireClass<T>(L);
  if (!Script::IsObjectOf(L, 1, cls)) {
    const std::string got = lua_gettop(L) >= 1 ? Script::TypeNameAt(L, 1) : std::string("no value");
    const char* article = std::string_view("AEIOU").find(cls.name.front()) != std::string_view::npos ? "an " : "a ";
    Script::ThrowSiteError(site, "expected " + std::string(article) + cls.name + " as self, got " + got +
                                     " (call it with ':')");
  }
  return *static_cast<T*>(Script::CheckObject(L, 1, cls, Script::ArgRef{&site, 0}, false));
}

}  // namespace coil::Lua
