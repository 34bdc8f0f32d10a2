#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace coil::UI {
class Graphic;
}

namespace coil::Halden {

// Fades and colours UI graphics with tweens. Every tween applies the delay
// only when positive, always the easing, the loop count only when it is not
// 1, and calls onComplete (when given) as it completes. The All forms tween
// every active graphic on the target's node and its active descendants, in
// order, each with the same onComplete. Main thread only.
class GraphicExt {
public:
  struct Settings {
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1;
    TweenCallback onComplete;
  };

  static Tween PlayFade(UI::Graphic& target, float endValue, float duration, const Settings& settings);
  static Tween PlayColor(UI::Graphic& target, const Color& endColor, float duration, const Settings& settings);
  // Several blendable tweens on one graphic add up.
  static Tween PlayBlendableColor(UI::Graphic& target, const Color& endColor, float duration,
                                  const Settings& settings);
  static std::vector<Tween> PlayFadeAll(UI::Graphic& target, float endValue, float duration, const Settings& settings);
  static std::vector<Tween> PlayColorAll(UI::Graphic& target, const Color& endColor, float duration,
                                         const Settings& settings);
  static std::vector<Tween> PlayBlendableColorAll(UI::Graphic& target, const Color& endColor, float duration,
                                                  const Settings& settings);
  // With cantianChild, every graphic under the target's node (inactive ones
  // included) gets the colour; then the target does.
  static void SetColor(UI::Graphic& target, const Color& color, bool cantianChild);
};

}  // namespace coil::Halden
