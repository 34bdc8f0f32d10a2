#include "bind/Bind.h"
#include "script/host/LuaComponent.h"
#include "script/host/YieldInstruction.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindLuaComponent(Script::Binder& b) {
  b.Value<WaitForSeconds>("WaitForSeconds", "YieldAndCallback waits this many seconds of game time.")
      .Constructor([](double seconds) { return WaitForSeconds{seconds}; }, "Waits `seconds` of scaled game time.")
      .Field("seconds", &WaitForSeconds::seconds, "The wait in seconds.");
  b.Value<WaitForSecondsRealtime>("WaitForSecondsRealtime", "YieldAndCallback waits this many real seconds.")
      .Constructor([](double seconds) { return WaitForSecondsRealtime{seconds}; }, "Waits `seconds` of real time.")
      .Field("seconds", &WaitForSecondsRealtime::seconds, "The wait in seconds.");
  b.Value<WaitForEndOfFrame>("WaitForEndOfFrame", "YieldAndCallback waits until the end of the frame.")
      .Constructor<>("Waits until the frame has been rendered.");

  b.Class<LuaComponent>("LuaComponent", "A component whose behaviour is a script table.")
      .Base<Component>()
      .Property("luaScriptObj", &LuaComponent::luaScriptObj, &LuaComponent::setLuaScriptObj,
                "The component's script table; nil before creation and after Dispose.")
      .Property("scriptName", &LuaComponent::scriptName, "The component's script name.")
      .Property("csCompObj", &LuaComponent::csCompObj, &LuaComponent::setCsCompObj,
                "The native component that owns the table: the component itself.")
      .Method(
          "IsKindOf",
          [](const LuaComponent& component, const Script::LuaTableRef& self, const std::string& className) {
            return component.IsKindOf(self, className);
          },
          "Whether self counts as being of the kind of the script className (\"CSCallLua_IsKindOf\").")
      .Method("YieldAndCallback", &LuaComponent::YieldAndCallback,
              "Waits for nil (a frame), a WaitForSeconds, WaitForSecondsRealtime or WaitForEndOfFrame value, or a "
              "coroutine or function run as a nested task, then calls callback; stops with the component.")
      .Method("Dispose", &LuaComponent::Dispose, "Releases the callbacks and the table.");
}

}  // namespace coil::Lua
