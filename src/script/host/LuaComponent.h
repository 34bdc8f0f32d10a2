#pragma once

#include <functional>
#include <string>

#include "bind/ILuaComponent.h"
#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace coil {

// A component whose behaviour is a script table (registered as
// "LuaComponent"). On creation (Awake) it asks "CSCallLua_NewLuaComponent"
// for a table for its script name, looks up the table's callbacks and from
// then on forwards its notifications to them, the table first:
//
//   Awake               once, at the end of creation, after the OnAwake hook
//   Start               before the first frame, after the OnStart hook
//   Update, FixedUpdate, LateUpdate   every frame / fixed step while enabled
//   OnEnable, OnDisable whenever it becomes enabled / disabled
//   OnApplicationPause  (table, paused) when the application pauses or resumes
//   OnDestroy           when destroyed, before the table is released
//
// Callbacks the table lacks are never called. The script name comes from
// the scene or template data, or else from GameObjectLuaCompExt's hand-over
// slot; without a name (or without a table from the bootstrap) the
// component logs the fault and stays inert. Main thread only.
class LuaComponent : public Component, public ILuaComponent {
public:
  static constexpr const char* kClassName = "LuaComponent";

  // The callbacks' signatures: (table self) and (table self, bool pause).
  using LuaCallbackDelegate = Script::LuaFunctionRef;
  using LuaCallbackBoolDelegate = Script::LuaFunctionRef;

  LuaComponent();
  ~LuaComponent() override;

  const std::string& scriptName() const override { return luaScriptName; }
  const Script::LuaTableRef& luaScriptObj() const override { return m_luaScriptObj; }
  void setLuaScriptObj(Script::LuaTableRef table) override { m_luaScriptObj = std::move(table); }
  Component* csCompObj() const override { return m_csCompObj.Get(); }
  void setCsCompObj(Component* component) override { m_csCompObj = component; }
  // Both: the class test of components and the script kind test of the contract.
  using Component::IsKindOf;
  using ILuaComponent::IsKindOf;

  // The script name as scene data sets it: before the component's creation.
  void SetLuaScriptName(std::string name) { luaScriptName = std::move(name); }

  // Starts a task on this component that waits for toYield, then calls
  // callback once: nil waits one frame; a WaitForSeconds, WaitForSecondsRealtime
  // or WaitForEndOfFrame value waits as it says; a WebRequest until it is
  // done; a coroutine (or a function, run as one) runs as a nested task, each
  // value it yields being waited for in turn, and is waited for to its end.
  // The task stops, without calling callback, when the component is
  // destroyed or its node deactivated.
  // Throws std::invalid_argument (a script error, for scripts) for any other value.
  void YieldAndCallback(const Script::LuaRef& toYield, std::function<void()> callback);

  // Runs a task body implemented by the script (a function, run as a new
  // coroutine, or a coroutine) as a task of this component: resumed at once,
  // then again whenever what it yielded is over (YieldInstruction). An error
  // is reported with its traceback and ends that task only. It stops when
  // the component is destroyed, its node deactivated or the task stopped
  // (StopTask). Throws std::invalid_argument for any other value and
  // std::logic_error on an inactive node or a component being destroyed.
  TaskHandle StartCoroutine(const Script::LuaRef& body);

  // Releases the callbacks and the table; no script function is called afterwards.
  virtual void Dispose();

protected:
  // Hooks for subclasses: OnAwake runs after the callbacks are looked up and
  // before "Awake"; OnStart before "Start" (also without a table).
  virtual void OnAwake() {}
  virtual void OnStart() {}

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

private:
  friend class GameObjectLuaCompExt;

  Script::LuaTableRef m_luaScriptObj;
  std::string luaScriptName;
  Handle<Component> m_csCompObj;
  LuaCallbackDelegate m_luaStart;
  LuaCallbackDelegate m_luaUpdate;
  LuaCallbackDelegate m_luaFixedUpdate;
  LuaCallbackDelegate m_luaLateUpdate;
  LuaCallbackDelegate m_luaOnDestroy;
  LuaCallbackDelegate m_luaOnEnable;
  LuaCallbackDelegate m_luaOnDisable;
  LuaCallbackBoolDelegate m_luaOnApplicationPause;
};

}  // namespace coil
