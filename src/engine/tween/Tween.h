#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

class TweenDriver;
class TweenManager;
class TweenParams;
class TweenSequence;

namespace detail {
struct TweenRecord;
}

// A handle to a running tween (see TweenManager). It cannot dangle: once the
// tween completes, is killed, or its target is destroyed, the handle answers
// dead and every call on it does nothing. Copies name the same tween; a
// default-constructed handle names none.
//
// The setters return the handle so they chain:
//
//   Tweens::MoveTo(node, target, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//
// Settings made before the tween's first frame apply from its start; later
// ones apply from the next frame. Main thread only.
class Tween {
public:
  Tween() = default;

  // Not completed, not killed, and its target (if any) not destroyed.
  bool IsAlive() const;
  explicit operator bool() const { return IsAlive(); }
  // Alive and not paused.
  bool IsPlaying() const;
  // Alive, and past its delay (its start values are taken).
  bool IsStarted() const;
  TweenState State() const;
  // Placed in a sequence, which plays it: its own controls (Kill, Pause,
  // Play, Goto, Rewind, Restart, Complete, SetLoops) are ignored with a warning.
  bool IsInSequence() const;
  bool IsSequence() const;

  // Stops the tween. With complete, it first jumps to its end (the final
  // value of its last loop; the end of one forward play for endless loops)
  // and calls its completion callback. A dead tween is left alone.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  // Jumps to so many seconds played (all loops together, the delay skipped)
  // and applies the value there; at or past the end it completes. A tween
  // not started yet reads its start value first. Paused or not stays so.
  void Goto(float seconds);
  // Back to its start value, paused; Play runs it again from there.
  void Rewind();
  // Back to its start value and playing (its delay is not waited again).
  void Restart();

  Tween& SetEase(Ease ease);
  // Seconds before the tween starts; negative counts as none. Ignored once
  // the tween has started.
  Tween& SetDelay(float seconds);
  // Number of plays: 1 (and 0) play once, negative plays endlessly; ignored
  // (with a warning) once the tween is placed in a sequence.
  // Incremental loops add the change again each loop for moves, scales,
  // colours, alphas and numbers; paths, look-ats and blendable colours
  // restart instead.
  Tween& SetLoops(int loops, LoopType type);
  // With the loop type of the manager's settings.
  Tween& SetLoops(int loops);
  // Advance with real time instead of scaled game time.
  Tween& SetIgnoreTimeScale(bool ignore);
  // Which pass of the frame advances it; Fixed steps by the fixed delta.
  Tween& SetUpdate(UpdateType type);
  Tween& SetUpdate(UpdateType type, bool ignoreTimeScale);
  // Look-at tweens: the axis they may turn about; ignored once started.
  Tween& SetAxisConstraint(AxisConstraint axis);
  // Path tweens with look-ahead: how the node is turned.
  Tween& SetPathMode(PathMode mode);
  // Everything params holds, set on this tween.
  Tween& SetAs(const TweenParams& params);
  // Multiplies the time the tween advances by (delay included); negative or
  // not finite counts as 0.
  Tween& SetTimeScale(float scale);
  // The end value counts from the start value: MoveTo(node, {1, 0, 0}) moves
  // one unit right of wherever the node is when the tween starts. Moves,
  // scales, colours, alphas and numbers only; ignored once started.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the value the target has at the start
  // (the same kinds as SetRelative); ignored once started.
  Tween& From();
  // Path tweens: turns the node's forward (+z) towards the point the given
  // fraction of the path's length ahead, its up towards up (0 or less: the
  // rotation is left alone; more than 1 counts as 1). Where nothing lies
  // ahead (at the end) the rotation is kept.
  Tween& SetLookAhead(float fraction, const Vector3& up = Vector3::Up());
  // The duration given is a speed, in units per second along the distance
  // the tween travels (moves, paths, scales and numbers); the duration in
  // seconds is fixed when it starts (and reads as the speed until then).
  // Ignored once started.
  Tween& SetSpeedBased(bool speedBased = true);
  // A name that TweenManager::KillById finds the tween by.
  Tween& SetId(std::string_view id);
  // Called once when the tween completes (not when it is killed without
  // completing). The tween is already dead when it runs.
  Tween& OnComplete(TweenCallback callback);
  // Called after every frame's new value is applied.
  Tween& OnUpdate(TweenCallback callback);

  float Duration() const;
  // Seconds of delay left before it starts.
  float Delay() const;
  // Seconds played since the delay ended, all loops together.
  float Elapsed() const;
  int CompletedLoops() const;
  int Loops() const;
  float TimeScale() const;
  // Empty for a dead tween or one without an id.
  std::string Id() const;

  bool operator==(const Tween& other) const = default;

private:
  friend class TweenManager;
  friend class TweenSequence;
  Tween(Handle<TweenDriver> driver, std::uint32_t index, std::uint32_t generation)
      : m_driver(driver), m_index(index), m_generation(generation) {}

  // The record of this tween while it is alive, else null.
  detail::TweenRecord* Record() const;
  TweenManager* Manager() const;
  // The record, unless the tween is in a sequence (then warned about: what
  // names the control refused).
  detail::TweenRecord* Controllable(const char* what) const;

  Handle<TweenDriver> m_driver;
  std::uint32_t m_index = 0;
  std::uint32_t m_generation = 0;
};

}  // namespace coil
