#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace coil {
class Camera;
}

// Shortcuts for cameras, made with the TweenManager of the camera's engine;
// each tween dies with its camera. A null tween when no manager can be had.
namespace coil::CameraTweens {

// The orthographic half height (kept positive: the camera refuses others).
Tween OrthoSizeTo(Camera& camera, float size, float duration);
Tween BackgroundColorTo(Camera& camera, const Color& color, float duration);
// Shakes the camera's node: its local position, or its local rotation
// (strength in degrees). See TweenManager::ShakePosition.
Tween ShakePosition(Camera& camera, float duration, const Vector3& strength, int vibrato = TweenManager::kDefaultVibrato,
                    float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
Tween ShakeRotation(Camera& camera, float duration, const Vector3& strength, int vibrato = TweenManager::kDefaultVibrato,
                    float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);

}  // namespace coil::CameraTweens
