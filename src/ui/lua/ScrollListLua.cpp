/*
 * Exposes the recycling scroll list and its pooled items to scripts. Most members are bound
 * straight to the native ones; the exception with logic of its own is SelectedItem, whose setter
 * turns a data object into an index before it selects. That search compares Lua values on the Lua
 * stack, so it has to leave the stack as it found it. Both classes share one adapter for the
 * script kind test.
 */
#include <memory>
#include <vector>

#include "bind/Bind.h"
#include "engine/assets/NodeTemplate.h"
#include "ui/ScrollList.h"
#include "ui/ScrollListItem.h"
#include "ui/lua/EventMethods.h"
#include "ui/lua/UiBindings.h"

namespace coil::Lua {
namespace {

using Components::ScrollList;
using Item = Assets::Scripts::Components::ScrollListItem;

// The provider's index of a script value (raw equality), or -1.
int IndexOfValue(const ScrollList& list, const Script::LuaRef& value) {
  // Without a state there is nothing to compare in, and the answer is the same -1 as for a value
  // that is absent.
  lua_State* L = value.LiveState();
  if (L == nullptr) return -1;
  // The pushes and pops below have to balance on every path from here on.
  Script::StackCheck check(L, "ScrollList.SelectedItem");
  // The wanted value is pushed once and stays under each element in turn, which saves pushing it
  // again for every comparison.
  value.Push(L);
  const auto& data = list.DataProvider();
  int found = -1;
  // The loop stops at the first match, so with duplicates the lowest index wins: looking for b in
  // {a, b, b} gives 1. An empty list leaves found at -1.
  for (std::size_t i = 0; i < data.size() && found < 0; ++i) {
    data[i].Push(L);
    // Here -1 is the element and -2 the wanted value. Raw equality runs no __eq metamethod, so two
    // separate tables with the same contents do not match; it has to be the same table.
    if (lua_rawequal(L, -1, -2)) found = static_cast<int>(i);
    // The element goes before the loop condition is tested, so a match leaves the stack at the
    // same height as a miss.
    lua_pop(L, 1);
  }
  // Removes the wanted value pushed before the loop.
  lua_pop(L, 1);
  return found;
}

// The script-component contract's kind test, which asks the bootstrap script.
template <class T>
bool IsKindOfScript(const T& component, const Script::LuaTableRef& self, const std::string& className) {
  // As a free function with the component first, it can be bound like a method for both classes.
  // The script table is passed as an ordinary argument, so a script names the table to test.
  return component.IsKindOf(self, className);
}

}  // namespace

void BindScrollList(Script::Binder& b) {
  // Kept in a variable for the DeclareEvent call after the chain.
  auto list = b.Class<ScrollList>(
      "Components.ScrollList",
      "A long list shown through a small pool of recycled item nodes, bound by the items' OnData or the "
      "list script's UpdateChildren(self, index, item).");
  // ItemCount goes through SetItemCount, while mItemCount writes the member directly and skips
  // whatever that setter does. Indices count from 0, not from 1 as in Lua tables: with the data
  // {a, b, c}, assigning c to SelectedItem finds 2 and calls SetSelectedIndex(2). Assigning an
  // object that is not in the data passes -1, which clears the selection instead of keeping the
  // old one.
  list.Base<Component>()
      .Field("luaScriptName", &ScrollList::luaScriptName, "Name of the list's script; empty: none.")
      .Property("luaScriptObj", &ScrollList::luaScriptObj, "The list's script table.")
      .Property("scriptName", &ScrollList::scriptName, "The list's script name.")
      .Property("csCompObj", &ScrollList::csCompObj, "The list itself once it has a script table.")
      .Method("IsKindOf", &IsKindOfScript<ScrollList>,
              "Whether self counts as being of the kind of the script className (\"CSCallLua_IsKindOf\").")
      .Property("ItemRender", &ScrollList::ItemRender, &ScrollList::SetItemRender,
                "The item template; setting it rebuilds the pool.")
      .Property("ViewRowOrCol", &ScrollList::ViewRowOrCol, &ScrollList::SetViewRowOrCol,
                "Rows (or columns) meant to be visible; the pool has one more. Setting it rebuilds the pool.")
      .Property("DefaultViewRowOrCol", &ScrollList::DefaultViewRowOrCol, &ScrollList::SetDefaultViewRowOrCol,
                "Floor below which ViewRowOrCol is reset when data arrives.")
      .Property("ItemCount", &ScrollList::ItemCount, &ScrollList::SetItemCount, "Number of data items.")
      .Field("mItemCount", &ScrollList::mItemCount, "Number of data items.")
      .Property("DataProvider", &ScrollList::DataProvider, &ScrollList::SetDataProvider,
                "The data objects; setting a list binds the pool from index 0.")
      .Method("SetDataProvider", &ScrollList::SetDataProvider, "The same as setting DataProvider.",
              Script::Params{"data"})
      .Method("StartDoInitChildren", &ScrollList::StartDoInitChildren,
              "Lays the pool out in a hidden frame, then binds it from index 0.")
      .Method("ResetAll", &ScrollList::ResetAll, "Every pooled item home, bound from index 0.")
      .Method("RefreshByNewData", &ScrollList::RefreshByNewData, "Binds the i-th pooled item to index i.")
      .Property("ContentSize", &ScrollList::ContentSize, "The size the content rectangle has.")
      .Property("ScrollSize", &ScrollList::ScrollSize, "The size of the visible rows.")
      .Property("MaxCanMoveSize", &ScrollList::MaxCanMoveSize, "How far the content can move from home.")
      .Property("SelectedIndex", &ScrollList::SelectedIndex, &ScrollList::SetSelectedIndex,
                "The selected index, -1 for none; setting it raises OnChange.")
      .Property(
          "SelectedItem", &ScrollList::SelectedItem,
          [](ScrollList& self, Script::LuaRef value) { self.SetSelectedIndex(IndexOfValue(self, value)); },
          "The selected data object; setting one selects its index (-1 when absent).")
      .Method("SetSelectIndex", &ScrollList::SetSelectIndex, "Selects now, or once the pool is initialised.",
              Script::Params{"index"})
      .Method("StartGoToIndex", &ScrollList::StartGoToIndex,
              "Scrolls the row of the index to the top (or left) edge, or once the pool is initialised.",
              Script::Params{"index"});
  // The index handed to the script counts from 0, like SelectedIndex.
  DeclareEvent(list, "OnChange", &ScrollList::OnChange, "change of selection: fn(index).");

  // The item's csCompObj can be written from scripts, whereas the list's has a getter only. Index
  // and Data are separate setters, and the one that calls OnData is Data, so a script that reads
  // the index inside OnData needs Index set first.
  b.Class<Item>("Assets.Scripts.Components.ScrollListItem",
                "A pooled item of a scroll list: its index, data and selected look, forwarded to its script's "
                "OnInit, OnSelectChange(selected) and OnData.")
      .Base<Component>()
      .Field("luaScriptName", &Item::luaScriptName, "Name of the item's script.")
      .Property("luaScriptObj", &Item::luaScriptObj, "The item's script table.")
      .Property("scriptName", &Item::scriptName, "The item's script name.")
      .Property("csCompObj", &Item::csCompObj, &Item::setCsCompObj,
                "The native component that owns the table; an item leaves it unset.")
      .Method("IsKindOf", &IsKindOfScript<Item>,
              "Whether self counts as being of the kind of the script className (\"CSCallLua_IsKindOf\").")
      .Method("Initialize", &Item::Initialize,
              "Takes (or adds) the node's toggle into the group; a toggle turning on calls onChange(index). Then "
              "calls the script's OnInit.", Script::Params{"group", "onChange"})
      .Property("Index", &Item::Index, &Item::SetIndex, "The bound data index.")
      .Property("Data", &Item::Data, &Item::SetData, "The bound data object; setting it calls OnData.")
      .Property("IsSelected", &Item::IsSelected, &Item::SetIsSelected,
                "Shows selected; a change calls OnSelectChange.");
}

}  // namespace coil::Lua
