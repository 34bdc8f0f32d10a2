#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bind/LuaFunctionRef.h"
#include "bind/State.h"

namespace coil {

// One Lua environment of the script host: a binding-layer state with the
// standard libraries, built-in modules that `require` finds without any
// search, and a loader that `require` consults right after them. Chunks
// run protected; their errors go to the script error sink with the chunk
// name and the traceback, so a failing script never ends the process.
// Main thread only.
class LuaEnv {
public:
  using Bytes = std::vector<std::uint8_t>;
  // Module name as passed to require -> script bytes, or none when not found.
  using Loader = std::function<std::optional<Bytes>(const std::string& moduleName)>;
  using NotFoundReason = std::function<std::string(const std::string& moduleName)>;

  LuaEnv();
  ~LuaEnv();
  LuaEnv(const LuaEnv&) = delete;
  LuaEnv& operator=(const LuaEnv&) = delete;

  lua_State* L() const { return m_state.L(); }
  Script::State& State() { return m_state; }

  // `require(name)` yields what `open` returns, without searching for a script.
  void AddBuildin(const char* name, lua_CFunction open);

  // Installs the loader consulted after the built-in modules. A found script
  // runs as a chunk named after the module; for a missing one, notFound(name)
  // is the loader's line in require's "module not found" message.
  void AddLoader(Loader loader, NotFoundReason notFound = {});

  // Runs a chunk in the global environment; false (reported) when it does
  // not compile or raises an error.
  bool DoString(std::span<const std::uint8_t> chunk, std::string_view chunkName);
  bool DoString(std::string_view chunk, std::string_view chunkName);

  // The global function `name`; empty when the global is not a function.
  Script::LuaFunctionRef GetGlobalFunction(std::string_view name) const;

  // Periodic housekeeping: one incremental garbage-collection step.
  void Tick();
  std::uint64_t TickCount() const { return m_ticks; }

private:
  static int SearchModule(lua_State* L);
  int FindModule(lua_State* L, const std::string& name);

  Script::State m_state;
  Loader m_loader;
  NotFoundReason m_notFound;
  std::uint64_t m_ticks = 0;
};

}  // namespace coil
