/*
 * Handles selection, jumps to an index and the position bar of a ScrollList. Selection and jump
 * requests that arrive before initialisation, while there are items, are only stored; otherwise
 * they act at once. Jumps move the content through PlaceContent, which runs OnScroll so that
 * recycling and bar follow. InitScrollBar has to run before jumps and bar updates, as both depend
 * on the m_maxCanMoveSize it computes.
 */
#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/Wait.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/ScrollList.h"
#include "ui/ScrollListItem.h"

namespace coil::Components {
namespace {

// Requests applied by the initialisation task stay armed for this many frame
// ends, so that a re-initialisation starting meanwhile applies them again.
constexpr int kRequestFrames = 3;
// A jump further than one view walks in steps of this share of the view.
constexpr float kGotoStepShare = 0.1f;

}  // namespace

// Searches the pool, not the data, so an index that no pooled item is bound to gives null.
ScrollList::Item* ScrollList::GetScrollItemByIndex(int index) const {
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    Item* item = ItemOf(i);
    if (item != nullptr && item->Index() == index) return item;
  }
  return nullptr;
}

// The index is stored and announced even when no pooled item shows it. Listeners run last, when
// both the stored index and the items are up to date; selecting the current index again tells
// nobody.
void ScrollList::SetSelectedIndex(int index) {
  if (index == m_selectedIndex) return;
  // Every pooled item that shows selected is cleared, not only the one
  // marked last: an item that was bound to the selected index by scrolling
  // shows selected too, and must not stay so.
  Item* selected = GetScrollItemByIndex(index);
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    Item* item = ItemOf(i);
    if (item != nullptr && item != selected) item->SetIsSelected(false);
  }
  m_selectedIndex = index;
  if (selected != nullptr) selected->SetIsSelected(true);
  OnChange.Invoke(index);
}

// SetSelectedIndex accepts any number, so the range is checked here, and an index outside the data
// gives an empty reference.
Script::LuaRef ScrollList::SelectedItem() const {
  if (m_selectedIndex < 0 || m_selectedIndex >= static_cast<int>(m_dataProvider.size())) return {};
  return m_dataProvider[static_cast<std::size_t>(m_selectedIndex)];
}

void ScrollList::SetSelectIndex(int index) {
  if (m_hasInit || mItemCount <= 0) {
    SetSelectedIndex(index);
    if (GetNode().ActiveInHierarchy()) StartTask(DisarmSelect(index));
  } else {
    m_isNeedSelect = true;
    m_needSelectIndex = index;
  }
}

Task ScrollList::DisarmSelect(int index) {
  for (int i = 0; i < kRequestFrames; ++i) co_await Wait::EndOfFrame{};
  // Clears the request only if it is still the same one. If 5 was armed and 8 replaced it during
  // the wait, the task for 5 leaves 8 alone.
  if (m_needSelectIndex == index) {
    m_needSelectIndex = -1;
    m_isNeedSelect = false;
  }
}

Task ScrollList::DisarmGoto(int index) {
  for (int i = 0; i < kRequestFrames; ++i) co_await Wait::EndOfFrame{};
  if (m_gotoIndex == index) {
    m_gotoIndex = -1;
    m_isNeedGoto = false;
  }
}

void ScrollList::StartGoToIndex(int index) {
  if (!m_hasInit && mItemCount > 0) {
    m_isNeedGoto = true;
    m_gotoIndex = index;
    return;
  }
  if (GetNode().ActiveInHierarchy()) StartTask(DisarmGoto(m_gotoIndex));
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  const UI::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  if (grid == nullptr || viewport == nullptr) return;
  // Index 7 with 3 items per row lies in row 2; with cell 100 and spacing 10 the target is 220.
  const float row = std::floor(static_cast<float>(index) / static_cast<float>(ConstraintCount()));
  float target = 0.0f;
  float extent = 1.0f;
  if (scroll->Vertical()) {
    target = row * (grid->CellSize().y + grid->Spacing().y);
    extent = viewport->Height();
  } else if (scroll->Horizontal()) {
    target = row * (grid->CellSize().x + grid->Spacing().x);
    extent = viewport->Width();
  }
  // Keeps a jump to one of the last rows from scrolling past the end of the content.
  target = std::min(target, m_maxCanMoveSize);
  if (target <= 0.0f) return;
  if (target <= extent) {
    PlaceContent(target);
    return;
  }
  const float step = extent * kGotoStepShare;
  // A zero step would never reach the target and the loop below would not end; the negated test
  // also stops NaN.
  if (!(step > 0.0f)) return;
  // One OnScroll recycles at most one row, so a long jump goes in small moves, counted from offset
  // 0. With a view of 500 and a target of 620 the offsets are 50, 100 and so on to 600, then 620,
  // where min makes the walk end exactly.
  for (float offset = 0.0f; offset < target;) {
    offset = std::min(offset + step, target);
    PlaceContent(offset);
  }
}

