#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Color.h"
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

// What every new tween of a manager starts with; its own setters change it.
struct TweenSettings {
  Ease defaultEase = Ease::Linear;
  bool defaultIgnoreTimeScale = false;
};

using TweenCallback = std::function<void()>;
using FloatGetter = std::function<float()>;
using FloatSetter = std::function<void(float)>;
using ColorGetter = std::function<Color()>;
using ColorSetter = std::function<void(const Color&)>;

}  // namespace coil
