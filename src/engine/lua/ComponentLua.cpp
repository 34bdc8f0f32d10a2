/*
 * Binds the base class that the other component bindings build on. Two helpers translate between a
 * component and a 64-bit key, and the binder gets both so that it can tell whether a component
 * still exists.
 */
#include <cstdint>
#include <string>

#include "bind/Bind.h"
#include "engine/Component.h"
#include "engine/lua/EngineBindings.h"

namespace coil::Lua {
namespace {

std::uint64_t HandleOf(const Component& component) { return component.GetHandle().Key(); }

// Splits the key into the two 32-bit halves that Object::Resolve takes, low half first:
// 0x0000000500000007 becomes 7 and 5. The result is null when nothing is found, and also when the
// object found is not a Component.
Component* Resolve(std::uint64_t handle) {
  return dynamic_cast<Component*>(
      Object::Resolve(static_cast<std::uint32_t>(handle), static_cast<std::uint32_t>(handle >> 32)));
}

}  // namespace

void BindComponent(Script::Binder& b) {
  // The node lambda spells out its Node& return type because a deduced one would drop the
  // reference and return a Node by value.
  b.Class<Component>("Component", "Base of everything attached to a node.")
      .Liveness(&HandleOf, &Resolve)
      .Property(
          "node", [](const Component& component) -> Node& { return component.GetNode(); },
          "The node the component is attached to.")
      .Property("name", &Component::Name, "The node's name.")
      .Property("enabled", &Component::Enabled, &Component::SetEnabled, "Whether the component is enabled.")
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled,
                "Enabled, awake and on a node that is active in the hierarchy.")
      .Property(
          "className", [](const Component& component) { return std::string(component.ClassName()); },
          "The name the component's class is registered under.")
      .Method(
          "GetComponent",
          [](const Component& component, const std::string& className) {
            return component.GetNode().GetComponent(className);
          },
          "The first component of the registered class on the same node, or nil.", Script::Params{"className"})
      .Method("Destroy", &Component::Destroy, "Destroys the component at the end of the frame.");
}

}  // namespace coil::Lua