// The offset counts from m_gridLayoutPos, the content's resting position. Scrolling forward raises
// y in a vertical list but lowers x in a horizontal one.
void ScrollList::PlaceContent(float offset) {
  UI::RectTransform* content = m_rectTransform.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  if (content == nullptr || scroll == nullptr) return;
  const Vector2 at = content->AnchoredPosition();
  if (scroll->Vertical()) {
    content->SetAnchoredPosition({at.x, m_gridLayoutPos.y + offset});
  } else {
    content->SetAnchoredPosition({m_gridLayoutPos.x - offset, at.y});
  }
  OnScroll();
}

void ScrollList::InitScrollBar() {
  // A bar after the content among the parent's children is not yet active
  // in the hierarchy while a screen template activates the content: look again.
  if (!m_scrollbar.IsAlive()) {
    if (Node* parent = GetNode().Parent()) m_scrollbar = parent->GetComponentInChildren<UI::Scrollbar>();
  }
  const UI::GridLayout* grid = m_gridLayoutGroup.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  const UI::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  // Rounded up so that a partly filled row counts. Ten items at 3 per row make 4 rows; with cell
  // 100, spacing 10 and a view of 300, the content can move 400 + 30 - 300 = 130, and the bar size
  // is 300 / 430, about 0.7.
  const float rows = std::ceil(static_cast<float>(mItemCount) / static_cast<float>(ConstraintCount()));
  float extent = 1.0f;
  if (grid != nullptr && viewport != nullptr && scroll->Vertical()) {
    extent = viewport->Height();
    m_maxCanMoveSize = rows * grid->CellSize().y + (rows - 1.0f) * grid->Spacing().y - extent;
  } else if (grid != nullptr && viewport != nullptr && scroll->Horizontal()) {
    extent = viewport->Width();
    m_maxCanMoveSize = rows * grid->CellSize().x + (rows - 1.0f) * grid->Spacing().x - extent;
  }
  // Content shorter than the view, or an empty list, gives a negative distance; zero then makes
  // the bar full size.
  m_maxCanMoveSize = std::max(m_maxCanMoveSize, 0.0f);
  if (UI::Scrollbar* bar = m_scrollbar.Get()) {
    bar->SetSize(m_maxCanMoveSize > 0.0f ? extent / (extent + m_maxCanMoveSize) : 1.0f);
    // The bar only shows the position: nothing under it takes pointer hits.
    std::vector<UI::Graphic*> graphics;
    bar->GetNode().GetComponentsInChildren<UI::Graphic>(graphics, true);
    for (UI::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
  }
  UpdateScrollBar();
}

void ScrollList::UpdateScrollBar() {
  UI::Scrollbar* bar = m_scrollbar.Get();
  if (bar == nullptr) return;
  // Arms LateUpdate, which decides whether the bar is shown.
  m_startScrollDrag = true;
  const UI::RectTransform* content = m_rectTransform.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  // Nothing can move, and the divisions below would be by zero.
  if (m_maxCanMoveSize <= 0.0f) {
    bar->SetValueWithoutNotify(0.0f);
  } else if (content != nullptr && scroll != nullptr && scroll->Vertical()) {
    bar->SetValueWithoutNotify((content->AnchoredPosition().y - m_gridLayoutPos.y) / m_maxCanMoveSize);
  } else if (content != nullptr && scroll != nullptr && scroll->Horizontal()) {
    // The content's x falls while scrolling forward, hence the absolute value: 65 to the left out
    // of 130 gives 0.5.
    bar->SetValueWithoutNotify(std::fabs(content->AnchoredPosition().x - m_gridLayoutPos.x) / m_maxCanMoveSize);
  }
}

// Shows the bar while its value changes and hides it at the first late update that finds it
// unchanged. Going from 0.2 to 0.5 shows the bar and stores 0.5; if the next pass still reads 0.5,
// the bar is hidden and the check rests until UpdateScrollBar arms it again.
void ScrollList::LateUpdate() {
  UI::Scrollbar* bar = m_scrollbar.Get();
  if (!m_startScrollDrag || bar == nullptr) return;
  if (m_scrollbarValue == bar->Value()) {
    m_startScrollDrag = false;
    bar->GetNode().SetActive(false);
  } else {
    bar->GetNode().SetActive(true);
  }
  m_scrollbarValue = bar->Value();
}

}  // namespace coil::Components
