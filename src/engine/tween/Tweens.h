#pragma once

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
// Kills every tween of target (a node or component); returns how many.
int KillAll(const Object& target, bool complete = false);
// Kills every tween of the current engine with that id; returns how many.
int KillById(std::string_view id, bool complete = false);

}  // namespace coil::Tweens
