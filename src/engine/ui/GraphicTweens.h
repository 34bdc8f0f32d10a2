#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace coil::UI {
class Graphic;
class Image;
class RectTransform;
}  // namespace coil::UI

// Shortcuts for user-interface graphics and rectangles, made with the
// TweenManager of the component's engine (a null tween without one). Each
// tween's target is the graphic or rectangle it drives: it dies with it and
// answers the controls by target.
namespace coil::UI::GraphicTweens {

// The graphic's colour (alpha included), or its alpha alone.
Tween ColorTo(Graphic& graphic, const Color& to, float duration);
Tween FadeTo(Graphic& graphic, float alpha, float duration);
// Adds its change to whatever the colour is each frame, so several such
// tweens on one graphic add up (see TweenManager::BlendableColorTo).
Tween BlendableColorTo(Graphic& graphic, const Color& to, float duration);
// A filled image's fill amount (see Image::SetFillAmount); throws
// std::invalid_argument for a NaN target.
Tween FillAmountTo(Image& image, float to, float duration);
// The rectangle's anchored position, or its size delta.
Tween AnchoredPositionTo(RectTransform& rect, const Vector2& to, float duration);
Tween SizeDeltaTo(RectTransform& rect, const Vector2& to, float duration);
// Knocks the anchored position by punch and swings back to it, or shakes it
// about where it is, ending exactly there (see TweenManager::PunchPosition
// and ShakePosition).
Tween PunchAnchoredPosition(RectTransform& rect, const Vector2& punch, float duration,
                            int vibrato = TweenManager::kDefaultVibrato);
Tween ShakeAnchoredPosition(RectTransform& rect, float duration, const Vector2& strength,
                            int vibrato = TweenManager::kDefaultVibrato,
                            float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                            ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);

}  // namespace coil::UI::GraphicTweens
