#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bind/ILuaComponent.h"
#include "bind/LuaFunctionRef.h"
#include "bind/LuaRef.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Task.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/math/Vector2.h"
#include "events/EventAction.h"
#include "ui/ScrollListDriver.h"

namespace coil {
class NodeTemplate;
}


namespace coil::Assets::Scripts::Components {
class ScrollListItem;
}

namespace coil::Components {


// A long list of data objects shown through a small pool of item nodes
// (registered as "Components.ScrollList"). It lives on the content node,
// which holds the items and a grid layout; the parent holds the scroll view
// and is the viewport. The pool has mViewRowOrCol + 1 rows (vertical list)
// or columns (horizontal) of cc items, cc being the grid's constraint
// count; when a whole row leaves the view on one side, the recycling step
// moves it to the other side and binds it to the next data indices, at most
// one row per scroll event, never creating or destroying a node.
//
// Each binding goes to the list script's "UpdateChildren"(self, index, item
// node) when it has one, else to the item's ScrollListItem (Index,
// IsSelected, Data). Selection follows the data, not the node: an item bound
// to the selected index shows selected, every other shows not.
// Main thread only.
class ScrollList : public Component, public ILuaComponent {
public:
  static constexpr const char* kClassName = "Components.ScrollList";
  // (script table, int, item node).
  using LuaUpdateChildrenDelegate = Script::LuaFunctionRef;
  using Item = Assets::Scripts::Components::ScrollListItem;

  std::string luaScriptName;
  int mItemCount = 10;
  EventAction<int> OnChange;

  ScrollList();
  ~ScrollList() override;

  // --- Script-component contract ---
  const std::string& scriptName() const override { return luaScriptName; }
  const Script::LuaTableRef& luaScriptObj() const override { return m_luaScriptObj; }
  void setLuaScriptObj(Script::LuaTableRef table) override { m_luaScriptObj = std::move(table); }
  Component* csCompObj() const override { return m_csCompObj.Get(); }
  void setCsCompObj(Component* component) override { m_csCompObj = component; }
  using Component::IsKindOf;
  using ILuaComponent::IsKindOf;

  // --- Pool and data ---
  const std::shared_ptr<NodeTemplate>& ItemRender() const { return m_itemRender; }
  // Stores the template and rebuilds the pool.
  void SetItemRender(std::shared_ptr<NodeTemplate> itemTemplate);
  // Stores the template and the row count only, as a screen template sets
  // them before the list is created.
  void PresetPool(std::shared_ptr<NodeTemplate> itemTemplate, int viewRowOrCol, int defaultViewRowOrCol);
  int ViewRowOrCol() const { return m_viewRowOrCol; }
  // Stores the row count and rebuilds the pool.
  void SetViewRowOrCol(int rows);
  int DefaultViewRowOrCol() const { return m_defaultViewRowOrCol; }
  void SetDefaultViewRowOrCol(int rows) { m_defaultViewRowOrCol = rows; }
  int ItemCount() const { return mItemCount; }
  void SetItemCount(int count) { mItemCount = count; }
  int ViewCount() const { return m_viewCount; }

  bool HasDataProvider() const { return m_hasDataProvider; }
  const std::vector<Script::LuaRef>& DataProvider() const { return m_dataProvider; }
  // Stores the list; when the pool is too large for it (or smaller than the
  // floor DefaultViewRowOrCol) the pool shrinks to the data; then starts the
  // initialisation task.
  void SetDataProvider(std::vector<Script::LuaRef> data);

  // Hides the pool for one frame while the enabled grid places it, then
  // measures it (first time), binds it from index 0 and applies pending
  // selection and jump requests.
  void StartDoInitChildren();
  // Every pooled item home, bound from index 0.
  void ResetAll();
  // Binds the content node's i-th child to index i, for every child.
  void RefreshByNewData();

