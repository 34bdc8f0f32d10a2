#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace coil::UI {

// Told when the rectangle of its node changes size: a component on the node
// implementing it (a layout driver) gets the call after the node has been
// placed and before the children follow. It may change the rectangle again
// (guarding against its own re-entry).
class IRectDimensionsHandler {
public:
  virtual ~IRectDimensionsHandler() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

// The rectangle of a user-interface node (registered as "UI.RectTransform"),
// placed relative to the rectangle of its parent node:
//
//   anchors     two normalised points in the parent's rectangle (min, max);
//               apart on an axis they stretch the rectangle with the parent;
//   pivot       the normalised point of this rectangle that sits at the node's
//               origin (and that rotation and scale turn about);
//   anchored position  the pivot's offset from the anchor point, which is
//               the anchors' span interpolated at the pivot;
//   size delta  the size beyond the anchors' span.
//
// So on each axis: size = (anchorMax - anchorMin) * parentSize + sizeDelta,
// and the node's local position = parentMin + parentSize * (anchorMin +
// (anchorMax - anchorMin) * pivot) + anchoredPosition. A node whose parent
// has no rectangle takes a parent rectangle of zero size at the parent's
// origin, so there the anchored position is the local position and the size
// is the size delta.
//
// Setters apply at once: the node's local x and y follow (z is kept), and the
// rectangles of child nodes follow when this one's size or pivot changed.
// LayoutPass refreshes whole subtrees (after reparenting, a new screen size).
class RectTransform final : public Component {
public:
  enum class Axis { Horizontal, Vertical };

  Vector2 AnchorMin() const { return m_anchorMin; }
  Vector2 AnchorMax() const { return m_anchorMax; }
  Vector2 Pivot() const { return m_pivot; }
  Vector2 AnchoredPosition() const { return m_anchoredPosition; }
  Vector2 SizeDelta() const { return m_sizeDelta; }
  void SetAnchorMin(Vector2 anchor);
  void SetAnchorMax(Vector2 anchor);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 pivot);
  void SetAnchoredPosition(Vector2 position);
  void SetSizeDelta(Vector2 size);
  // Sets the size along one axis keeping the anchors: the size delta on that
  // axis becomes size minus the anchors' span of the parent.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // This rectangle in the node's local units, relative to the pivot.
  Rect GetRect() const { return {-m_pivot.x * m_size.x, -m_pivot.y * m_size.y, m_size.x, m_size.y}; }
  float Width() const { return m_size.x; }
  float Height() const { return m_size.y; }
  Vector2 Size() const { return m_size; }
  // Moves on with every change of GetRect() (its size or pivot).
  std::uint32_t Revision() const { return m_revision; }
  // The corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> WorldCorners() const;
  // Whether a world point (taken onto the node's plane) lies inside the rectangle.
  bool ContainsWorldPoint(const Vector3& world) const;

  // Recomputes the size from the parent's rectangle and places the node;
  // child rectangles follow when the size or pivot changed.
  void Refresh();
  // The node's rectangle, or null: GetComponent by exact type, which the
  // layout walks use on every node.
  static RectTransform* Of(const Node& node);
  // The rectangle of node's parent in the parent's local units: a zero
  // rectangle at its origin when the parent has none (or for a root).
  static Rect ParentRectOf(const Node& node);
  // Refresh against a given parent rectangle (a layout pass that has it at
  // hand); children follow only when refreshChildren is set.
  void RefreshWith(const Rect& parent, bool refreshChildren);

private:
  // Adopts the node's current place as the anchored position, so adding a
  // rectangle does not move the node.
  void Awake() override;
  void RefreshChildren();
  void NotifyDimensionsChanged();

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_pivot{0.5f, 0.5f};
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100.0f, 100.0f};
  Vector2 m_size{100.0f, 100.0f};
  Rect m_applied{-50.0f, -50.0f, 100.0f, 100.0f};
  std::uint32_t m_revision = 0;
};

}  // namespace coil::UI
