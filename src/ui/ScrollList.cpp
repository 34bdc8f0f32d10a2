/*
 * Builds a pool of item nodes from a template, measures its grid layout and binds the items to
 * data indices. A new template or row count goes through CreateChildren, which clears m_hasInit;
 * new data goes through SetDataProvider to the InitChildren task, which waits a frame, records the
 * homes if needed and calls ResetAll. m_homes keeps the measured layout, m_children the pool in
 * sibling order and m_realIndex the index of the last pooled item. Awake looks up the grid, scroll
 * view and driver these steps use, so it has to run before the pool is built.
 */
#include "ui/ScrollList.h"

#include <string>
#include <utility>

#include "diag/Log.h"
#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/assets/NodeTemplate.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/ScriptTable.h"
#include "ui/ScrollListDriver.h"
#include "ui/ScrollListItem.h"

namespace coil::Components {
namespace {

constexpr Script::Site kListTableOwner{"ScrollList", "luaScriptObj"};
constexpr const char* kMissingItemError = "Error ScrollList:Item must has SelectableItem Component!";
constexpr const char* kItemNameSuffix = "_Item";
// Items are laid out by the grid this small during the hidden frame.
constexpr float kHiddenScale = 0.01f;

}  // namespace

ScrollList::ScrollList() = default;
ScrollList::~ScrollList() = default;

void ScrollList::Awake() {
  if (!luaScriptName.empty()) {
    m_csCompObj = this;
    m_luaScriptObj = NewWidgetScriptTable(luaScriptName, *this, kListTableOwner);
    // Without a table the reference stays unset, and Bind then goes to the item component.
    if (m_luaScriptObj.IsSet()) m_luaUpdateChildren = m_luaScriptObj.Method("UpdateChildren");
  }
  m_rectTransform = GetComponent<UI::RectTransform>();
  m_gridLayoutGroup = GetComponent<UI::GridLayout>();
  m_itemGroup = GetComponent<UI::ToggleGroup>();
  m_transformDriver = GetComponent<Driver::ScrollListDriver>();
  if (Node* parent = GetNode().Parent()) {
    m_scrollRect = parent->GetComponent<UI::ScrollRect>();
    m_scrollbar = parent->GetComponentInChildren<UI::Scrollbar>();
  }
}

void ScrollList::OnDestroy() {
  // The listener id belongs to the scroll view it was registered with, so it is removed through
  // m_listenedScrollRect and not through m_scrollRect.
  if (UI::ScrollRect* scroll = m_listenedScrollRect.Get()) scroll->OnValueChanged().RemoveListener(m_scrollListener);
  m_scrollListener = 0;
  m_luaUpdateChildren.Reset();
  m_luaScriptObj.Reset();
  m_dataProvider.clear();
}

UI::Scrollbar* ScrollList::scrollbar() const { return m_scrollbar.Get(); }

UI::RectTransform* ScrollList::PooledAt(std::size_t index) const {
  return index < m_children.size() ? m_children[index].Get() : nullptr;
}

ScrollList::Item* ScrollList::ItemOf(std::size_t pooled) const {
  UI::RectTransform* rect = PooledAt(pooled);
  return rect != nullptr ? rect->GetComponent<Item>() : nullptr;
}

int ScrollList::ConstraintCount() const {
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  return grid != nullptr ? grid->ConstraintCount() : 1;
}

// Step from one item to the next: cells of 100 by 40 with spacing 10 by 5 give (110, 45). Without
// a grid it is zero, and so are the sizes ResizeList derives from it.
Vector2 ScrollList::Pitch() const {
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  return grid != nullptr ? grid->CellSize() + grid->Spacing() : Vector2{};
}

bool ScrollList::VerticalList() const {
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  return grid != nullptr && grid->GetConstraint() == UI::GridLayout::Constraint::FixedColumnCount;
}

void ScrollList::SetItemRender(std::shared_ptr<NodeTemplate> itemTemplate) {
  m_itemRender = std::move(itemTemplate);
  CreateChildren();
}

void ScrollList::PresetPool(std::shared_ptr<NodeTemplate> itemTemplate, int viewRowOrCol, int defaultViewRowOrCol) {
  m_itemRender = std::move(itemTemplate);
  m_viewRowOrCol = viewRowOrCol;
  m_defaultViewRowOrCol = defaultViewRowOrCol;
}

void ScrollList::SetViewRowOrCol(int rows) {
  m_viewRowOrCol = rows;
  CreateChildren();
}

// Destroys the old pool and makes ConstraintCount() * (m_viewRowOrCol + 1) new items; the extra
// row is the spare that recycling needs. A null template leaves the pool empty. The items are not
// bound here; that is left to InitChildren.
void ScrollList::CreateChildren() {
  Node& content = GetNode();
  while (content.ChildCount() > 0) content.Child(content.ChildCount() - 1)->DestroyNow();
  m_children.clear();
  m_homes.clear();
  if (!m_itemRender) return;

  UI::GridLayout* grid = m_gridLayoutGroup.Get();
  // InitChildren switches the grid off after measuring, so it must be on again to place the new
  // items.
  if (grid != nullptr) grid->SetEnabled(true);
  m_viewCount = ConstraintCount() * (m_viewRowOrCol + 1);
  for (int i = 0; i < m_viewCount; ++i) {
    Node* instance = m_itemRender->Instantiate(GetEngine());
    if (instance == nullptr) break;
    // The first instance sets the cell size for the whole grid, and it must do so before
    // ResizeList, which reads it through Pitch.
    if (i == 0 && grid != nullptr) {
      if (const auto* rect = instance->GetComponent<UI::RectTransform>()) grid->SetCellSize(rect->Size());
    }
    if (instance->GetComponent<Item>() == nullptr) {
      Halden::Log::Error(kMissingItemError);
      // Dropping the template first lets the nested call empty the pool and return; otherwise it
      // would instantiate the same template and recurse without end. This instance has no parent
      // yet, so the nested call does not reach it and it is destroyed separately.
      m_itemRender.reset();
      CreateChildren();
      instance->DestroyNow();
      return;
    }
    instance->SetName(content.Name() + kItemNameSuffix + std::to_string(i));
    instance->SetParent(&content, false);
    instance->SetLocalScale(Vector3::One());
    instance->SetLocalPosition(Vector3::Zero());
  }
  // The recorded homes belong to destroyed nodes, so the next InitChildren has to measure again.
  m_hasInit = false;
  ResizeList();
}

// Derives the view and content sizes from the row count, then notifies the driver. With 2 columns,
// m_viewRowOrCol 4, a non-vertical start axis and a pitch of (110, 45), the view is 220 by 180 and
// the content, one row longer, 220 by 225.
void ScrollList::ResizeList() {
  const int cc = ConstraintCount();
  m_viewCount = cc * (m_viewRowOrCol + 1);
  const int rows = m_viewCount / cc;
  const Vector2 pitch = Pitch();
  const auto viewRows = static_cast<float>(m_viewRowOrCol);
  const auto poolRows = static_cast<float>(rows);
  const auto across = static_cast<float>(cc);
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  if (grid != nullptr && grid->StartAxis() == UI::GridLayout::Axis::Vertical) {
    m_scrollSize = {pitch.x * viewRows, pitch.y * across};
    m_contentSize = {pitch.x * poolRows, pitch.y * across};
  } else {
    m_scrollSize = {pitch.x * across, pitch.y * viewRows};
    m_contentSize = {pitch.x * across, pitch.y * poolRows};
  }
  ApplyContentSize();
}

void ScrollList::ApplyContentSize() {
  if (Driver::ScrollListDriver* driver = m_transformDriver.Get()) driver->OnChange();
}

void ScrollList::SetDataProvider(std::vector<Script::LuaRef> data) {
  m_dataProvider = std::move(data);
  m_hasDataProvider = true;
  const int count = static_cast<int>(m_dataProvider.size());
  mItemCount = count;
  // With a constraint count of 1, three entries and m_viewRowOrCol 5, the row count becomes 2 and
  // the pool 3 items, one for each entry.
  if (m_viewRowOrCol >= count || m_viewRowOrCol < m_defaultViewRowOrCol) {
    m_viewRowOrCol = count - 1;
    CreateChildren();
  }
  StartDoInitChildren();
}

void ScrollList::StartDoInitChildren() {
  // On an inactive node no task starts, so this call binds nothing.
  if (GetNode().ActiveInHierarchy()) StartTask(InitChildren());
}

Task ScrollList::InitChildren() {
  Node& content = GetNode();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    content.Child(i)->SetLocalScale({kHiddenScale, kHiddenScale, kHiddenScale});
  }
  // The enabled grid gets this frame to place the items; positions read earlier would not be the
  // laid out ones.
  co_await Wait::EndOfFrame{};

