#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bind/ILuaComponent.h"
#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace coil::Assets::Scripts::Components {

// One pooled row item of a scroll list (registered as
// "Assets.Scripts.Components.ScrollListItem"): the data index and object it
// shows and whether it shows selected, forwarded to its script table's
// "OnInit", "OnSelectChange" and "OnData" (each called only when the table
// has it). Its toggle reports a tap as a selection of its current index.
// Main thread only.
class ScrollListItem : public Component, public ILuaComponent {
public:
  static constexpr const char* kClassName = "Assets.Scripts.Components.ScrollListItem";

  // (script table) and (script table, bool).
  using LuaCallbackDelegate = Script::LuaFunctionRef;
  using LuaCallbackBoolDelegate = Script::LuaFunctionRef;
  using SelectionCallback = std::function<void(int)>;

  std::string luaScriptName;

  ScrollListItem();
  ~ScrollListItem() override;

  const std::string& scriptName() const override { return luaScriptName; }
  const Script::LuaTableRef& luaScriptObj() const override { return m_luaScriptObj; }
  void setLuaScriptObj(Script::LuaTableRef table) override { m_luaScriptObj = std::move(table); }
  Component* csCompObj() const override { return m_csCompObj.Get(); }
  void setCsCompObj(Component* component) override { m_csCompObj = component; }
  using Component::IsKindOf;
  using ILuaComponent::IsKindOf;

  // Takes (or adds) the node's toggle, without visual transition, into the
  // group; a toggle turning on then calls onChange with the bound index.
  // Calls OnInit at the end.
  void Initialize(UI::ToggleGroup* group, SelectionCallback onChange);

  int Index() const { return m_Index; }
  void SetIndex(int index) { m_Index = index; }
  const Script::LuaRef& Data() const { return m_Data; }
  // Stores the object, then calls OnData.
  void SetData(Script::LuaRef data);
  bool IsSelected() const { return m_IsSelected; }
  // Calls OnSelectChange only when the value changes.
  void SetIsSelected(bool selected);

  UI::Toggle* toggle() const { return m_toggle.Get(); }
  UI::ToggleGroup* toggleGroup() const { return m_toggleGroup.Get(); }

protected:
  virtual void OnInit();
  virtual void OnSelectChange(bool selected);
  virtual void OnData();

  void Awake() override;
  void OnDestroy() override;

private:
  void Release();

  SelectionCallback m_onChange;
  Handle<UI::Toggle> m_toggle;
  Handle<UI::ToggleGroup> m_toggleGroup;
  std::uint32_t m_toggleListener = 0;
  Script::LuaTableRef m_luaScriptObj;
  Handle<Component> m_csCompObj;
  LuaCallbackDelegate m_luaOnInit;
  LuaCallbackBoolDelegate m_luaOnSelectChange;
  LuaCallbackDelegate m_luaOnData;
  LuaCallbackDelegate m_luaOnDestroy;
  int m_Index = -1;
  Script::LuaRef m_Data;
  bool m_IsSelected = false;
};

}  // namespace coil::Assets::Scripts::Components
