/*
 * Looks up a TweenManager and hands each call on to it with its arguments as given. Calls that
 * take a target go through ManagerOf, which has EngineOf find the engine of a node or component;
 * calls by id, and the KillAll without a target, ask TweenManager::Current instead. When the
 * lookup gives null, the answer is a default Tween, 0 or false. No state is kept and no ranges are
 * checked here: durations, vibrato and ids reach the manager unchanged.
 */
#include "engine/tween/Tweens.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"

namespace coil::Tweens {

namespace {

// Tests the runtime type with dynamic_cast, first as a node, then as a component. A dynamic_cast
// of null gives null, so a null target fails both and falls back to the current engine, as does an
// object that is neither.
Engine* EngineOf(const Object* target) {
  if (const auto* node = dynamic_cast<const Node*>(target)) return &node->GetEngine();
  if (const auto* component = dynamic_cast<const Component*>(target)) return &component->GetEngine();
  return Engine::Current();
}

// Null stands for either no engine or no manager from it; callers test only the one pointer and
// treat both cases alike.
TweenManager* ManagerOf(const Object* target) {
  Engine* engine = EngineOf(target);
  return engine != nullptr ? TweenManager::Of(*engine) : nullptr;
}

}  // namespace

// A node passes EngineOf's first cast, so the tween goes to the manager of the node's own engine
// even while a different engine is current.
Tween MoveTo(Node& node, const Vector3& to, float duration, TweenSpace space) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->MoveTo(node, to, duration, space) : Tween{};
}

// The span only views the caller's points, so they must stay alive at least until this call
// returns.
Tween PathTo(Node& node, std::span<const Vector3> points, float duration, TweenSpace space, PathType type,
             bool closed) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->PathTo(node, points, duration, space, type, closed) : Tween{};
}

Tween RotateTo(Node& node, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->RotateTo(node, eulerDegrees, duration, mode) : Tween{};
}

Tween PunchPosition(Node& node, const Vector3& punch, float duration, int vibrato) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->PunchPosition(node, punch, duration, vibrato) : Tween{};
}

Tween PunchScale(Node& node, const Vector3& punch, float duration, int vibrato) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->PunchScale(node, punch, duration, vibrato) : Tween{};
}

Tween LookAt(Node& node, const Vector3& worldPoint, float duration, const Vector3& up) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->LookAt(node, worldPoint, duration, up) : Tween{};
}

Tween ScaleTo(Node& node, const Vector3& to, float duration) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->ScaleTo(node, to, duration) : Tween{};
}

// Passing the renderer on as a const Object* needs the complete SpriteRenderer type, so its header
// must stay included above.
Tween ColorTo(SpriteRenderer& renderer, const Color& to, float duration) {
  TweenManager* manager = ManagerOf(&renderer);
  return manager != nullptr ? manager->ColorTo(renderer, to, duration) : Tween{};
}

Tween FadeTo(SpriteRenderer& renderer, float alpha, float duration) {
  TweenManager* manager = ManagerOf(&renderer);
  return manager != nullptr ? manager->FadeTo(renderer, alpha, duration) : Tween{};
}

// The target does two jobs: it selects the engine and is itself handed to the manager. The getter
// and setter arrive by value and are moved on, which saves a second copy of each std::function;
// without a manager they are destroyed uncalled.
Tween FloatTo(FloatGetter getter, FloatSetter setter, float to, float duration, const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager != nullptr ? manager->FloatTo(std::move(getter), std::move(setter), to, duration, target) : Tween{};
}

Tween ColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration, const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager != nullptr ? manager->ColorTo(std::move(getter), std::move(setter), to, duration, target) : Tween{};
}

Tween BlendableColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                       const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager != nullptr
             ? manager->BlendableColorTo(std::move(getter), std::move(setter), to, duration, target)
             : Tween{};
}

int KillAll(const Object& target, bool complete) {
  TweenManager* manager = ManagerOf(&target);
  return manager != nullptr ? manager->KillAll(target, complete) : 0;
}

Tween Vector2To(Vector2Getter getter, Vector2Setter setter, const Vector2& to, float duration, const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager != nullptr ? manager->Vector2To(std::move(getter), std::move(setter), to, duration, target) : Tween{};
}

Tween Vector3To(Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration, const Object* target) {
  TweenManager* manager = ManagerOf(target);
  return manager != nullptr ? manager->Vector3To(std::move(getter), std::move(setter), to, duration, target) : Tween{};
}

// Duration comes before strength here, whereas the punch functions take their vector first.
Tween ShakePosition(Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->ShakePosition(node, duration, strength, vibrato, randomness, fadeOut, mode, seed)
                            : Tween{};
}

Tween ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->ShakeRotation(node, duration, strength, vibrato, randomness, fadeOut, mode, seed)
                            : Tween{};
}

Tween ShakeScale(Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
                 ShakeRandomness mode, std::uint32_t seed) {
  TweenManager* manager = ManagerOf(&node);
  return manager != nullptr ? manager->ShakeScale(node, duration, strength, vibrato, randomness, fadeOut, mode, seed)
                            : Tween{};
}

// Targets for the other overload must be passed by reference: a pointer converts to bool and would
// select this one, with complete true for any non-null pointer.
int KillAll(bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->KillAll(complete) : 0;
}

int Control(TweenControl control, const Object& target, float seconds) {
  TweenManager* manager = ManagerOf(&target);
  return manager != nullptr ? manager->Control(control, target, seconds) : 0;
}

// An id does not lead to an engine, so only the current manager is asked; a tween with the same id
// under another manager is not reached.
int Control(TweenControl control, std::string_view id, float seconds) {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->Control(control, id, seconds) : 0;
}

bool IsTweening(const Object& target, bool playing) {
  TweenManager* manager = ManagerOf(&target);
  return manager != nullptr && manager->IsTweening(target, playing);
}

bool IsTweening(std::string_view id, bool playing) {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr && manager->IsTweening(id, playing);
}

int KillById(std::string_view id, bool complete) {
  TweenManager* manager = TweenManager::Current();
  return manager != nullptr ? manager->KillById(id, complete) : 0;
}

}  // namespace coil::Tweens
