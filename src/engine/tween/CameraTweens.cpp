/*
 * Makes camera tweens by giving the manager of the camera's engine a way to read and write the
 * value, a target and a duration. Size and colour go through lambdas that look the camera up by
 * handle at each call, while the shakes hand the camera's node to the manager's own shake
 * functions.
 */
#include "engine/tween/CameraTweens.h"

#include "engine/Camera.h"
#include "engine/Handle.h"
#include "engine/Node.h"

namespace coil::CameraTweens {
namespace {

// Asks the camera's own engine, not whichever is current, so the tween runs where the camera
// lives.
TweenManager* ManagerOf(Camera& camera) { return TweenManager::Of(camera.GetEngine()); }

}  // namespace

Tween OrthoSizeTo(Camera& camera, float size, float duration) {
  TweenManager* manager = ManagerOf(camera);
  if (manager == nullptr) return {};
  // The tween dies with the camera; the handles keep the getter and setter safe regardless.
  const Handle<Camera> handle(&camera);
  // The lambdas copy the handle; capturing the camera by reference would leave them dangling once
  // it is destroyed.
  return manager->FloatTo(
      [handle] {
        const Camera* live = handle.Get();
        return live != nullptr ? live->OrthographicSize() : 0.0f;
      },
      [handle](float value) {
        if (Camera* live = handle.Get()) live->SetOrthographicSize(value);
      },
      size, duration, &camera);
}

Tween BackgroundColorTo(Camera& camera, const Color& color, float duration) {
  TweenManager* manager = ManagerOf(camera);
  if (manager == nullptr) return {};
  const Handle<Camera> handle(&camera);
  // Clear is only the getter's answer for a camera that is gone; the setter then writes nothing.
  return manager->ColorTo(
      [handle] {
        const Camera* live = handle.Get();
        return live != nullptr ? live->BackgroundColor() : Color::Clear();
      },
      [handle](const Color& value) {
        if (Camera* live = handle.Get()) live->SetBackgroundColor(value);
      },
      color, duration, &camera);
}

Tween ShakePosition(Camera& camera, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(camera);
  return manager != nullptr
             ? manager->ShakePosition(camera.GetNode(), duration, strength, vibrato, randomness, fadeOut, mode, seed)
             : Tween{};
}

Tween ShakeRotation(Camera& camera, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(camera);
  return manager != nullptr
             ? manager->ShakeRotation(camera.GetNode(), duration, strength, vibrato, randomness, fadeOut, mode, seed)
             : Tween{};
}

}  // namespace coil::CameraTweens
