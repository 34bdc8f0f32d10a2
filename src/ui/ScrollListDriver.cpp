/*
 * Fits a list's content rectangle to the size the list reports. Anchors and scale are set even
 * without a list; pivot and size follow only once the list has a content size.
 */
#include "ui/ScrollListDriver.h"

#include "engine/Node.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "ui/ScrollList.h"

namespace coil::Components::Driver {

ScrollList* ScrollListDriver::scrollList() const { return m_scrollList.Get(); }

void ScrollListDriver::OnChange() {
  if (!m_scrollList.IsAlive()) m_scrollList = GetComponent<ScrollList>();
  UI::RectTransform* rect = rectTransform();
  if (rect == nullptr) return;
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  GetNode().SetLocalScale(Vector3::One());

  const ScrollList* list = m_scrollList.Get();
  if (list == nullptr) return;
  const Vector2 size = list->ContentSize();
  // A zero on either axis leaves the previous pivot and size in place.
  if (size.x == 0.0f || size.y == 0.0f) return;
  const auto* grid = GetComponent<UI::GridLayout>();
  // A grid that fills columns first grows sideways; without a grid the list counts as vertical.
  const bool horizontalList = grid != nullptr && grid->StartAxis() == UI::GridLayout::Axis::Vertical;
  rect->SetPivot(horizontalList ? Vector2{0.0f, 0.0f} : Vector2{0.0f, 1.0f});
  rect->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Vertical, size.y);
  rect->SetSizeWithCurrentAnchors(UI::RectTransform::Axis::Horizontal, size.x);
}

}  // namespace coil::Components::Driver
