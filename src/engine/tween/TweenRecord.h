#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace coil::detail {

enum class TweenKind : std::uint8_t {
  Position,
  Path,
  LookAt,
  Scale,
  SpriteColor,
  SpriteAlpha,
  Float,
  Color,
  BlendableColor,
  Rotate,
  RotateEuler,
  PunchPosition,
  PunchScale,
};

// One tween in the manager's pool. Records are reused: the generation tells
// a live tween from the earlier ones that used the same record.
struct TweenRecord {
  std::uint32_t generation = 1;
  bool alive = false;
  bool started = false;
  bool paused = false;
  bool ignoreTimeScale = false;
  // onUpdate is set; kept here so that a pass need not read the callable.
  bool hasOnUpdate = false;
  // The end value is counted from the start value (relative), and the tween
  // plays from its end value to the start value (from).
  bool relative = false;
  bool from = false;
  // duration holds units per second until the start turns it into seconds.
  bool speedBased = false;
  // Counts OnUpdate calls, to tell whether an update callback replaced itself.
  std::uint32_t onUpdateVersion = 0;
  TweenKind kind = TweenKind::Position;
  TweenSpace space = TweenSpace::World;
  Ease ease = Ease::Linear;
  LoopType loopType = LoopType::Restart;
  // Negative: endless.
  int loops = 1;
  int completedLoops = 0;
  float duration = 0.0f;
  // Multiplies the frame's delta; never negative.
  float timeScale = 1.0f;
  // Path tweens: turn the node towards the point this fraction of the path
  // ahead (0: not turned), its up towards up.
  float lookAhead = 0.0f;
  float delayLeft = 0.0f;
  // Time played since the delay ended, all loops together.
  double elapsed = 0.0;
  // The first rendered frame that advances the tween.
  std::uint64_t firstFrame = 0;
  // The node or component driven; the tween dies with it. Null for value
  // tweens that were given no target.
  Handle<Object> target;
  bool hasTarget = false;
  // Names the tween for KillById; empty: none.
  std::string id;

  Vector3 fromVector;
  Vector3 toVector;
  Vector3 up;
  Quaternion fromRotation;
  Quaternion toRotation;
  Color fromColor;
  Color toColor;
  // The part of a blendable colour change already applied.
  Color appliedColor;
  float fromFloat = 0.0f;
  float toFloat = 0.0f;
  CatmullRomPath path;

  FloatGetter getFloat;
  FloatSetter setFloat;
  ColorGetter getColor;
  ColorSetter setColor;
  TweenCallback onComplete;
  TweenCallback onUpdate;

  // Back to the defaults, keeping the path's storage for the next use.
  void Reset();
  // Drops the callables (and whatever they hold) of a finished tween.
  void ReleaseCallables();
};

}  // namespace coil::detail
