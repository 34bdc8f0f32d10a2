/*
 * Moves a content rectangle under a viewport by drag, glide, spring or scroll bar. The drag
 * handlers place the content straight from the pointer; LateUpdate adds spring and glide when
 * nothing is dragged, samples the drag speed, and compares the frame with the last one to refresh
 * the bars and raise the change event. Bounds are measured in the viewport's local units, and
 * Offset, the distance back into bounds, steers drag, spring and clamp alike. Scroll bars feed
 * back through SetNormalizedAxis.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/Scrollbar.h"

namespace coil::UI {
namespace {

constexpr float kStopSpeed = 1.0f;
// Springing back closer than this to the bound ends there.
constexpr float kSettleDistance = 0.001f;
constexpr float kRubberStiffness = 0.55f;
// Per second: a 0.02 s frame moves the velocity 20% towards the drag speed, and a frame of 0.1 s
// or more takes that speed over entirely.
constexpr float kVelocityFollow = 10.0f;

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content dragged `overStretch` past its bounds shows: less and less
// the further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  if (!(viewSize > 0.0f)) return 0.0f;
  // In a view of 100, a stretch of 100 shows as (1 - 1 / 1.55) * 100, about 35.5.
  const float shown = (1.0f - 1.0f / (std::fabs(overStretch) * kRubberStiffness / viewSize + 1.0f)) * viewSize;
  return overStretch < 0.0f ? -shown : shown;
}

// A critically damped spring towards target, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // An elasticity of 0 is allowed, so the floor keeps the division below finite.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x); for x of 0 or more it stays between 0 and 1, so a long frame cannot make
  // the spring blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // No overshoot past the target.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = dt > 0.0f ? (result - target) / dt : 0.0f;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = m_viewport.Get()) return viewport;
  return RectTransform::Of(GetNode());
}

void ScrollRect::SetContent(RectTransform* content) {
  m_content = content;
  Remember();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_viewport = viewport;
  Remember();
}

// Sets the baseline LateUpdate compares with, so swapping the content or viewport does not itself
// count as a change or as drag speed.
void ScrollRect::Remember() {
  const RectTransform* content = m_content.Get();
  m_hasPrevious = content != nullptr;
  if (content == nullptr) return;
  m_previousPosition = content->AnchoredPosition();
  m_previousContent = ContentBounds();
  m_previousView = ViewBounds();
}

void ScrollRect::SetElasticity(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0.0f) m_elasticity = seconds;
}

void ScrollRect::SetDecelerationRate(float rate) {
  if (std::isfinite(rate)) m_decelerationRate = Math::Clamp01(rate);
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { LinkBar(m_horizontalBar, bar, m_horizontalListener, 0); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { LinkBar(m_verticalBar, bar, m_verticalListener, 1); }

void ScrollRect::LinkBar(Handle<Scrollbar>& slot, Scrollbar* bar, std::uint32_t& listener, int axis) {
  // The listener id belongs to the old bar, so it is removed there before the slot is overwritten.
  if (Scrollbar* old = slot.Get()) old->OnValueChanged().RemoveListener(listener);
  slot = bar;
  listener = 0;
  if (bar == nullptr) return;
  // The bar may outlive this component; with a handle the listener can find that out and do
  // nothing.
  const Handle<Component> self = GetHandle();
  listener = bar->OnValueChanged().AddListener([self, axis](float value) {
    if (auto* scroll = static_cast<ScrollRect*>(self.Get())) scroll->SetNormalizedAxis(axis, value);
  });
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const RectTransform* viewport = Viewport();
  if (viewport == nullptr) return {};
  const Rect r = viewport->GetRect();
  return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  const RectTransform* content = m_content.Get();
  const RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr) return {};
  Bounds b{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
  for (const Vector3& corner : content->WorldCorners()) {
    const Vector3 p = viewport->GetNode().InverseTransformPoint(corner);
    b.min = Vector2::Min(b.min, {p.x, p.y});
    b.max = Vector2::Max(b.max, {p.x, p.y});
  }
  const Bounds view = ViewBounds();
  const Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    // Content 60 high in a view of 100 with pivot 1 grows by 40 at the bottom only, so it rests at
    // the top edge. After this step the content is no smaller than the view, which Offset relies
    // on.
    const float excess = At(view.Size(), axis) - At(b.Size(), axis);
    if (excess > 0.0f) {
      At(b.min, axis) -= excess * At(pivot, axis);
      At(b.max, axis) += excess * (1.0f - At(pivot, axis));
    }
  }
  return b;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
  Vector2 offset;
  if (m_movementType == MovementType::Unrestricted) return offset;
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? m_horizontal : m_vertical)) continue;
    const float min = At(content.min, axis) + At(delta, axis);
    const float max = At(content.max, axis) + At(delta, axis);
    // Grown content cannot fall short at both edges, so one correction is enough. A view of 0 to
    // 100 with content at -150 to 50 gives +50.
    if (min > At(view.min, axis)) {
      At(offset, axis) = At(view.min, axis) - min;
    } else if (max < At(view.max, axis)) {
      At(offset, axis) = At(view.max, axis) - max;
    }
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* content = m_content.Get();
  if (content == nullptr) return;
  Vector2 current = content->AnchoredPosition();
  if (m_horizontal) current.x = position.x;
  if (m_vertical) current.y = position.y;
  if (!(current == content->AnchoredPosition())) content->SetAnchoredPosition(current);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    // Content from -50 to 150 over a view of 0 to 100 hides 100, with 50 of it before the view:
    // 0.5. The result is not clamped, so stretched content can read below 0 or above 1.
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    const float fromMin = At(view.min, axis) - At(content.min, axis);
    At(result, axis) = hidden > 0.0f ? fromMin / hidden : (fromMin > 0.0f ? 1.0f : 0.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedAxis(0, position.x);
  SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* content = m_content.Get();
  if (content == nullptr || !std::isfinite(value)) return;
  const Bounds bounds = ContentBounds();
  const Bounds view = ViewBounds();
  const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
  // Inverse of NormalizedPosition: in the same case, 1 wants the content to begin at -100, a move
  // of -50. This works on locked axes too, as it bypasses SetContentPosition, and it leaves the
  // velocity alone.
  const float wantedMin = At(view.min, axis) - value * hidden;
  const float move = wantedMin - At(bounds.min, axis);
  if (!(std::fabs(move) > 0.001f)) return;
  Vector2 position = content->AnchoredPosition();
  At(position, axis) += move;
  content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  const RectTransform* viewport = Viewport();
  RectTransform* content = m_content.Get();
  if (!IsActiveAndEnabled() || viewport == nullptr || content == nullptr) return;
  Vector2 local;
  if (!CanvasSpace::ScreenToLocal(*viewport, event.position, local)) return;
  m_dragging = true;
  m_dragPointer = event.pointerId;
  // Drags are measured from this starting pair, not step by step, so the rubber-band shortening
  // does not add up.
  m_pointerStart = local;
  m_contentStart = content->AnchoredPosition();
  m_velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const RectTransform* viewport = Viewport();
  RectTransform* content = m_content.Get();
  if (!m_dragging || event.pointerId != m_dragPointer || viewport == nullptr || content == nullptr) return;
  Vector2 local;
  if (!CanvasSpace::ScreenToLocal(*viewport, event.position, local)) return;
  Vector2 position = m_contentStart + (local - m_pointerStart);
  // The bounds reflect where the content is now, so the wanted position is passed as a difference
  // from it.
  const Vector2 offset = Offset(position - content->AnchoredPosition());
  position += offset;
  if (m_movementType == MovementType::Elastic) {
    const Bounds view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      // Position now sits on the bound and the offset points back inside, so subtracting goes out
      // again by the damped part. Dragged 100 past the bound in a view of 100, the content shows
      // 35.5 past it.
      if (At(offset, axis) != 0.0f) At(position, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& event) {
  if (event.pointerId == m_dragPointer) m_dragging = false;
}

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.Get();
  if (content == nullptr) return;
  const float dt = GetEngine().UnscaledDeltaTime();
  const Vector2 offset = Offset({});
  if (!m_dragging && dt > 0.0f && (!(offset == Vector2{}) || !(m_velocity == Vector2{}))) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(m_velocity, axis);
      if (m_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
        const float target = At(position, axis) + At(offset, axis);
        At(position, axis) = SmoothDamp(At(position, axis), target, speed, m_elasticity, dt);
        if (std::fabs(At(position, axis) - target) < kSettleDistance) {
          At(position, axis) = target;
          speed = 0.0f;
        }
      } else if (m_inertia) {
        // Raising the rate to the power dt makes the slowdown independent of frame rate: at 0.135,
        // one second keeps 13.5% of the speed however it is split into frames.
        speed *= std::pow(m_decelerationRate, dt);
        if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
        At(position, axis) += speed * dt;
      } else {
        speed = 0.0f;
      }
    }
    if (m_movementType == MovementType::Clamped) {
      const Vector2 back = Offset(position - content->AnchoredPosition());
      position += back;
      if (back.x != 0.0f) m_velocity.x = 0.0f;
      if (back.y != 0.0f) m_velocity.y = 0.0f;
    }
    SetContentPosition(position);
  }
  const Vector2 now = content->AnchoredPosition();
  // Must run before m_previousPosition is overwritten below. The running blend evens out jerky
  // drags and is the speed the glide starts with on release.
  if (m_dragging && m_inertia && dt > 0.0f && m_hasPrevious) {
    const Vector2 speed = (now - m_previousPosition) / dt;
    m_velocity = Vector2::Lerp(m_velocity, speed, std::min(1.0f, dt * kVelocityFollow));
  }
  const Bounds contentBounds = ContentBounds();
  const Bounds view = ViewBounds();
  const bool changed = !m_hasPrevious || !(now == m_previousPosition) || !(contentBounds.Size() == m_previousContent.Size()) ||
                       !(view.Size() == m_previousView.Size()) || !(view.min == m_previousView.min);
  m_previousPosition = now;
  m_previousContent = contentBounds;
  m_previousView = view;
  if (!changed) return;
  // Without a baseline there is nothing to report as changed: the bars are set, but no event is
  // raised.
  const bool first = !m_hasPrevious;
  m_hasPrevious = true;
  UpdateScrollbars(Offset({}));
  if (!first) m_onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  const Bounds content = ContentBounds();
  const Bounds view = ViewBounds();
  const Vector2 normalized = NormalizedPosition();
  Scrollbar* bars[2] = {m_horizontalBar.Get(), m_verticalBar.Get()};
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = bars[axis];
    if (bar == nullptr) continue;
    const float size = At(content.Size(), axis);
    // The handle shrinks while the content is stretched: view 100, content 200 and offset 20 give
    // 80 / 200 = 0.4.
    bar->SetSize(size > 0.0f ? (At(view.Size(), axis) - std::fabs(At(offset, axis))) / size : 1.0f);
    // Notifying here would run LinkBar's listener, whose SetNormalizedAxis would pull stretched
    // content back to the bar's clamped value.
    bar->SetValueWithoutNotify(At(normalized, axis));
  }
}

}  // namespace coil::UI
