/*
 * Places a node's rectangle from its parent's and carries changes down the tree. Setters ignore
 * non-finite values, store the others and end in RefreshWith, which computes size and position,
 * moves the node, tells its handlers of a new size and then refreshes the children. m_applied
 * holds the rectangle last passed on, so the walk stops where nothing changed for the children.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "engine/Node.h"

namespace coil::UI {
namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void RectTransform::SetAnchorMin(Vector2 anchor) { SetAnchors(anchor, m_anchorMax); }
void RectTransform::SetAnchorMax(Vector2 anchor) { SetAnchors(m_anchorMin, anchor); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (!Finite(min) || !Finite(max)) return;
  m_anchorMin = min;
  m_anchorMax = max;
  Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
  if (!Finite(pivot)) return;
  m_pivot = pivot;
  // RefreshWith counts only size changes, but GetRect() depends on the pivot too.
  ++m_revision;
  Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (!Finite(position)) return;
  m_anchoredPosition = position;
  Refresh();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  if (!Finite(size)) return;
  m_sizeDelta = size;
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  if (!std::isfinite(size)) return;
  const Rect parent = ParentRectOf(GetNode());
  if (axis == Axis::Horizontal) {
    // With anchors 0 and 1 in a parent 400 wide, a size of 300 stores a delta of -100.
    m_sizeDelta.x = size - (m_anchorMax.x - m_anchorMin.x) * parent.width;
  } else {
    m_sizeDelta.y = size - (m_anchorMax.y - m_anchorMin.y) * parent.height;
  }
  RefreshWith(parent, true);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  const Node& node = GetNode();
  return {node.TransformPoint({r.XMin(), r.YMin(), 0.0f}), node.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
          node.TransformPoint({r.XMax(), r.YMax(), 0.0f}), node.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

bool RectTransform::ContainsWorldPoint(const Vector3& world) const {
  const Vector3 local = GetNode().InverseTransformPoint(world);
  const Rect r = GetRect();
  // Left and bottom edges are inside, right and top ones outside, so a point on the border of two
  // abutting rectangles hits just one.
  return local.x >= r.XMin() && local.x < r.XMax() && local.y >= r.YMin() && local.y < r.YMax();
}

RectTransform* RectTransform::Of(const Node& node) {
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* component = node.ComponentAt(i);
    // The class is final, so comparing exact types misses no instance and makes the static_cast
    // valid.
    if (typeid(*component) == typeid(RectTransform)) return static_cast<RectTransform*>(component);
  }
  return nullptr;
}

Rect RectTransform::ParentRectOf(const Node& node) {
  const Node* parent = node.Parent();
  if (parent == nullptr) return {};
  const RectTransform* rect = Of(*parent);
  return rect != nullptr ? rect->GetRect() : Rect{};
}

void RectTransform::Awake() {
  const Rect parent = ParentRectOf(GetNode());
  const Vector2 span = m_anchorMax - m_anchorMin;
  const Vector3& local = GetNode().LocalPosition();
  // Solves RefreshWith's position formula for the offset. With the parent's x at -200, both
  // anchors at 0 and the node at 30, it stores 230, and the refresh below gives -200 + 230 = 30
  // again.
  m_anchoredPosition = {local.x - parent.x - parent.width * (m_anchorMin.x + span.x * m_pivot.x),
                        local.y - parent.y - parent.height * (m_anchorMin.y + span.y * m_pivot.y)};
  RefreshWith(parent, true);
}

void RectTransform::Refresh() { RefreshWith(ParentRectOf(GetNode()), true); }

void RectTransform::RefreshWith(const Rect& parent, bool refreshChildren) {
  const Vector2 span = m_anchorMax - m_anchorMin;
  // In a parent 400 wide, anchors 0 and 1 with a delta of -20 give a width of 380.
  const Vector2 size{span.x * parent.width + m_sizeDelta.x, span.y * parent.height + m_sizeDelta.y};
  const Vector2 anchor{m_anchorMin.x + span.x * m_pivot.x, m_anchorMin.y + span.y * m_pivot.y};
  const Vector2 position{parent.x + parent.width * anchor.x + m_anchoredPosition.x,
                         parent.y + parent.height * anchor.y + m_anchoredPosition.y};
  const bool resized = !(size == m_size);
  m_size = size;
  if (resized) ++m_revision;
  Node& node = GetNode();
  const Vector3& local = node.LocalPosition();
  if (local.x != position.x || local.y != position.y) node.SetLocalPosition({position.x, position.y, local.z});
  if (resized) {
    // Taken before the handlers run, because no member may be touched afterwards if this component
    // is gone.
    const Handle<Component> self = GetHandle();
    NotifyDimensionsChanged();
    // A handler may have destroyed the node, or applied this rectangle anew.
    if (self.Get() == nullptr) return;
  }
  // The children's frame is this rectangle: they follow when it changed
  // since it was last applied (a new pivot, a new size).
  const Rect applied = GetRect();
  // A mere move stops here, since the children's coordinates are relative to this node. So does an
  // outer call whose handler has already applied the same rectangle.
  if (applied == m_applied) return;
  m_applied = applied;
  // LayoutPass passes false because it visits the children itself.
  if (refreshChildren) RefreshChildren();
}

void RectTransform::NotifyDimensionsChanged() {
  const Node& node = GetNode();
  for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* component = node.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    // The interface is not derived from Component, so finding it takes a dynamic_cast across the
    // object.
    if (auto* handler = dynamic_cast<IRectDimensionsHandler*>(component)) handler->OnRectTransformDimensionsChange();
  }
}

void RectTransform::RefreshChildren() {
  const Node& node = GetNode();
  const Rect own = GetRect();
  for (std::size_t i = 0; i < node.ChildCount(); ++i) {
    // A child without a rectangle ends the walk: nodes directly beneath it take a zero parent
    // rectangle, whatever the size here.
    if (RectTransform* child = Of(*node.Child(i))) child->RefreshWith(own, true);
  }
}

}  // namespace coil::UI
