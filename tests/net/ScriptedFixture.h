#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bind/ErrorSink.h"
#include "bind/Lua.h"
#include "bind/State.h"
#include "support/LuaChunks.h"

namespace coil::test {

// A script environment beside the engine fixture `Base`: script errors are
// collected in scriptErrors, and the environment goes after Base's teardown,
// because the components and requests Base tears down hold script functions.
// The deriving fixture binds what its scripts use.
template <class Base>
class ScriptedFixture : public Base {
protected:
  ScriptedFixture() {
    m_previousSink = Script::SetErrorSink([this](std::string_view message) { scriptErrors.emplace_back(message); });
  }
  ~ScriptedFixture() override { Script::SetErrorSink(std::move(m_previousSink)); }

  void TearDown() override {
    Base::TearDown();
    state.reset();
  }

  // Runs a chunk; returns the error message, empty on success.
  std::string Run(std::string_view code) { return RunChunk(state->L(), code); }

  // The global's text, or `otherwise` when it is not a string or a number.
  std::string GlobalText(const char* name, const char* otherwise) {
    lua_State* L = state->L();
    lua_getglobal(L, name);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    std::string value = text ? std::string(text, length) : std::string(otherwise);
    lua_pop(L, 1);
    return value;
  }

  std::unique_ptr<Script::State> state = std::make_unique<Script::State>();
  std::vector<std::string> scriptErrors;

private:
  Script::ErrorSink m_previousSink;
};

}  // namespace coil::test
