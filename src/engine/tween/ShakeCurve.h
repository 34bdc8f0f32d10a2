#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

namespace coil {

// The offset of a shake at progress p in [0, 1]. The shake runs through
// `points` swings (at least 1) and eases linearly between them; it starts and
// ends on no offset. Swing j points along an angle in the XY plane that turns
// half a turn from the one before, give or take up to `randomness` degrees
// (Harmonic: half that), with a z share drawn the same way; each axis is
// scaled by strength and, with fadeOut, by (1 - j / points). The directions
// come from seed alone, so a shake is the same every time it is played.
class ShakeCurve {
public:
  static Vector3 OffsetAt(float p, const Vector3& strength, int points, float randomness, bool fadeOut,
                          ShakeRandomness mode, std::uint32_t seed);
  // Swing j (0 and points: no offset).
  static Vector3 Swing(int j, const Vector3& strength, int points, float randomness, bool fadeOut,
                       ShakeRandomness mode, std::uint32_t seed);
  // A number in [0, 1) drawn from seed and j.
  static float Draw(std::uint32_t seed, std::uint32_t j);
};

}  // namespace coil
