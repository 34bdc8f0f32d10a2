#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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
  ShakePosition,
  ShakeRotation,
  ShakeScale,
  Vector2,
  Vector3,
  PunchVector2,
  ShakeVector2,
  Sequence,
};

inline constexpr std::uint32_t kNoRecord = std::numeric_limits<std::uint32_t>::max();

// One place on a sequence's time line: a tween (or nested sequence) owned by
// the sequence, or a callback (index kNoRecord). at and length are seconds;
// a tween's own delay is part of at.
struct SequenceItem {
  double at = 0.0;
  double length = 0.0;
  std::uint32_t index = kNoRecord;
  std::uint32_t generation = 0;
  TweenCallback callback;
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
  // A look-at tween turns about this axis only.
  AxisConstraint axis = AxisConstraint::None;
  PathMode pathMode = PathMode::Full3D;
  UpdateType updateType = UpdateType::Normal;
  // Shakes: whether the swings shrink to nothing towards the end.
  bool fadeOut = true;
  ShakeRandomness shakeMode = ShakeRandomness::Full;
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
  // The sequence that owns this tween (kNoRecord: none); an owned tween is
  // played by its sequence only.
  std::uint32_t parent = kNoRecord;
  std::uint32_t parentGeneration = 0;
  // Sequences: their time line in order of time, and the time last played
  // (all loops together; negative: nothing played yet).
  std::vector<SequenceItem> items;
  double playedTo = -1.0;
  // Where the tween placed last starts (for Join).
  double lastPlaced = 0.0;
  // Shakes: degrees of randomness and the seed of their directions.
  float randomness = 0.0f;
  std::uint32_t seed = 0;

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
  Vector2Getter getVector2;
  Vector2Setter setVector2;
  Vector3Getter getVector3;
  Vector3Setter setVector3;
  TweenCallback onComplete;
  // The shortcut's own action at the end (stopping a faded source), called
  // before onComplete, which scripts may replace.
  TweenCallback onEnd;
  TweenCallback onUpdate;

  // Back to the defaults, keeping the path's storage for the next use.
  void Reset();
  // Drops the callables (and whatever they hold) of a finished tween.
  void ReleaseCallables();
};

// The live target, or null; lost is set when the tween had one that is gone.
Object* ResolveTarget(const TweenRecord& record, bool& lost);

// The change one full play of a tween leaves behind, in units of its change
// per loop: what an incremental sequence adds on for each play before.
double NetPlays(const TweenRecord& record);

}  // namespace coil::detail
