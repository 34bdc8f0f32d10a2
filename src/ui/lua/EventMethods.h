#pragma once

#include <string>
#include <utility>

#include "bind/Bind.h"
#include "events/EventAction.h"
#include "events/Listener.h"
#include "events/lua/ScriptListener.h"

namespace coil::Lua {

// Declares the multicast event `name` of a widget class as two methods,
// obj:Add<name>(fn [, self]) and obj:Remove<name>(fn [, self]): fn is called
// (on self when given) with the event's values on every raise, once per
// registration; removal takes out the latest registration of the same fn on
// the same self. A listener ends with its script environment.
template <class T, class C, class... Args>
void DeclareEvent(Script::ClassBuilder<T>& cls, const std::string& name, EventAction<Args...> C::*event,
                  const std::string& summary) {
  const auto listener = [](Script::LuaFunctionRef function, Script::LuaRef self) {
    return MakeScriptCallable<Listener<Args...>>(Script::LuaFunctionRef(std::move(function), std::move(self)));
  };
  cls.Method(
      "Add" + name,
      [event, listener](T& owner, Script::LuaFunctionRef function, Script::LuaRef self) {
        (owner.*event).On(listener(std::move(function), std::move(self)));
      },
      "Calls fn (on self when given) on every " + summary);
  cls.Method(
      "Remove" + name,
      [event, listener](T& owner, Script::LuaFunctionRef function, Script::LuaRef self) {
        (owner.*event).RemoveListener(listener(std::move(function), std::move(self)));
      },
      "Stops the latest Add" + name + " of fn on self.");
}

}  // namespace coil::Lua
