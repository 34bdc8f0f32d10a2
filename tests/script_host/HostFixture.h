#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/lua/EngineBindings.h"
#include "script/host/CSLuaBridge.h"
#include "script/host/CSLuaEnvComponent.h"
#include "script/host/GameObjectLuaCompExt.h"
#include "script/host/LuaComponent.h"
#include "script/host/ScriptHostComponents.h"
#include "script/lua/ScriptHostBindings.h"
#include "support/EngineLogCapture.h"
#include "support/LuaChunks.h"

namespace coil::test {

// What scripts note through Native.Test.Recorder.Note(text), kept on the
// native side so that it outlives the environment that wrote it. Each
// environment gets the next serial number when its bindings run.
struct Recorder {
  static inline std::vector<std::string> notes;
  static inline int envSerial = 0;
  static inline std::vector<int> noteSerials;

  static void Note(const std::string& text) {
    notes.push_back(text);
    noteSerials.push_back(envSerial);
  }
  static std::string Joined() {
    std::string all;
    for (const std::string& note : notes) all += (all.empty() ? "" : " ") + note;
    return all;
  }
  static void Bind(Script::Binder& b) {
    ++envSerial;
    b.Class<Recorder>("Test.Recorder", "Notes for the tests.").Static("Note", &Recorder::Note, "Adds a note.");
  }
};

// An engine and a fresh script environment per test. Scripts come from
// AddScript's modules, else from the source tree: the demo game's
// LuaScripts (with the bootstrap engine.LuaCSBridge) and tests/lua (module
// "script_host.x" is tests/lua/script_host/x.lua). Script error reports are
// collected in `errors`, Log.Error lines in `logs`.
class HostFixture : public ::testing::Test {
protected:
  HostFixture() {
    RegisterScriptHostComponents();
    Lua::RegisterScriptHostBindings();
    // Task bodies may wait for web requests that scripts start.
    CSLuaBridge::AddBindings(&Lua::BindWebRequest);
    CSLuaBridge::AddBindings(&Recorder::Bind);
    Recorder::notes.clear();
    Recorder::noteSerials.clear();
    m_previousSink = Script::SetErrorSink([this](std::string_view report) { errors.emplace_back(report); });
    m_previousLoader = CSLuaBridge::SetScriptLoader([this](const std::string& module) { return Load(module); });
    GameObjectLuaCompExt::g_scripName.clear();
    CSLuaEnvComponent::ResetGCTime();
    CSLuaEnvComponent::gcInterval = 0.5f;
    // The first use in the process builds an environment by itself: drop it
    // and what it loaded, so that every test starts from one Init.
    CSLuaBridge::Dispose();
    m_loads.clear();
    CSLuaBridge::Init();
  }

  ~HostFixture() override {
    CSLuaBridge::Dispose();
    CSLuaBridge::SetScriptLoader(std::move(m_previousLoader));
    Script::SetErrorSink(std::move(m_previousSink));
  }

  static lua_State* L() { return CSLuaBridge::luaEnv()->L(); }

  void AddScript(const std::string& module, std::string source) { m_scripts[module] = std::move(source); }
  int LoadCount(const std::string& module) const {
    auto it = m_loads.find(module);
    return it == m_loads.end() ? 0 : it->second;
  }

  // Runs a chunk in the current environment; false (and a test failure) on error.
  bool Run(std::string_view code) {
    const std::size_t before = errors.size();
    const bool ok = CSLuaBridge::luaEnv()->DoString(code, "test");
    if (!ok) ADD_FAILURE() << (errors.size() > before ? errors.back() : std::string("script failed"));
    return ok;
  }

  template <class T>
  T Eval(std::string_view expression) {
    return test::EvalExpression<T>(L(), expression);
  }

  // A LuaComponent for the script, created at once when node is active.
  template <class T = LuaComponent>
  T* AddLua(Node* node, const std::string& scriptName) {
    GameObjectLuaCompExt::g_scripName = scriptName;
    T* component = node->AddComponent<T>();
    if (!node->ActiveInHierarchy()) {
      component->SetLuaScriptName(scriptName);
      GameObjectLuaCompExt::g_scripName.clear();
    }
    return component;
  }

  // A LuaComponent on a new active node whose script's Awake hands the
  // component to scripts as the global `comp`.
  LuaComponent* AddComponentHolder(const std::string& nodeName) {
    AddScript("game.Holder", "local C = class() function C:Awake() comp = self.component end return C");
    return AddLua(engine.CreateNode(nodeName), "game.Holder");
  }

  bool HasErrorContaining(std::string_view text) const {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(text) != e.npos; });
  }
  bool HasLogContaining(std::string_view text) const {
    return std::any_of(logs.Errors().begin(), logs.Errors().end(),
                       [&](const std::string& e) { return e.find(text) != e.npos; });
  }

  EngineLogCapture logs;
  Engine engine;
  std::vector<std::string> errors;

private:
  std::optional<LuaEnv::Bytes> Load(const std::string& module) {
    ++m_loads[module];
    if (auto it = m_scripts.find(module); it != m_scripts.end()) {
      return LuaEnv::Bytes(it->second.begin(), it->second.end());
    }
    std::string path = module;
    std::replace(path.begin(), path.end(), '.', '/');
    for (const char* root : {COIL_SOURCE_DIR "/games/demo/LuaScripts/", COIL_SOURCE_DIR "/tests/lua/"}) {
      std::ifstream file(root + path + ".lua", std::ios::binary);
      if (file) return LuaEnv::Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
  }

  std::map<std::string, std::string> m_scripts;
  std::map<std::string, int> m_loads;
  Script::ErrorSink m_previousSink;
  LuaEnv::Loader m_previousLoader;
};

}  // namespace coil::test
