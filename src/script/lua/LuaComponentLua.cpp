/*
 * Registers the scripted component with scripts, along with the values its tasks can wait for and
 * the handle that names a task. A script builds a wait value and passes it to YieldAndCallback, or
 * yields it from a body given to StartCoroutine. The handle then goes back to StopCoroutine or
 * IsCoroutineRunning on the component that started the task.
 */
#include "bind/Bind.h"
#include "script/host/LuaComponent.h"
#include "script/host/YieldInstruction.h"
#include "script/lua/ScriptHostBindings.h"

namespace coil::Lua {

void BindLuaComponent(Script::Binder& b) {
  // The number is stored as given; what it means is up to the code that waits on it.
  b.Value<WaitForSeconds>("WaitForSeconds", "YieldAndCallback waits this many seconds of game time.")
      .Constructor([](double seconds) { return WaitForSeconds{seconds}; }, "Waits `seconds` of scaled game time.",
                   Script::Params{"seconds"})
      .Field("seconds", &WaitForSeconds::seconds, "The wait in seconds.");
  // Bound with the same single field as WaitForSeconds, so the type alone tells real time from
  // game time.
  b.Value<WaitForSecondsRealtime>("WaitForSecondsRealtime", "YieldAndCallback waits this many real seconds.")
      .Constructor([](double seconds) { return WaitForSecondsRealtime{seconds}; }, "Waits `seconds` of real time.",
                   Script::Params{"seconds"})
      .Field("seconds", &WaitForSecondsRealtime::seconds, "The wait in seconds.");
  // Bound without fields: the type of the value is the whole request.
  b.Value<WaitForEndOfFrame>("WaitForEndOfFrame", "YieldAndCallback waits until the end of the frame.")
      .Constructor<>("Waits until the frame has been rendered.");

  // No constructor is bound, so scripts get handles from StartCoroutine. isNull speaks of a task
  // that never started; to learn whether a started one has ended, a script asks
  // IsCoroutineRunning.
  b.Value<TaskHandle>("Coroutine", "A task body started by LuaComponent.StartCoroutine; stale once it has ended.")
      .Property("isNull", &TaskHandle::IsNull, "True for the handle of a task that never started.");

  // Component is registered by the engine bindings, which therefore come first. scriptName has no
  // setter here, unlike luaScriptObj and csCompObj.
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
            // The component is the receiver of the call and self is its first argument, so a
            // script passes its table explicitly, as in comp:IsKindOf(self, "Name").
            return component.IsKindOf(self, className);
          },
          "Whether self counts as being of the kind of the script className (\"CSCallLua_IsKindOf\").")
      .Method("YieldAndCallback", &LuaComponent::YieldAndCallback,
              "Waits for nil (a frame), a WaitForSeconds, WaitForSecondsRealtime or WaitForEndOfFrame value, a "
              "WebRequest, or a coroutine or function run as a nested task, then calls callback; stops with the "
              "component.", Script::Params{"toYield", "callback"})
      .Method("StartCoroutine", &LuaComponent::StartCoroutine,
              "Runs a task body (a function, as a new coroutine, or a coroutine) on this component: resumed now, then "
              "whenever what it yielded is over (nil: a frame; a WaitForSeconds, WaitForSecondsRealtime or "
              "WaitForEndOfFrame; a WebRequest until done; another function or coroutine, run to its end). An error "
              "is reported with its traceback and ends that task only; it stops with the component or its node.",
              Script::Params{"body"})
      .Method("StopCoroutine", [](LuaComponent& component, TaskHandle handle) { component.StopTask(handle); },
              "Stops a task body started here; nothing for one that has ended.", Script::Params{"handle"})
      .Method("StopAllCoroutines", &LuaComponent::StopAllTasks, "Stops every task of this component.")
      .Method("IsCoroutineRunning", &LuaComponent::IsTaskRunning, "Whether the task body is still running.",
              Script::Params{"handle"})
      .Method("Dispose", &LuaComponent::Dispose, "Releases the callbacks and the table.");
}

}  // namespace coil::Lua
