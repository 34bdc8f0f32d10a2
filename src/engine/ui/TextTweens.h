#pragma once

#include <string_view>

#include "engine/math/Color.h"
#include "engine/tween/Tween.h"

namespace coil::UI {
class Text;
}

// Shortcuts for user-interface text, made with the TweenManager of the
// text's engine (a null tween without one). The text is each tween's target:
// the tween dies with it and answers the controls by target.
namespace coil::UI::TextTweens {

// The text's colour (alpha included), or its alpha alone.
Tween ColorTo(Text& text, const Color& to, float duration);
Tween FadeTo(Text& text, float alpha, float duration);
// Counts from `from` to `to`, showing the number with `decimals` digits
// after the point (0 .. kMaxDecimals, rounded half away from zero) in place
// of every "{}" of format; a format without one shows the number alone.
inline constexpr int kMaxDecimals = 9;
Tween CountTo(Text& text, float from, float to, float duration, int decimals = 0, std::string_view format = "{}");
// Types content out from nothing, one character (UTF-8 sequence, a line
// break counting as one) at a time; on a RichText every tag its markup
// understands appears whole, with the character before it. Speed-based, the
// duration reads as characters per second.
Tween TypeText(Text& text, std::string_view content, float duration);

}  // namespace coil::UI::TextTweens
