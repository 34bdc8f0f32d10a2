#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bind/LuaRef.h"
#include "bind/ScriptComponentHost.h"
#include "script/host/LuaEnv.h"

namespace coil {

class Component;

namespace Script {
class Binder;
}

// The one Lua environment of the process and the three entry points of its
// bootstrap script "engine.LuaCSBridge", through which script-backed
// components obtain and query their script tables:
//
//   "CSCallLua_NewLuaComponent"(scriptName, component) -> the component's table
//   "CSCallLua_GetCompName"(scriptName)                -> native class name
//   "CSCallLua_IsKindOf"(table, scriptName)            -> bool
//
// Init builds the environment: the standard libraries, the bindings added
// with AddBindings, the built-in modules "rapidjson" and "pb", the loader
// that asks the resource manager for every other required script, then the
// bootstrap script and its entry points. The first use of any member runs
// Init once per process; after an explicit Dispose only Init or ReStart
// builds a new one. Script-backed components outside the host reach the
// entry points through ScriptComponentHost. Main thread only.
class CSLuaBridge {
public:
  using NewLuaComponentDelegate = ScriptComponentHost::NewLuaComponentDelegate;
  using GetComponentNameDelegate = std::function<std::string(const std::string& className)>;
  using Bool_LuaTableStringDelegate = ScriptComponentHost::Bool_LuaTableStringDelegate;
  using Binding = void (*)(Script::Binder&);

  CSLuaBridge() = delete;

  // The environment; null before Init and after Dispose.
  static LuaEnv* luaEnv();
  static const NewLuaComponentDelegate& NewLuaComponent();
  static const GetComponentNameDelegate& GetComponentName();
  static const Bool_LuaTableStringDelegate& IsKindOf();

  // Builds the environment unless one exists. A bootstrap that is missing or
  // fails leaves the environment without entry points (reported); only
  // ReStart tries again.
  static void Init();
  // Clears the entry points, then disposes the environment: every script
  // table and function of it is invalid afterwards.
  static void Dispose();
  static void ReStart();

  // Binding declarations run on every new environment, in the order added
  // (bases before the classes derived from them); adding one twice is a no-op.
  static void AddBindings(Binding binding);

  // Where the environment's loader and the bootstrap get scripts by module
  // name; the default asks ResManager::GetInstance()->LoadLua. An empty
  // loader restores the default. Returns the previous one.
  static LuaEnv::Loader SetScriptLoader(LuaEnv::Loader loader);
  static std::optional<LuaEnv::Bytes> LoadScript(const std::string& moduleName);

  static constexpr const char* kBootstrapModule = "engine.LuaCSBridge";

private:
  static void FirstUse();
  static void RunBindings(LuaEnv& env);
  static void FetchEntryPoints(LuaEnv& env);
};

}  // namespace coil
