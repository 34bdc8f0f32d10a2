/*
 * Keeps the script environment, its entry points, the added bindings and the script loader in one
 * state object. The accessors, Init and Dispose go through FirstUse, which triggers the first
 * build. Init creates the environment, runs the bindings, registers modules and loader, runs the
 * bootstrap script and, if that succeeds, fetches the entry points. Dispose drops the environment
 * and entry points but keeps the bindings and loader, so ReStart rebuilds with the same setup.
 * AddBindings and SetScriptLoader bypass FirstUse, so both can be called before the first
 * environment exists.
 */
#include "script/host/CSLuaBridge.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bind/Binder.h"
#include "bind/ConvertFunction.h"
#include "bind/ErrorSink.h"
#include "diag/Log.h"
#include "res/ResManager.h"
#include "script/modules/PbModule.h"
#include "script/modules/RapidJsonModule.h"

namespace coil {
namespace {

constexpr const char* kLogModule = "CSLuaBridge";

// Members are destroyed in reverse order, so at process exit the entry points go before env, the
// same order Dispose follows.
struct BridgeState {
  std::unique_ptr<LuaEnv> env;
  CSLuaBridge::NewLuaComponentDelegate newLuaComponent;
  CSLuaBridge::GetComponentNameDelegate getComponentName;
  CSLuaBridge::Bool_LuaTableStringDelegate isKindOf;
  std::vector<CSLuaBridge::Binding> bindings;
  LuaEnv::Loader loader;
  // Stays true after Dispose, which is why the accessors then answer null or empty delegates
  // instead of building a new environment.
  bool firstUseDone = false;
};

// The function-local static is constructed on the first call, so AddBindings works even from the
// static initializers of other source files.
BridgeState& Bridge() {
  static BridgeState state;
  return state;
}

std::optional<LuaEnv::Bytes> LoadThroughResManager(const std::string& moduleName) {
  ResManager* manager = ResManager::GetInstance();
  if (manager == nullptr) return std::nullopt;
  return manager->LoadLua(moduleName);
}

// Only words the log text: "engine.LuaCSBridge" becomes 'LuaScripts/engine/LuaCSBridge.lua'.
std::string NotFoundReason(const std::string& moduleName) {
  std::string path = moduleName;
  std::replace(path.begin(), path.end(), '.', '/');
  return "no script 'LuaScripts/" + path + ".lua' in the game's resources";
}

void LogScriptError(std::string_view message) { Halden::Log::Error(message, "Lua"); }

}  // namespace

void CSLuaBridge::FirstUse() {
  BridgeState& bridge = Bridge();
  if (bridge.firstUseDone) return;
  // Set before Init runs, because Init calls FirstUse again and bindings or the bootstrap may use
  // the accessors; a later assignment would recurse without end.
  bridge.firstUseDone = true;
  // What the binding layer leaves to the host: script errors reported while
  // no sink is installed go to the log front end, and script-backed
  // components of every layer reach the bootstrap's entry points.
  Script::SetDefaultErrorSink(&LogScriptError);
  // Installs the accessor functions, not the delegates they return, so other layers pick up the
  // new entry points after a ReStart.
  ScriptComponentHost::Install({&CSLuaBridge::NewLuaComponent, &CSLuaBridge::IsKindOf});
  Init();
}

LuaEnv* CSLuaBridge::luaEnv() {
  FirstUse();
  return Bridge().env.get();
}

const CSLuaBridge::NewLuaComponentDelegate& CSLuaBridge::NewLuaComponent() {
  FirstUse();
  return Bridge().newLuaComponent;
}

const CSLuaBridge::GetComponentNameDelegate& CSLuaBridge::GetComponentName() {
  FirstUse();
  return Bridge().getComponentName;
}

const CSLuaBridge::Bool_LuaTableStringDelegate& CSLuaBridge::IsKindOf() {
  FirstUse();
  return Bridge().isKindOf;
}

void CSLuaBridge::Init() {
  // When Init is the first use, this call runs a nested Init that does the whole build; the outer
  // one then finds env set and returns.
  FirstUse();
  BridgeState& bridge = Bridge();
  if (bridge.env) return;
  // Stored at once: whatever runs below (bindings, the bootstrap) sees the
  // environment as live, and a failed bootstrap is not retried by Init.
  bridge.env = std::make_unique<LuaEnv>();
  LuaEnv& env = *bridge.env;
  RunBindings(env);
  env.AddBuildin("rapidjson", &luaopen_rapidjson);
  env.AddBuildin("pb", &luaopen_pb);
  // LoadScript reads the loader slot on each call, so a loader set later also serves an
  // environment that is already running.
  env.AddLoader(&CSLuaBridge::LoadScript, &NotFoundReason);

  std::optional<LuaEnv::Bytes> bootstrap;
  try {
    bootstrap = LoadScript(kBootstrapModule);
  } catch (const std::exception& error) {
    Halden::Log::Error(std::string("the bootstrap script could not be loaded: ") + error.what(), kLogModule);
    return;
  }
  if (!bootstrap) {
    Halden::Log::Error(
        "the bootstrap script " + std::string(kBootstrapModule) + " was not found: " + NotFoundReason(kBootstrapModule),
        kLogModule);
    return;
  }
  // On failure the three delegates stay empty, so callers must test them before calling.
  if (!env.DoString(*bootstrap, kBootstrapModule)) return;
  FetchEntryPoints(env);
}

void CSLuaBridge::FetchEntryPoints(LuaEnv& env) {
  static constexpr Script::Site kNewLuaComponentOwner{"CSLuaBridge", "NewLuaComponent"};
  static constexpr Script::Site kGetComponentNameOwner{"CSLuaBridge", "GetComponentName"};
  static constexpr Script::Site kIsKindOfOwner{"CSLuaBridge", "IsKindOf"};
  const auto entryPoint = [&env](const char* name, const Script::Site& owner) {
    Script::LuaFunctionRef function = env.GetGlobalFunction(name);
    function.SetOwner(owner);
    return function;
  };
  BridgeState& bridge = Bridge();
  bridge.newLuaComponent = Script::MakeFunction<Script::LuaTableRef(const std::string&, Component*)>(
      entryPoint("CSCallLua_NewLuaComponent", kNewLuaComponentOwner));
  bridge.getComponentName = Script::MakeFunction<std::string(const std::string&)>(
      entryPoint("CSCallLua_GetCompName", kGetComponentNameOwner));
  bridge.isKindOf = Script::MakeFunction<bool(const Script::LuaTableRef&, const std::string&)>(
      entryPoint("CSCallLua_IsKindOf", kIsKindOfOwner));
}

void CSLuaBridge::Dispose() {
  // As the very first call, Dispose builds an environment and tears it down at once; what matters
  // afterwards is that firstUseDone is set, so no accessor builds another.
  FirstUse();
  BridgeState& bridge = Bridge();
  bridge.newLuaComponent = nullptr;
  bridge.getComponentName = nullptr;
  bridge.isKindOf = nullptr;
  bridge.env.reset();
}

void CSLuaBridge::ReStart() {
  Dispose();
  Init();
}

// Null and duplicates are ignored. A binding added while an environment is live takes effect only
// in the next one.
void CSLuaBridge::AddBindings(Binding binding) {
  std::vector<Binding>& bindings = Bridge().bindings;
  if (binding != nullptr && std::find(bindings.begin(), bindings.end(), binding) == bindings.end()) {
    bindings.push_back(binding);
  }
}

void CSLuaBridge::RunBindings(LuaEnv& env) {
  Script::Binder binder(env.L());
  // A binding must not call AddBindings: growing the vector would invalidate this loop.
  for (const Binding binding : Bridge().bindings) {
    try {
      binding(binder);
    } catch (const std::exception& error) {
      // A declaration mistake: the rest of the bindings still load.
      Halden::Log::Error(std::string("script bindings failed: ") + error.what(), kLogModule);
    }
  }
}

LuaEnv::Loader CSLuaBridge::SetScriptLoader(LuaEnv::Loader loader) {
  return std::exchange(Bridge().loader, std::move(loader));
}

std::optional<LuaEnv::Bytes> CSLuaBridge::LoadScript(const std::string& moduleName) {
  const LuaEnv::Loader& loader = Bridge().loader;
  return loader ? loader(moduleName) : LoadThroughResManager(moduleName);
}

}  // namespace coil
