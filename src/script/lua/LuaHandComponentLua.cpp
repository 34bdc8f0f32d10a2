/*
 * Registers a LuaComponent subclass whose script members are generated from the slots the class
 * itself lists.
 */
#include <string>

#include "bind/Bind.h"
#include "script/host/LuaHandComponent.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindLuaHandComponent(Script::Binder& b) {
  auto hand =
      b.Class<LuaHandComponent>("LuaHandComponent", "A LuaComponent whose animation events call script functions.")
          .Base<LuaComponent>();
  // Each slot gives a pair: a field holding the script's callback and a method the animation event
  // calls.
  for (const LuaHandComponent::EventSlot& slot : LuaHandComponent::Slots()) {
    hand.Field(slot.field, slot.member, std::string("Called by the animation event ") + slot.operation + ".");
    hand.Method(slot.operation, slot.run, std::string("Animation event: calls ") + slot.field + " when set.");
  }
}

}  // namespace coil::Lua
