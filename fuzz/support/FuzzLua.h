#pragma once

#include <string_view>

#include "bind/Lua.h"

namespace coil::fuzz {

// A Lua state with the standard libraries, kept for the whole fuzzing run.
class FuzzLua {
public:
  // The state of this process, made on first use.
  static FuzzLua& Shared();
  // Shared(), with the module that open makes set as the global name and
  // the chunk of script checks run.
  static FuzzLua& Start(const char* name, lua_CFunction open, std::string_view checks);

  FuzzLua();
  ~FuzzLua();
  FuzzLua(const FuzzLua&) = delete;
  FuzzLua& operator=(const FuzzLua&) = delete;

  lua_State* L() const { return m_L; }
  // Sets the global name to what the open function pushes (a module table).
  void Open(const char* name, lua_CFunction open);
  // Runs a chunk; a script error fails the input.
  void Run(std::string_view chunk);
  // Calls the global function name with the arguments on top of the stack;
  // a script error (a failed assert) fails the input.
  void Call(const char* name, int arguments);

private:
  lua_State* m_L;
};

}  // namespace coil::fuzz