  for (std::size_t i = 0; i < content.ChildCount(); ++i) content.Child(i)->SetLocalScale(Vector3::One());
  if (!m_hasInit) {
    // Switched off before positions are recorded, so that the grid does not move recycled items
    // back into its own order.
    if (UI::GridLayout* grid = m_gridLayoutGroup.Get()) grid->SetEnabled(false);
    if (const UI::RectTransform* rect = m_rectTransform.Get()) {
      m_gridLayoutPos = rect->AnchoredPosition();
      m_gridLayoutSize = rect->SizeDelta();
    }
    m_viewCount = ConstraintCount() * (m_viewRowOrCol + 1);
    m_homes.clear();
    // One registration for the list's life: a rebuilt pool must not make one
    // scroll event run the recycling step once per rebuild.
    UI::ScrollRect* scroll = m_scrollRect.Get();
    if (scroll != nullptr && (m_scrollListener == 0 || m_listenedScrollRect.Get() != scroll)) {
      const Handle<ScrollList> self(this);
      m_scrollListener = scroll->OnValueChanged().AddListener([self](Vector2) {
        if (ScrollList* list = self.Get()) list->OnScroll();
      });
      m_listenedScrollRect = scroll;
    }
    // The selection callback is stored by the items, so it holds a handle and does nothing once
    // the list is gone.
    const Handle<ScrollList> self(this);
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
      Node* child = content.Child(i);
      if (Item* item = child->GetComponent<Item>()) {
        item->Initialize(m_itemGroup.Get(), [self](int index) {
          if (ScrollList* list = self.Get()) list->SetSelectedIndex(index);
        });
      }
      const auto* rect = child->GetComponent<UI::RectTransform>();
      m_homes.push_back({child->GetHandle(), rect != nullptr ? rect->AnchoredPosition() : Vector2{},
                         child->SiblingIndex()});
    }
    m_hasInit = true;
  }

  ResetAll();
  InitScrollBar();
  // Pending requests come after ResetAll, which moves the content back to its start and would undo
  // an earlier jump.
  if (m_isNeedGoto) StartGoToIndex(m_gotoIndex);
  if (m_isNeedSelect) SetSelectIndex(m_needSelectIndex);
}

