#pragma once

#include <cstdint>
#include <string>

#include "bind/Bind.h"
#include "engine/Handle.h"
#include "events/EventParams.h"
#include "events/JsonObject.h"

namespace coil {
class Node;
}

namespace coil::Lua {

// A script function as the callable of an event listener, called with the
// value it was registered on (self) first when one was given. A script error
// comes out as a TracedError carrying the Lua message and traceback, so that
// the raise reports "Error emit event <message> <traceback>". Once the
// environment is gone the listener does nothing. Main thread only.
class ScriptListener {
public:
  // `self` 0 for a function called without self; `owner` names the listener's
  // registration (its references' owner).
  ScriptListener(lua_State* L, int function, int self, const Script::Site& owner);

  template <class... Args>
  void operator()(const Args&... args) const {
    Frame frame;
    lua_State* T = Begin(frame, static_cast<int>(sizeof...(Args)));
    if (!T) return;
    (PushArgument(T, args), ...);
    Finish(frame, static_cast<int>(sizeof...(Args)));
  }

private:
  // Restores the stack of the thread the call runs on, whatever way it ends.
  struct Frame {
    Frame() = default;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame();

    lua_State* thread = nullptr;
    const Script::EnvToken* env = nullptr;
    int top = 0;
  };

  // Pushes the handler, the function and self; null when nothing can be called.
  lua_State* Begin(Frame& frame, int arguments) const;
  void Finish(const Frame& frame, int arguments) const;

  static void PushArgument(lua_State* L, int value) { lua_pushinteger(L, value); }
  static void PushArgument(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
  static void PushArgument(lua_State* L, const EventParamsPtr& value);
  static void PushArgument(lua_State* L, const JsonObjectPtr& value);
  static void PushArgument(lua_State* L, const Handle<Node>& value);

  Script::LuaRef m_function;
  Script::LuaRef m_self;
};

// A number that stands for the function or table at `index` in listener
// identities: the same for the same value as long as it lives, never the same
// for two values, in any environment. 0 when the value has none yet and
// `create` is false.
std::uint64_t ScriptIdentity(lua_State* L, int index, bool create);

}  // namespace coil::Lua
