#pragma once

#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace coil::UI {
class ScrollRect;
}

// Shortcuts that scroll a scroll view, made with the TweenManager of its
// engine (a null tween without one): a list brought to an item, a page
// scrolled back to the top. The scroll view is each tween's target: the
// tween dies with it and answers the controls by target.
namespace coil::UI::ScrollTweens {

// The normalized position (0 .. 1 on each axis, 0 at the left and the
// bottom), or one axis of it.
Tween NormalizedPositionTo(ScrollRect& scroll, const Vector2& to, float duration);
Tween HorizontalNormalizedPositionTo(ScrollRect& scroll, float to, float duration);
Tween VerticalNormalizedPositionTo(ScrollRect& scroll, float to, float duration);

}  // namespace coil::UI::ScrollTweens
