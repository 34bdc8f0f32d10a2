#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTypes.h"

namespace coil {
class Node;
class Object;
class SpriteRenderer;
}  // namespace coil

// Shorthands that make a tween with the TweenManager of the target's engine
// (value tweens without a target: of the current engine). Each answers a
// null tween when no manager can be had. See TweenManager for the behaviour.
namespace coil::Tweens {

Tween MoveTo(Node& node, const Vector3& to, float duration, TweenSpace space = TweenSpace::World);
Tween PathTo(Node& node, std::span<const Vector3> points, float duration, TweenSpace space = TweenSpace::World,
             PathType type = PathType::CatmullRom, bool closed = false);
Tween LookAt(Node& node, const Vector3& worldPoint, float duration, const Vector3& up = Vector3::Up());
Tween ScaleTo(Node& node, const Vector3& to, float duration);
Tween RotateTo(Node& node, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween PunchPosition(Node& node, const Vector3& punch, float duration, int vibrato = TweenManager::kDefaultVibrato);
Tween PunchScale(Node& node, const Vector3& punch, float duration, int vibrato = TweenManager::kDefaultVibrato);
Tween ColorTo(SpriteRenderer& renderer, const Color& to, float duration);
Tween FadeTo(SpriteRenderer& renderer, float alpha, float duration);
Tween FloatTo(FloatGetter getter, FloatSetter setter, float to, float duration, const Object* target = nullptr);
Tween ColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration, const Object* target = nullptr);
Tween BlendableColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                       const Object* target = nullptr);
Tween Vector2To(Vector2Getter getter, Vector2Setter setter, const Vector2& to, float duration,
                const Object* target = nullptr);
Tween Vector3To(Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration,
                const Object* target = nullptr);
Tween ShakePosition(Node& node, float duration, const Vector3& strength, int vibrato = TweenManager::kDefaultVibrato,
                    float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
Tween ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato = TweenManager::kDefaultVibrato,
                    float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                    ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
Tween ShakeScale(Node& node, float duration, const Vector3& strength, int vibrato = TweenManager::kDefaultVibrato,
                 float randomness = TweenManager::kDefaultRandomness, bool fadeOut = true,
                 ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
// Kills every tween of target (a node or component); returns how many.
int KillAll(const Object& target, bool complete = false);
// Kills every tween of the current engine; returns how many.
int KillAll(bool complete = false);
// Kills every tween of the current engine with that id; returns how many.
int KillById(std::string_view id, bool complete = false);
// TweenManager::Control on the manager of target's engine (by id: of the
// current engine); how many tweens it reached.
int Control(TweenControl control, const Object& target, float seconds = 0.0f);
int Control(TweenControl control, std::string_view id, float seconds = 0.0f);
bool IsTweening(const Object& target, bool playing = false);
bool IsTweening(std::string_view id, bool playing = false);

}  // namespace coil::Tweens