  Vector2 ContentSize() const { return m_contentSize; }
  Vector2 ScrollSize() const { return m_scrollSize; }
  bool HasInit() const { return m_hasInit; }
  // Data index bound to the last pooled item.
  int RealIndex() const { return m_realIndex; }
  // The pooled items' rectangles in sibling order.
  std::size_t PooledCount() const { return m_children.size(); }
  UI::RectTransform* PooledAt(std::size_t index) const;
  // Recycling steps that moved a row (forward or back), since creation.
  std::uint64_t RowMoves() const { return m_rowMoves; }
  // Binding calls made, since creation.
  std::uint64_t Bindings() const { return m_bindings; }

  // --- Selection, jumps and scroll bar ---
  int SelectedIndex() const { return m_selectedIndex; }
  // Deselects what shows selected, selects the item bound to index (if any)
  // and raises OnChange; nothing for the current index.
  void SetSelectedIndex(int index);
  // The selected data object; nil when nothing is selected.
  Script::LuaRef SelectedItem() const;
  // Selects now, or once the pool is initialised.
  void SetSelectIndex(int index);
  // Scrolls the row of index to the top (vertical) or left (horizontal)
  // edge, in steps of a tenth of the view when it is further than one view;
  // or once the pool is initialised.
  void StartGoToIndex(int index);
  // The first pooled item bound to index; null when no pooled item shows it.
  Item* GetScrollItemByIndex(int index) const;
  float MaxCanMoveSize() const { return m_maxCanMoveSize; }
  UI::Scrollbar* scrollbar() const;
  bool IsSelectPending() const { return m_isNeedSelect; }
  bool IsGotoPending() const { return m_isNeedGoto; }

  // The scroll view's value changed: the recycling step, then the scroll bar.
  void OnScroll();
  // The recycling step: moves at most one row.
  void UpdateChildren();

protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

private:
  struct Home {
    Handle<Node> node;
    Vector2 position;
    int siblingIndex = 0;
  };

  void CreateChildren();
  void ResizeList();
  void ApplyContentSize();
  Task InitChildren();
  void Bind(int index, UI::RectTransform& item);
  void RebuildChildren();
  int ConstraintCount() const;
  Vector2 Pitch() const;
  bool VerticalList() const;
  bool RecycleVertical(UI::RectTransform& content);
  bool RecycleHorizontal(UI::RectTransform& content);
  void PlaceContent(float offset);
  void InitScrollBar();
  void UpdateScrollBar();
  Task DisarmSelect(int index);
  Task DisarmGoto(int index);
  Item* ItemOf(std::size_t pooled) const;

  Script::LuaTableRef m_luaScriptObj;
  Handle<Component> m_csCompObj;
  LuaUpdateChildrenDelegate m_luaUpdateChildren;

  int m_viewRowOrCol = 2;
  int m_viewCount = 0;
  int m_defaultViewRowOrCol = -1;
  Handle<UI::RectTransform> m_rectTransform;
  Handle<UI::GridLayout> m_gridLayoutGroup;
  Handle<UI::ScrollRect> m_scrollRect;
  Handle<Driver::ScrollListDriver> m_transformDriver;
  Handle<UI::ToggleGroup> m_itemGroup;
  Handle<UI::Scrollbar> m_scrollbar;
  bool m_hasInit = false;
  std::vector<Handle<UI::RectTransform>> m_children;
  std::vector<Home> m_homes;
  Vector2 m_startPosition;
  int m_realIndex = -1;
  int m_selectedIndex = -1;
  bool m_hasDataProvider = false;
  std::vector<Script::LuaRef> m_dataProvider;
  Vector2 m_gridLayoutSize;
  Vector2 m_gridLayoutPos;
  Vector2 m_contentSize;
  Vector2 m_scrollSize;
  // The scroll view and listener the list registered with; registered once.
  Handle<UI::ScrollRect> m_listenedScrollRect;
  std::uint32_t m_scrollListener = 0;
  float m_maxCanMoveSize = 0.0f;
  bool m_startScrollDrag = false;
  float m_scrollbarValue = 0.0f;
  int m_gotoIndex = -1;
  bool m_isNeedGoto = false;
  std::shared_ptr<NodeTemplate> m_itemRender;
  bool m_isNeedSelect = false;
  int m_needSelectIndex = -1;
  std::uint64_t m_rowMoves = 0;
  std::uint64_t m_bindings = 0;
};

}  // namespace coil::Components