// Puts the pool back into its measured state: sibling order first, then positions, then bindings
// from 0. The order matters because the index an item gets follows from its place among the
// children.
void ScrollList::ResetAll() {
  m_realIndex = -1;
  m_children.clear();
  for (const Home& home : m_homes) {
    // m_homes was filled in ascending sibling order, so setting the indices in that sequence
    // restores the original order.
    if (Node* node = home.node.Get()) node->SetSiblingIndex(home.siblingIndex);
  }
  Node& content = GetNode();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    Node* child = content.Child(i);
    // Surplus items are hidden: with 4 data entries and a pool of 6, children 4 and 5 become
    // inactive.
    child->SetActive(static_cast<int>(i) < mItemCount);
    auto* rect = child->GetComponent<UI::RectTransform>();
    if (rect == nullptr) continue;
    for (const Home& home : m_homes) {
      if (home.node.Get() == child) rect->SetAnchoredPosition(home.position);
    }
    m_children.emplace_back(rect);
    Bind(static_cast<int>(m_children.size()) - 1, *rect);
  }
  if (UI::RectTransform* rect = m_rectTransform.Get()) {
    rect->SetAnchoredPosition(m_gridLayoutPos);
    rect->SetSizeDelta(m_gridLayoutSize);
    m_startPosition = rect->AnchoredPosition();
  }
  // Items were bound from 0 upward, so a pool of 6 ends at index 5, even when fewer data entries
  // exist.
  m_realIndex = static_cast<int>(m_children.size()) - 1;
  ResizeList();
}

void ScrollList::RefreshByNewData() {
  Node& content = GetNode();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    if (auto* rect = content.Child(i)->GetComponent<UI::RectTransform>()) Bind(static_cast<int>(i), *rect);
  }
}

// Sends one item to the script or, without a script method, to its ScrollListItem. The counter
// goes up on entry, so calls that return early count as well.
void ScrollList::Bind(int index, UI::RectTransform& item) {
  ++m_bindings;
  if (m_luaUpdateChildren.IsSet()) {
    // This comes before the range check, so the script also receives indices at or beyond
    // mItemCount and has to handle them.
    m_luaUpdateChildren.Call(index, &item.GetNode());
    return;
  }
  // An item out of range keeps its previous index and data.
  if (index < 0 || index >= mItemCount) return;
  Item* listItem = item.GetComponent<Item>();
  if (listItem == nullptr) return;
  listItem->SetIndex(index);
  // mItemCount can be set apart from the data, so the index is checked against the vector too
  // before it is used.
  if (m_hasDataProvider && index < static_cast<int>(m_dataProvider.size())) {
    listItem->SetIsSelected(index == m_selectedIndex);
    listItem->SetData(m_dataProvider[static_cast<std::size_t>(index)]);
  }
}

// Reads the children again in their present sibling order without binding anything; needed
// whenever sibling indices change, because PooledAt relies on m_children matching that order.
void ScrollList::RebuildChildren() {
  m_children.clear();
  Node& content = GetNode();
  for (std::size_t i = 0; i < content.ChildCount(); ++i) {
    if (auto* rect = content.Child(i)->GetComponent<UI::RectTransform>()) m_children.emplace_back(rect);
  }
}

}  // namespace coil::Components
