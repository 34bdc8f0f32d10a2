#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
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
enum class TweenKind : std::uint8_t;
}  // namespace detail

// What TweenManager::Control does to every tween it selects.
enum class TweenControl : std::uint8_t { Pause, Play, Restart, Rewind, Complete, Kill, Goto };

// The tweens of one engine. Each engine gets one manager on first use (see
// Of), kept by a TweenDriver component on a persistent root node named
// "TweenManager", which advances every tween by the frame's game time in the
// pass its UpdateType names (see TweenDriver; Manual: ManualUpdate only).
// Sequences (TweenSequence) play the tweens placed on them themselves.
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
  Tween Vector2To(Vector2Getter getter, Vector2Setter setter, const Vector2& to, float duration,
                  const Object* target = nullptr);
  Tween Vector3To(Vector3Getter getter, Vector3Setter setter, const Vector3& to, float duration,
                  const Object* target = nullptr);
  // Shakes the node's local position, rotation (strength in degrees) or
  // scale about where it is, ending exactly there: vibrato swings per second
  // (at least 2 in all), each turned from the one before by half a turn give
  // or take randomness degrees (see ShakeCurve). seed 0 takes the manager's
  // next seed, so a run of shakes is the same from one run to the next.
  Tween ShakePosition(Node& node, float duration, const Vector3& strength, int vibrato = kDefaultVibrato,
                      float randomness = kDefaultRandomness, bool fadeOut = true,
                      ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
  Tween ShakeRotation(Node& node, float duration, const Vector3& strength, int vibrato = kDefaultVibrato,
                      float randomness = kDefaultRandomness, bool fadeOut = true,
                      ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
  Tween ShakeScale(Node& node, float duration, const Vector3& strength, int vibrato = kDefaultVibrato,
                   float randomness = kDefaultRandomness, bool fadeOut = true,
                   ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0);
  static constexpr float kDefaultRandomness = 90.0f;
  // A punch or a shake of any 2-D vector (a rectangle's anchored position),
  // as PunchPosition and ShakePosition do to a node's: the start read
  // through getter when the delay is over, the value given to setter.
  Tween PunchVector2(Vector2Getter getter, Vector2Setter setter, const Vector2& punch, float duration,
                     int vibrato = kDefaultVibrato, const Object* target = nullptr);
  Tween ShakeVector2(Vector2Getter getter, Vector2Setter setter, float duration, const Vector2& strength,
                     int vibrato = kDefaultVibrato, float randomness = kDefaultRandomness, bool fadeOut = true,
                     ShakeRandomness mode = ShakeRandomness::Full, std::uint32_t seed = 0,
                     const Object* target = nullptr);
  // An action of the code that made the tween, called when it completes
  // (each time its sequence reaches its end), before and besides its
  // OnComplete callback, which a caller may replace.
  void SetEndAction(const Tween& tween, TweenCallback action);
  // An empty sequence (see TweenSequence); a null tween while the manager
  // cannot make tweens.
  Tween Sequence();

  // The defaults of tweens made from now on.
  TweenSettings& Settings() { return m_settings; }

  // Multiplies the time every tween of the manager advances by, on top of
  // each tween's own scale; negative or not finite counts as 0.
  float TimeScale() const { return m_timeScale; }
  void SetTimeScale(float scale) { m_timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

  // Kills every tween of target; returns how many.
  int KillAll(const Object& target, bool complete = false);
  int KillAll(bool complete = false);
  // Kills every tween whose id is id (an empty id names none); returns how many.
  int KillById(std::string_view id, bool complete = false);
  // Does to every tween of target (or with the id; an empty id names none)
  // what the Tween member of that name does (seconds: for Goto), tweens in a
  // sequence excepted (their sequence plays them); returns how many.
  int Control(TweenControl control, const Object& target, float seconds = 0.0f);
  int Control(TweenControl control, std::string_view id, float seconds = 0.0f);
  // Whether a tween of target (or with the id) is alive; with playing, alive
  // and not paused.
  bool IsTweening(const Object& target, bool playing = false) const;
  bool IsTweening(std::string_view id, bool playing = false) const;
  // Tweens alive and not in a sequence, playing (not paused) or paused.
  int PlayingCount() const;
  int PausedCount() const;
  // Advances the tweens of UpdateType::Manual, those made in this frame too.
  void ManualUpdate(float scaledDelta, float unscaledDelta);
  // Tweens alive (made and not yet dead).
  std::size_t AliveCount() const { return m_aliveCount; }
  // Records in the pool, alive or free.
  std::size_t PoolSize() const { return m_recordCount; }

  // One rendered frame: advances every tween made before frame by the
  // scaled (or, for tweens that ignore the time scale, the real) delta.
  void Advance(float scaledDelta, float unscaledDelta, std::uint64_t frame, UpdateType pass = UpdateType::Normal);

  // Logs as Settings().logBehaviour allows: notes only when verbose,
  // warnings unless errors only, errors always.
  void Note(std::string_view message) const;
  void Warn(std::string_view message) const;
  void Error(std::string_view message) const;

private:
  friend class Tween;
  friend class TweenDriver;
  friend class TweenSequence;

  // Counts calls into user code (callbacks, getters, setters) in progress,
  // so that callables are only destroyed when none of them can be running.
  class UserCall {
  public:
    explicit UserCall(TweenManager& manager) : m_manager(manager) { ++m_manager.m_callDepth; }
    ~UserCall() { --m_manager.m_callDepth; }
    UserCall(const UserCall&) = delete;
    UserCall& operator=(const UserCall&) = delete;

  private:
    TweenManager& m_manager;
  };

  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;

  Tween Punch(Node& node, const Vector3& punch, float duration, int vibrato, bool scale);
  Tween Shake(Node& node, float duration, const Vector3& strength, int vibrato, float randomness, bool fadeOut,
              ShakeRandomness mode, std::uint32_t seed, detail::TweenKind kind);
  void SetShake(detail::TweenRecord& record, detail::TweenKind kind, const Vector3& strength, int vibrato,
                float randomness, bool fadeOut, ShakeRandomness mode, std::uint32_t seed);
  // Every top-level tween that select accepts, passed to each (copied first:
  // callbacks may make tweens); how many.
  int ForEach(const std::function<bool(const detail::TweenRecord&)>& select,
              const std::function<void(Tween&)>& each);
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
  // passes: plays of the tween before this one whose change an incremental
  // sequence adds on.
  bool ApplyElapsed(std::uint32_t index, Object* target, double passes = 0.0);
  void Goto(std::uint32_t index, std::uint32_t generation, double seconds);
  // The final value of the record, applied.
  void ApplyFinal(std::uint32_t index, Object* target, double passes = 0.0);

  // Sequences (TweenTimeline.cpp). A tween placed on a time line.
  enum class Place : std::uint8_t { Append, Prepend, Join, Insert };
  // The live sequence record of handle that still takes new items, else null
  // (with a warning when it is alive but started or inside another sequence).
  detail::TweenRecord* OpenSequence(const Tween& sequence, std::string_view what);
  // Throws std::invalid_argument for a tween no time line can hold.
  void PlaceTween(const Tween& sequence, Place place, double at, const Tween& tween);
  void PlaceInterval(const Tween& sequence, bool prepend, double seconds);
  void PlaceCallback(const Tween& sequence, Place place, double at, TweenCallback callback);
  // Plays the sequence from where it was played to `to` (all loops together),
  // calling the callbacks passed going forward when fire; going back, it
  // replays silently from the start. Whether it is still alive.
  bool PlaySequence(std::uint32_t index, double to, bool fire, double passes);
  // One loop's stretch from local time a to b (b < a: backwards).
  bool PlaySpan(std::uint32_t index, double a, double b, bool fire, double passes);
  // A tween of a sequence shown at local time t.
  void PlayChild(std::uint32_t index, std::uint32_t generation, double t, bool fire, double passes);
  // Back to the start values of every tween of the sequence, silently.
  void ResetSequence(std::uint32_t index);
  // The record of a live tween that is not in a sequence; a tween in one is
  // refused, with a warning naming what.
  detail::TweenRecord* Controllable(std::uint32_t index, std::uint32_t generation, std::string_view what);
  // Marks it dead; with complete, calls its completion callback afterwards.
  void Finish(std::uint32_t index, bool complete);
  void Kill(std::uint32_t index, std::uint32_t generation, bool complete);
  void SetUpdateType(detail::TweenRecord& record, UpdateType type);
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
  std::uint32_t m_nextSeed = 1;
  // Live tweens of each UpdateType, so that a pass with none is skipped.
  std::array<std::uint32_t, 4> m_passCounts{};
};

}  // namespace coil
