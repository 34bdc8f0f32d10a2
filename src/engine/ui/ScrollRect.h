#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/math/Rect.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace coil::UI {

// A scroll view (registered as "UI.ScrollRect"): a content rectangle moved
// inside a viewport rectangle (its own node's when none is set) by dragging,
// along the enabled axes. Positions are the content's anchored position.
//
// Bounds: on each axis the content should cover the viewport; content
// smaller than the viewport should sit inside it, placed by its pivot. How
// far it may leave that is the movement type:
//   Unrestricted  anywhere;
//   Elastic       dragged past the bounds it moves less the further it goes
//                 (rubber band), and springs back once released, taking
//                 about Elasticity seconds;
//   Clamped       never past the bounds.
// Released with a speed, it glides on (inertia) and slows by the
// deceleration rate per second (the share of speed kept after one second).
//
// The motion runs in LateUpdate on unscaled time. OnValueChanged is raised,
// with the normalised position, in the LateUpdate of every frame in which
// the content's position or size, or the viewport's size, changed (whoever
// changed them) since the last LateUpdate or since the content or viewport
// was set. Linked scroll bars show the normalised position and the
// visible share, and scroll the content when dragged.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  static constexpr float kDefaultElasticity = 0.1f;
  static constexpr float kDefaultDecelerationRate = 0.135f;

  RectTransform* Content() const { return m_content.Get(); }
  void SetContent(RectTransform* content);
  // The viewport; the node's own rectangle when none is set.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);
  bool Horizontal() const { return m_horizontal; }
  void SetHorizontal(bool on) { m_horizontal = on; }
  bool Vertical() const { return m_vertical; }
  void SetVertical(bool on) { m_vertical = on; }
  MovementType GetMovementType() const { return m_movementType; }
  void SetMovementType(MovementType type) { m_movementType = type; }
  float Elasticity() const { return m_elasticity; }
  void SetElasticity(float seconds);
  bool Inertia() const { return m_inertia; }
  void SetInertia(bool on) { m_inertia = on; }
  float DecelerationRate() const { return m_decelerationRate; }
  void SetDecelerationRate(float rate);
  Scrollbar* HorizontalScrollbar() const { return m_horizontalBar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  Scrollbar* VerticalScrollbar() const { return m_verticalBar.Get(); }
  void SetVerticalScrollbar(Scrollbar* bar);

  // Content speed in the viewport's units per second.
  Vector2 Velocity() const { return m_velocity; }
  void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
  void StopMovement() { m_velocity = {}; }
  bool IsDragging() const { return m_dragging; }

  // 0 at the left / bottom end, 1 at the right / top end, per axis; for
  // content that fits the viewport, 0 or 1 by the side it overhangs.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

  Event<Vector2>& OnValueChanged() { return m_onValueChanged; }

  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

private:
  struct Bounds {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
  };

  void LateUpdate() override;
  void OnDisable() override;

  // The content's bounds in the viewport's local units, grown to the
  // viewport's size (about the content's pivot) where it is smaller.
  Bounds ContentBounds() const;
  Bounds ViewBounds() const;
  // How far the content must move, after moving by delta, to be back in bounds.
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 position);
  // Takes the current state as the one changes are measured from.
  void Remember();
  void SetNormalizedAxis(int axis, float value);
  void UpdateScrollbars(Vector2 offset);
  void LinkBar(Handle<Scrollbar>& slot, Scrollbar* bar, std::uint32_t& listener, int axis);

  Handle<RectTransform> m_content;
  Handle<RectTransform> m_viewport;
  Handle<Scrollbar> m_horizontalBar;
  Handle<Scrollbar> m_verticalBar;
  std::uint32_t m_horizontalListener = 0;
  std::uint32_t m_verticalListener = 0;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movementType = MovementType::Elastic;
  float m_elasticity = kDefaultElasticity;
  bool m_inertia = true;
  float m_decelerationRate = kDefaultDecelerationRate;

  bool m_dragging = false;
  int m_dragPointer = 0;
  Vector2 m_pointerStart;
  Vector2 m_contentStart;
  Vector2 m_velocity;
  Vector2 m_previousPosition;
  Bounds m_previousContent;
  Bounds m_previousView;
  bool m_hasPrevious = false;

  Event<Vector2> m_onValueChanged;
};

}  // namespace coil::UI
