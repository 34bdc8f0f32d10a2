/*
 * Makes the script components known by class name and teaches the template system to fill their
 * fields. For each class with fields, a reader looks them up and returns a setter to apply to a
 * component, or an empty function when there is nothing to set.
 */
#include "script/host/ScriptHostComponents.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/assets/TemplateFields.h"
#include "script/host/CSLuaEnvComponent.h"
#include "script/host/LuaComponent.h"
#include "script/host/LuaHandComponent.h"
#include "script/host/LuaInputGestureComponent.h"
#include "script/host/LuaStateMachineComp.h"

namespace coil {
namespace {

template <class T>
void RegisterScriptComponent(const char* className) {
  ComponentRegistry::Instance().Register<T>(className);
  TemplateFields::Instance().RegisterFor<T>(className, [](TemplateFieldReader& fields) -> std::function<void(T&)> {
    std::optional<std::string> name = fields.String("luaScriptName");
    // A missing field leaves the component's own name alone, while a field that is present but
    // empty is still assigned.
    if (!name) return {};
    return [name = *name](T& component) { component.SetLuaScriptName(name); };
  });
}

}  // namespace

void RegisterScriptHostComponents() {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  RegisterScriptComponent<LuaComponent>(LuaComponent::kClassName);
  RegisterScriptComponent<LuaHandComponent>(LuaHandComponent::kClassName);
  RegisterScriptComponent<LuaInputGestureComponent>(LuaInputGestureComponent::kClassName);
  registry.Register<LuaStateMachineComp>(LuaStateMachineComp::kClassName);
  // Registered separately because it has a second field and takes its values by plain assignment.
  // Each field stands alone: with just `stateName` present, the setter leaves luaScriptName as it
  // was.
  TemplateFields::Instance().RegisterFor<LuaStateMachineComp>(
      LuaStateMachineComp::kClassName, [](TemplateFieldReader& fields) -> std::function<void(LuaStateMachineComp&)> {
        std::optional<std::string> name = fields.String("luaScriptName");
        std::optional<std::string> state = fields.String("stateName");
        if (!name && !state) return {};
        return [name, state](LuaStateMachineComp& behaviour) {
          if (name) behaviour.luaScriptName = *name;
          if (state) behaviour.stateName = *state;
        };
      });
  registry.Register<CSLuaEnvComponent>(CSLuaEnvComponent::kClassName);
}

}  // namespace coil
