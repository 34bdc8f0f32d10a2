/*
 * Connects one pooled item to its script table and its toggle. Awake builds the table and keeps
 * its callbacks, so it has to run before Initialize for the script to receive OnInit. After that,
 * data and selection changes flow to the script, while a tap flows out through m_onChange.
 * OnDestroy ends both directions.
 */
#include "ui/ScrollListItem.h"

#include <utility>

#include "engine/Node.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ScriptTable.h"

namespace coil::Assets::Scripts::Components {
namespace {

constexpr Script::Site kItemTableOwner{"ScrollListItem", "luaScriptObj"};

}  // namespace

ScrollListItem::ScrollListItem() = default;
ScrollListItem::~ScrollListItem() = default;

void ScrollListItem::Awake() {
  // The item leaves csCompObj unset: the reset of the script host must not
  // destroy pooled items on its own.
  m_luaScriptObj = NewWidgetScriptTable(luaScriptName, *this, kItemTableOwner);
  // Without a table the four references stay unset, and each later forward does nothing.
  if (!m_luaScriptObj.IsSet()) return;
  m_luaOnInit = m_luaScriptObj.Method("OnInit");
  m_luaOnSelectChange = m_luaScriptObj.Method("OnSelectChange");
  m_luaOnData = m_luaScriptObj.Method("OnData");
  m_luaOnDestroy = m_luaScriptObj.Method("OnDestroy");
}

void ScrollListItem::Initialize(UI::ToggleGroup* group, SelectionCallback onChange) {
  m_onChange = std::move(onChange);
  m_toggleGroup = group;
  UI::Toggle* toggle = GetComponent<UI::Toggle>();
  if (toggle == nullptr) toggle = GetNode().AddComponent<UI::Toggle>();
  m_toggle = toggle;
  if (toggle != nullptr) {
    toggle->SetTransition(UI::Selectable::Transition::None);
    // Once per toggle, however often the list initialises its pool.
    if (m_toggleListener == 0) {
      // The listener holds a handle and reads m_onChange and m_Index when it fires. An item
      // rebound from index 3 to 15 therefore reports 15, and a repeated Initialize needs no second
      // listener.
      const Handle<ScrollListItem> self(this);
      m_toggleListener = toggle->OnValueChanged().AddListener([self](bool on) {
        ScrollListItem* item = self.Get();
        if (on && item != nullptr && item->m_onChange) item->m_onChange(item->m_Index);
      });
    }
    toggle->SetGroup(group);
  }
  OnInit();
}

void ScrollListItem::SetData(Script::LuaRef data) {
  m_Data = std::move(data);
  OnData();
}

void ScrollListItem::SetIsSelected(bool selected) {
  if (selected == m_IsSelected) return;
  // Stored before the call, so a handler that reads IsSelected sees the new value.
  m_IsSelected = selected;
  OnSelectChange(selected);
}

void ScrollListItem::OnInit() {
  if (m_luaOnInit.IsSet()) m_luaOnInit.Call();
}

void ScrollListItem::OnSelectChange(bool selected) {
  if (m_luaOnSelectChange.IsSet()) m_luaOnSelectChange.Call(selected);
}

void ScrollListItem::OnData() {
  if (m_luaOnData.IsSet()) m_luaOnData.Call();
}

void ScrollListItem::OnDestroy() {
  // The script is told first, because Release drops this reference and the item's data.
  if (m_luaOnDestroy.IsSet()) m_luaOnDestroy.Call();
  Release();
}

void ScrollListItem::Release() {
  m_luaOnInit.Reset();
  m_luaOnSelectChange.Reset();
  m_luaOnData.Reset();
  m_luaOnDestroy.Reset();
  m_luaScriptObj.Reset();
  m_Data.Reset();
  m_onChange = nullptr;
}

}  // namespace coil::Assets::Scripts::Components
