/*
 * Lets a limited pool of items show a longer list by moving rows from one end to the other as the
 * content scrolls. OnScroll runs UpdateChildren, which picks the vertical or horizontal routine,
 * and then refreshes the bar. Each routine gets the direction from the content's move since
 * m_startPosition and shifts at most one row or column per call. m_realIndex is the index that
 * belongs to the last pool slot; the indices to bind are counted from it.
 */
#include "engine/Node.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ScrollList.h"

namespace coil::Components {
namespace {

// A point given from a rectangle's top left corner (x right, y up), in world space.
Vector3 WorldFromTopLeft(const UI::RectTransform& rect, Vector2 point) {
  // The rectangle's y is its bottom edge, so adding the height gives the top, and points below the
  // top have a negative y. With y -300 and height 300, a point at -100 ends up at local y -100.
  const Rect local = rect.GetRect();
  return rect.GetNode().TransformPoint({local.x + point.x, local.y + local.height + point.y, 0.0f});
}

}  // namespace

void ScrollList::OnScroll() {
  if (!m_rectTransform.IsAlive()) return;
  UpdateChildren();
  UpdateScrollBar();
}

void ScrollList::UpdateChildren() {
  UI::RectTransform* content = m_rectTransform.Get();
  // Both routines dereference the grid and take front() and back() of the pool unchecked, so these
  // tests have to come first.
  if (content == nullptr || !m_gridLayoutGroup.IsAlive() || static_cast<int>(GetNode().ChildCount()) < m_viewCount ||
      m_children.empty()) {
    return;
  }
  const bool moved = VerticalList() ? RecycleVertical(*content) : RecycleHorizontal(*content);
  if (moved) ++m_rowMoves;
}

// Works on a window of the pool's size that ends at m_realIndex. With 12 items, 2 per row and
// m_realIndex 11, the window is 0 to 11; one step down binds 12 and 13 to the first two items, and
// the window becomes 2 to 13.
bool ScrollList::RecycleVertical(UI::RectTransform& content) {
  const Vector2 p = content.AnchoredPosition();
  const UI::GridLayout& grid = *m_gridLayoutGroup.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  const UI::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  const Vector2 cell = grid.CellSize();
  const Vector2 spacing = grid.Spacing();
  const int cc = ConstraintCount();
  const std::size_t count = m_children.size();
  UI::RectTransform* first = m_children.front().Get();
  UI::RectTransform* last = m_children.back().Get();
  const auto done = [&] {
    m_startPosition = p;
    return false;
  };
  const auto movedRow = [&] {
    m_startPosition = p;
    return true;
  };

  // Content moves up, to a larger y, when the user scrolls towards the end. An unchanged position
  // takes the other branch.
  if (p.y - m_startPosition.y > 0.0f) {
    if (m_realIndex >= mItemCount - 1) return done();
    // Returns without storing p, so the movement still counts at the next call.
    if (first == nullptr || last == nullptr || viewport == nullptr) return false;
    const Vector2 firstAt = first->AnchoredPosition();
    const float top = WorldFromTopLeft(*viewport, {}).y;
    const float firstBottom = WorldFromTopLeft(content, {firstAt.x, firstAt.y - cell.y}).y;
    // The first row stays as long as its bottom edge is below the top of the viewport.
    if (firstBottom < top) return done();
    // Read once, so that the whole moved row gets the same y: with cell 100, spacing 10 and the
    // last row at -440, it lands at -550.
    const float lastY = last->AnchoredPosition().y;
    for (int k = 0; k < cc && static_cast<std::size_t>(k) < count; ++k) {
      UI::RectTransform* item = m_children[static_cast<std::size_t>(k)].Get();
      if (item == nullptr) continue;
      item->GetNode().SetAsLastSibling();
      item->SetAnchoredPosition({item->AnchoredPosition().x, lastY - cell.y - spacing.y});
      ++m_realIndex;
      // The index runs on past the data, so that the window keeps whole rows. With 15 entries, a
      // row for 14 and 15 binds the first item and hides the second, leaving m_realIndex at 15.
      if (m_realIndex > mItemCount - 1) {
        item->GetNode().SetActive(false);
      } else {
        Bind(m_realIndex, *item);
      }
    }
    m_contentSize.y += cell.y + spacing.y;
  } else {
    // The window already starts at index 0, so there is no earlier row to bring back.
    if (static_cast<int>(count) >= m_realIndex + 1) return done();
    if (first == nullptr || last == nullptr || viewport == nullptr) return false;
    const Vector2 lastAt = last->AnchoredPosition();
    // The last row must lie more than one spacing below the viewport before it is taken away.
    const float limit = WorldFromTopLeft(*viewport, {0.0f, -viewport->Height() - spacing.y}).y;
    const float lastTop = WorldFromTopLeft(content, lastAt).y;
    if (lastTop >= limit) return done();
    const float firstY = first->AnchoredPosition().y;
    const int total = static_cast<int>(count);
    for (int k = 0; k < cc && k < total; ++k) {
      // Taken from the back, each put in front of the one before. With 12 items and m_realIndex
      // 15, the last item gets index 3 and the one before it gets 2, which keeps siblings in index
      // order.
      UI::RectTransform* item = m_children[static_cast<std::size_t>(total - 1 - k)].Get();
      if (item == nullptr) continue;
      item->GetNode().SetAsFirstSibling();
      item->SetAnchoredPosition({item->AnchoredPosition().x, firstY + cell.y + spacing.y});
      // The item may have been hidden past the end of the data by a forward step.
      item->GetNode().SetActive(true);
      Bind(m_realIndex - total - k, *item);
    }
    // Lowered only after the loop, because the indices bound there are counted from the old value.
    m_realIndex -= cc;
    m_contentSize.y -= cell.y + spacing.y;
  }
  ApplyContentSize();
  RebuildChildren();
  return movedRow();
}

// The sideways counterpart of RecycleVertical: forward scrolling makes the content's x smaller,
// and new columns are placed at a larger x. With cell 100, spacing 10 and the last column at 440,
// the next one goes to 550.
bool ScrollList::RecycleHorizontal(UI::RectTransform& content) {
  const Vector2 p = content.AnchoredPosition();
  const UI::GridLayout& grid = *m_gridLayoutGroup.Get();
  const UI::ScrollRect* scroll = m_scrollRect.Get();
  const UI::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
  const Vector2 cell = grid.CellSize();
  const Vector2 spacing = grid.Spacing();
  const int cc = ConstraintCount();
  const std::size_t count = m_children.size();
  UI::RectTransform* first = m_children.front().Get();
  UI::RectTransform* last = m_children.back().Get();
  const auto done = [&] {
    m_startPosition = p;
    return false;
  };

  if (p.x - m_startPosition.x < 0.0f) {
    if (m_realIndex >= mItemCount - 1) return done();
    if (first == nullptr || last == nullptr || viewport == nullptr) return false;
    const Vector2 firstAt = first->AnchoredPosition();
    const float left = WorldFromTopLeft(*viewport, {}).x;
    const float firstRight = WorldFromTopLeft(content, {firstAt.x + cell.x, firstAt.y}).x;
    if (firstRight > left) return done();
    const float lastX = last->AnchoredPosition().x;
    for (int k = 0; k < cc && static_cast<std::size_t>(k) < count; ++k) {
      UI::RectTransform* item = m_children[static_cast<std::size_t>(k)].Get();
      if (item == nullptr) continue;
      item->GetNode().SetAsLastSibling();
      item->SetAnchoredPosition({lastX + cell.x + spacing.x, item->AnchoredPosition().y});
      ++m_realIndex;
      if (m_realIndex > mItemCount - 1) {
        item->GetNode().SetActive(false);
      } else {
        Bind(m_realIndex, *item);
      }
    }
    m_contentSize.x += cell.x + spacing.x;
    ApplyContentSize();
    RebuildChildren();
  } else {
    if (static_cast<int>(count) >= m_realIndex + 1) return done();
    if (first == nullptr || last == nullptr || viewport == nullptr) return false;
    const Vector2 lastAt = last->AnchoredPosition();
    const float limit = WorldFromTopLeft(*viewport, {viewport->Width() + spacing.x, 0.0f}).x;
    const float lastLeft = WorldFromTopLeft(content, lastAt).x;
    // A column whose left edge lies exactly on the limit is moved.
    if (lastLeft < limit) return done();
    const float firstX = first->AnchoredPosition().x;
    const int total = static_cast<int>(count);
    for (int k = 0; k < cc && k < total; ++k) {
      UI::RectTransform* item = m_children[static_cast<std::size_t>(total - 1 - k)].Get();
      if (item == nullptr) continue;
      item->GetNode().SetAsFirstSibling();
      item->SetAnchoredPosition({firstX - cell.x - spacing.x, item->AnchoredPosition().y});
      item->GetNode().SetActive(true);
      Bind(m_realIndex - total - k, *item);
    }
    m_contentSize.x -= cell.x + spacing.x;
    ApplyContentSize();
    RebuildChildren();
    m_realIndex -= cc;
  }
  m_startPosition = p;
  return true;
}

}  // namespace coil::Components
