#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/NativeBindings.h"
#include "bind/Bind.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "support/EngineLogCapture.h"
#include "support/LuaChunks.h"

namespace coil::test {

// One script environment with every binding of BindAllNative, script errors
// of held functions captured, and (unless a derived fixture brings its own)
// an engine with the persistent root "RUV".
class ScriptEnvironment {
 public:
  ScriptEnvironment() {
    RegisterAllComponents();
    m_previousSink = Script::SetErrorSink([this](std::string_view message) { scriptErrors.emplace_back(message); });
    BindAllNative(m_binder);
  }
  ~ScriptEnvironment() { Script::SetErrorSink(std::move(m_previousSink)); }
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;

  lua_State* L() const { return m_state->L(); }

  // Runs a chunk named "test"; the error message, empty on success.
  std::string RunLua(std::string_view code) { return RunChunk(L(), code); }

  // The value of an expression, converted as a binding parameter would be.
  template <class T>
  T Eval(std::string_view expression) {
    return EvalExpression<T>(L(), expression);
  }

  void CollectGarbage() { lua_gc(L(), LUA_GCCOLLECT); }

  std::vector<std::string> scriptErrors;

 private:
  std::unique_ptr<Script::State> m_state = std::make_unique<Script::State>();
  Script::Binder m_binder{m_state->L()};
  Script::ErrorSink m_previousSink;
};

class BindingsTest : public ::testing::Test, public ScriptEnvironment {
 protected:
  BindingsTest() {
    Node* ruv = engine.CreateNode("RUV");
    ruv->SetPersistent();
  }

  EngineLogCapture log;
  Engine engine;
};

}  // namespace coil::test
