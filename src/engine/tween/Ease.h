#pragma once

#include <cstdint>
#include <string_view>

namespace coil {

// Easing curves: each maps the progress t in [0, 1] of a tween to the
// fraction of the change applied. Every curve gives exactly 0 at t <= 0 and
// exactly 1 at t >= 1; in between, Back and Elastic overshoot.
enum class Ease : std::uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float EaseValue(Ease ease, float t);

// The curve's name as written above ("OutQuad"), and back; unknown names
// answer false and leave ease unchanged.
std::string_view EaseName(Ease ease);
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace coil
