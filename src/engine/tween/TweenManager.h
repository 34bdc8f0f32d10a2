#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

class Engine;
class Node;
class Object;
class SpriteRenderer;
class TweenDriver;

namespace detail {
struct TweenRecord;
}

// The tweens of one engine. Each engine gets one manager on first use (see
// Of), kept by a TweenDriver component on a persistent root node named
// "TweenManager", whose Update advances every tween by the frame's game time.
//
// A tween starts on the rendered frame after the one it was made in: its
// delay counts from there, and its start value (position, colour, ...) is
// read when the delay is over. Each frame it applies
//   start + (end - start) x ease(progress of the current loop)
// and calls its update callback; after its last loop it lands exactly on its
// final value, dies and calls its completion callback. A tween dies without
// callbacks when its target node or component is destroyed.
//
// Path tweens follow the polyline of a Catmull-Rom curve through their points
// (10 samples per segment, see CatmullRomPath) at constant speed: the eased
// progress is the fraction of the polyline's length travelled. The node is
// put on the first point when the path starts.
//
// Tween records are pooled and reused, along with a path's sample storage;
// advancing allocates nothing, nor does making a tween once the pool has
// grown to the number of tweens alive at once (as long as the callbacks
// given fit the callable's small-object storage). Callbacks may make, kill
// and complete tweens, this one included. Main thread only.
class TweenManager {
public:
  TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;
  ~TweenManager();

  // The manager of engine, made (with its driver node) on first use. Null,
  // with a logged error, while the engine cannot create nodes.
  static TweenManager* Of(Engine& engine);
  // The manager of the current engine, or null without one.
  static TweenManager* Current();

  // Moves the node to a position over duration seconds.
  Tween MoveTo(Node& node, const Vector3& to, float duration, TweenSpace space = TweenSpace::World);
  // Moves the node along the curve (or the straight lines) through points,
  // in world or in its parent's space; a closed path ends back on the first
  // point. No points: a null tween, logged.
  Tween PathTo(Node& node, std::span<const Vector3> points, float duration, TweenSpace space = TweenSpace::World,
               PathType type = PathType::CatmullRom, bool closed = false);
  // Turns the node so that its forward axis (+z) points at a world point,
  // its up axis kept towards up; the end rotation is fixed when it starts.
  Tween LookAt(Node& node, const Vector3& worldPoint, float duration, const Vector3& up = Vector3::Up());
  Tween ScaleTo(Node& node, const Vector3& to, float duration);
  // Turns the node's world rotation to the Euler angles (degrees), as mode says.
  Tween RotateTo(Node& node, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  // Knocks the node's local position (or scale) by punch and lets it swing
  // back: start + punch x sin(vibrato x pi x p) x (1 - p) at eased progress
  // p, so it ends exactly where it began. vibrato: half swings, at least 1.
  Tween PunchPosition(Node& node, const Vector3& punch, float duration, int vibrato = kDefaultVibrato);
  Tween PunchScale(Node& node, const Vector3& punch, float duration, int vibrato = kDefaultVibrato);
  static constexpr int kDefaultVibrato = 10;
  // The renderer's colour (alpha included), or its alpha alone.
  Tween ColorTo(SpriteRenderer& renderer, const Color& to, float duration);
  Tween FadeTo(SpriteRenderer& renderer, float alpha, float duration);
  // A value reached through a getter and a setter, so any graphic can be
  // tweened. The tween dies with target when one is given.
  Tween FloatTo(FloatGetter getter, FloatSetter setter, float to, float duration, const Object* target = nullptr);
  Tween ColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                const Object* target = nullptr);
  // Adds (to - the colour now) x eased progress to whatever the colour is at
  // each frame instead of setting it, so several such tweens on one graphic
  // add up. The change is fixed when the tween is made.
  Tween BlendableColorTo(ColorGetter getter, ColorSetter setter, const Color& to, float duration,
                         const Object* target = nullptr);

  // Kills every tween of target; returns how many.
  // The defaults of tweens made from now on.
  TweenSettings& Settings() { return m_settings; }

  // Multiplies the time every tween of the manager advances by, on top of
  // each tween's own scale; negative or not finite counts as 0.
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

  int KillAll(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  // Kills every tween whose id is id (an empty id names none); returns how many.
  int KillById(std::string_view id, bool complete = false);
  // Tweens alive (made and not yet dead).
  std::size_t AliveCount() const { return m_aliveCount; }
  // Records in the pool, alive or free.
  std::size_t PoolSize() const { return m_recordCount; }

  // One rendered frame: advances every tween made before frame by the
  // scaled (or, for tweens that ignore the time scale, the real) delta.
  void Advance(float scaledDelta, float unscaledDelta, std::uint64_t frame);

private:
  friend class Tween;
  friend class TweenDriver;

  class UserCall;

  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

  Tween Punch(Node& node, const Vector3& punch, float duration, int vibrato, bool scale);
  detail::TweenRecord& RecordAt(std::uint32_t index) const;
  detail::TweenRecord* Find(std::uint32_t index, std::uint32_t generation) const;
  // A fresh live record for a tween of target; null when target is being destroyed.
  std::uint32_t Acquire(const Object* target, float duration);
  Tween MakeHandle(std::uint32_t index) const;
  // target: the record's target, resolved by the caller (null for none).
  void Start(detail::TweenRecord& record, Object* target);
  void Apply(detail::TweenRecord& record, float eased, Object* target);
  void Step(std::uint32_t index, double delta, Object* target);
  // The value at the record's elapsed time, applied; whether that is its end.
  bool ApplyElapsed(detail::TweenRecord& record, Object* target);
  void Goto(std::uint32_t index, std::uint32_t generation, double seconds);
  // The final value of the record, applied.
  void ApplyFinal(detail::TweenRecord& record, Object* target);
  // Marks it dead; with complete, calls its completion callback afterwards.
  void Finish(std::uint32_t index, bool complete);
  void Kill(std::uint32_t index, std::uint32_t generation, bool complete);
  // Drops dead records from the active list and frees them.
  void Compact();

  Handle<TweenDriver> m_driver;
  Engine* m_engine = nullptr;
  std::vector<std::unique_ptr<detail::TweenRecord[]>> m_chunks;
  std::uint32_t m_recordCount = 0;
  // Records of dead tweens that no pass refers to any more.
  std::vector<std::uint32_t> m_free;
  // Records of live tweens in the order made; dead ones stay until the next pass ends.
  std::vector<std::uint32_t> m_active;
  std::size_t m_aliveCount = 0;
  // Dead records still on the active list.
  std::size_t m_deadInActive = 0;
  bool m_advancing = false;
  // Calls into user code in progress (see UserCall).
  int m_callDepth = 0;
  bool m_closed = false;
  TweenSettings m_settings;
  float m_timeScale = 1.0f;
};

}  // namespace coil
