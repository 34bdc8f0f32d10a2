#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bind/Bind.h"
#include "support/LuaChunks.h"

namespace coil::Script::Testing {

// The logic_error's text, empty when the declaration went through.
template <class Declare>
std::string DeclarationError(Declare declare) {
  try {
    declare();
  } catch (const std::logic_error& error) {
    return error.what();
  }
  return {};
}

// One environment per test, with the error sink captured.
class ScriptFixture : public ::testing::Test {
protected:
  ScriptFixture() {
    m_previousSink = SetErrorSink([this](std::string_view message) { m_errors.emplace_back(message); });
  }
  ~ScriptFixture() override { SetErrorSink(std::move(m_previousSink)); }

  lua_State* L() const { return m_state->L(); }
  Binder& Bind() { return m_binder; }

  // Runs a chunk named "test"; returns the error message, empty on success.
  std::string Run(std::string_view code) { return test::RunChunk(L(), code); }

  // Evaluates an expression and converts its value.
  template <class T>
  T Eval(std::string_view expression) {
    return test::EvalExpression<T>(L(), expression);
  }

  void CollectGarbage() { lua_gc(L(), LUA_GCCOLLECT); }

  // Disposes the environment, as a reset of the script host does.
  void DisposeState() { m_state.reset(); }

  std::vector<std::string> m_errors;

private:
  std::unique_ptr<State> m_state = std::make_unique<State>();
  Binder m_binder{m_state->L()};
  ErrorSink m_previousSink;
};

}  // namespace coil::Script::Testing
