/*
 * Wraps a scroll view's normalized position in a getter and a setter and hands both to the
 * engine's TweenManager. The two single-axis functions share AxisTo, while NormalizedPositionTo
 * drives both axes with one tween. Without a manager, the result is an empty tween.
 */
#include "engine/ui/ScrollTweens.h"

#include "engine/Handle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/ScrollRect.h"

namespace coil::UI::ScrollTweens {
namespace {

TweenManager* ManagerOf(const ScrollRect& scroll) { return TweenManager::Of(scroll.GetEngine()); }

// One axis of the normalized position (0: horizontal, 1: vertical).
Tween AxisTo(ScrollRect& scroll, int axis, float to, float duration) {
  TweenManager* manager = ManagerOf(scroll);
  if (manager == nullptr) return {};
  // The callbacks hold a handle, not the reference, as they can run after this call returns. Once
  // it yields null, the getter answers 0 and the setter does nothing.
  const Handle<ScrollRect> handle(&scroll);
  return manager->FloatTo(
      [handle, axis] {
        const ScrollRect* live = handle.Get();
        if (live == nullptr) return 0.0f;
        return axis == 0 ? live->HorizontalNormalizedPosition() : live->VerticalNormalizedPosition();
      },
      [handle, axis](float value) {
        ScrollRect* live = handle.Get();
        if (live == nullptr) return;
        if (axis == 0) {
          live->SetHorizontalNormalizedPosition(value);
        } else {
          live->SetVerticalNormalizedPosition(value);
        }
      },
      to, duration, &scroll);
}

}  // namespace

Tween NormalizedPositionTo(ScrollRect& scroll, const Vector2& to, float duration) {
  TweenManager* manager = ManagerOf(scroll);
  if (manager == nullptr) return {};
  const Handle<ScrollRect> handle(&scroll);
  return manager->Vector2To(
      [handle] {
        const ScrollRect* live = handle.Get();
        return live != nullptr ? live->NormalizedPosition() : Vector2{};
      },
      [handle](const Vector2& position) {
        // Sets both axes, even one the scroll view has locked, since SetNormalizedPosition does
        // not look at the enabled flags.
        if (ScrollRect* live = handle.Get()) live->SetNormalizedPosition(position);
      },
      to, duration, &scroll);
}

Tween HorizontalNormalizedPositionTo(ScrollRect& scroll, float to, float duration) {
  return AxisTo(scroll, 0, to, duration);
}

Tween VerticalNormalizedPositionTo(ScrollRect& scroll, float to, float duration) {
  return AxisTo(scroll, 1, to, duration);
}

}  // namespace coil::UI::ScrollTweens
