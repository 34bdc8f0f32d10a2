#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace coil {

// How a tween with more than one loop plays the later loops: again from the
// start, alternately backwards and forwards, or each one carrying on from
// where the one before ended (the change added again).
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a path tween joins its points: straight lines, or a Catmull-Rom curve.
enum class PathType : std::uint8_t { Linear, CatmullRom };

// How a rotation tween turns: the shortest way to the end rotation, or
// through the Euler angles from the start's to the given ones, so 720 about
// y makes two full turns.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360 };

// Whether a node tween drives the world or the local value.
enum class TweenSpace : std::uint8_t { World, Local };

// Which pass of the engine's frame advances a tween: Update, LateUpdate, the
// fixed steps (by the fixed delta), or only TweenManager::ManualUpdate.
enum class UpdateType : std::uint8_t { Normal, Late, Fixed, Manual };

// What the tween library logs: warnings and errors, also the notes of
// verbose (a tween dropped because its target died), or errors only.
enum class LogBehaviour : std::uint8_t { Default, Verbose, ErrorsOnly };

// How a shake picks its directions: each one turned about half a turn from
// the one before give or take the randomness (Full), or with half that
// randomness, so it swings more evenly to both sides (Harmonic).
enum class ShakeRandomness : std::uint8_t { Full, Harmonic };

// The axis a look-at tween may turn about (None: any). X and Y keep the
// node's forward (+z) in the plane across that axis; Z turns the node in
// its XY plane so that its up (+y) points at the target.
enum class AxisConstraint : std::uint8_t { None, X, Y, Z };

// How a path tween with look-ahead turns its node: forward (+z) towards the
// point ahead (Full3D), only about y (TopDown2D), or only about z with its
// right (+x) towards the point ahead (Sidescroller2D).
enum class PathMode : std::uint8_t { Full3D, TopDown2D, Sidescroller2D };

// Where a tween is: dead, waiting out its delay, playing or paused.
enum class TweenState : std::uint8_t { Dead, Delayed, Playing, Paused };

// What every new tween of a manager starts with; its own setters change it.
struct TweenSettings {
  Ease defaultEase = Ease::Linear;
  bool defaultIgnoreTimeScale = false;
  UpdateType defaultUpdateType = UpdateType::Normal;
  LoopType defaultLoopType = LoopType::Restart;
  LogBehaviour logBehaviour = LogBehaviour::Default;
};

using TweenCallback = std::function<void()>;
using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(const Color&)>;
using Vector2Getter = std::function<Vector2()>;
using Vector2Setter = std::function<void(const Vector2&)>;
using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(const Vector3&)>;

}  // namespace coil
