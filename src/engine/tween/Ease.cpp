/*
 * Maps a tween's progress to the eased fraction of its change, and turns curves into names and
 * back. EaseValue settles progress at or beyond the ends itself, so Evaluate sees only values
 * strictly between 0 and 1 and its formulas need not be exact at the ends. The name table is
 * indexed by the enum's numeric value, which ties its order to the declaration in Ease.h.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace coil {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2.0f * Math::Pi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * Math::Pi / 4.5f;

// Four parabolic arcs that meet at height 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1,
// and the second, centred on 1.5/2.75, gives 0.25 + 0.75 = 1 at the same point. Changing n, d or
// one offset alone opens a jump at a seam.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * Math::Pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * Math::Pi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(Math::Pi * t));
    case Ease::InExpo:
      // Tends to 2^-10, about 0.001, as t nears 0, so the exact 0 at the start comes from
      // EaseValue.
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f) : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InBack:
      // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
    case Ease::InOutElastic: {
      const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s : 0.5f * std::exp2(10.0f - 20.0f * t) * s + 1.0f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

// Must keep the enum's order, since both lookups take a position here as the enum value.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InQuad",     "OutQuad",      "InOutQuad", "InCubic",   "OutCubic",    "InOutCubic", "InSine",
    "OutSine",   "InOutSine",  "InExpo",       "OutExpo",   "InOutExpo", "InBack",      "OutBack",    "InOutBack",
    "InElastic", "OutElastic", "InOutElastic", "InBounce",  "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t) {
  // The end points are pinned so that a finished tween lands exactly on its
  // end value whatever the curve's round-off; NaN progress counts as the start.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Evaluate(ease, t);
}

std::string_view EaseName(Ease ease) {
  const auto index = static_cast<std::size_t>(ease);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

bool EaseFromName(std::string_view name, Ease& ease) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The match is exact and case-sensitive.
    if (kNames[i] == name) {
      ease = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace coil
