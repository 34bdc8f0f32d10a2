#pragma once

#include <string>
#include <utility>

#include "bind/Bind.h"
#include "events/EventAction.h"
#include "events/Listener.h"
#include "events/lua/ScriptListener.h"

namespace coil::Lua {

// Declares the multicast event `name` of a widget class as two methods,
// obj:Add<name>(fn [, target]) and obj:Remove<name>(fn [, target]): fn is
// called (on target when given) with the event's values on every raise, once
// per registration; removal takes out the latest registration of the same fn
// on the same target. A listener ends with its script environment.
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
      "Calls fn (on target when given) on every " + summary, Script::Params{"fn", "target"});
  cls.Method(
      "Remove" + name,
      [event, listener](T& owner, Script::LuaFunctionRef function, Script::LuaRef self) {
        (owner.*event).RemoveListener(listener(std::move(function), std::move(self)));
      },
      "Stops the latest Add" + name + " of fn on target.", Script::Params{"fn", "target"});
}

}  // namespace coil::Lua
