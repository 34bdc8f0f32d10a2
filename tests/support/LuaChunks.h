#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bind/Bind.h"

namespace coil::test {

// Runs code on L as a chunk named "test"; the error message, empty on success.
inline std::string RunChunk(lua_State* L, std::string_view code) {
  Script::StackCheck check(L, "RunChunk");
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    return message;
  }
  return {};
}

// The value of an expression on L, converted as a binding parameter would be;
// a test failure and T{} when it does not evaluate.
template <class T>
T EvalExpression(lua_State* L, std::string_view expression) {
  const std::string code = "return " + std::string(expression);
  if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != LUA_OK || lua_pcall(L, 0, 1, 0) != LUA_OK) {
    ADD_FAILURE() << expression << ": " << lua_tostring(L, -1);
    lua_pop(L, 1);
    return T{};
  }
  static const Script::Site site{"test", "Eval"};
  T value = static_cast<T>(Script::ConvertFor<T>::Get(L, -1, Script::ArgRef{&site, Script::ArgRef::kResult}));
  lua_pop(L, 1);
  return value;
}

}  // namespace coil::test
