#pragma once

#include <string>
#include <utility>

#include "bind/Bind.h"
#include "engine/Handle.h"
#include "events/EventParams.h"
#include "events/JsonObject.h"
#include "events/ListenerId.h"
#include "events/ListenerLifetime.h"

namespace coil {
class Node;
}

namespace coil::Lua {

// A held script function as the callable of an event listener or a
// notification subscriber, called on its target (self) when it has one. A
// script error comes out as a TracedError carrying the Lua message and
// traceback apart, so that the raise reports "Error emit event <message>
// <traceback>" and the bus "CallbackError:..."; errors of other held
// functions that run meanwhile are reported as usual. Once the environment is
// gone the listener does nothing. Main thread only.
class ScriptListener {
public:
  explicit ScriptListener(Script::LuaFunctionRef function) : m_function(std::move(function)) {}

  template <class... Args>
  void operator()(const Args&... args) const {
    try {
      m_function.CallOrThrow<void>(Argument(args)...);
    } catch (const Script::ScriptCallError& error) {
      Rethrow(error);
    }
  }

private:
  // A JSON object reaches the script as a new table, a node as its handle.
  struct JsonArgument {
    const JsonObject* object;
  };
  template <class T>
  static const T& Argument(const T& value) {
    return value;
  }
  static JsonArgument Argument(const JsonObjectPtr& value) { return {value.get()}; }
  static Node* Argument(const Handle<Node>& value) { return value.Get(); }

  [[noreturn]] static void Rethrow(const Script::ScriptCallError& error);

  friend struct Script::Convert<JsonArgument>;

  Script::LuaFunctionRef m_function;
};

// Who a script listener is: its function and target in their environment,
// equal for every listener made from the same function on the same target.
ListenerId ScriptListenerId(const Script::FunctionIdentity& identity);

// A Listener<Args...> or a Tarnvik::MsgCallback that calls function, under
// its identity, for as long as its environment lives.
template <class Callable>
Callable MakeScriptCallable(Script::LuaFunctionRef function) {
  const ListenerId id = ScriptListenerId(function.Identity());
  ListenerLifetime lifetime(function.Lifetime());
  return Callable(ScriptListener(std::move(function)), id, std::move(lifetime));
}

// The script value at `index` as the target of listeners, for removal by target.
ListenerTarget ScriptListenerTarget(lua_State* L, int index);

}  // namespace coil::Lua

namespace coil::Script {

template <>
struct Convert<Lua::ScriptListener::JsonArgument> {
  using Holder = Lua::ScriptListener::JsonArgument;
  static std::string Describe(const Context&) { return "table"; }
  static void Push(lua_State* L, const Holder& value);
};

}  // namespace coil::Script
