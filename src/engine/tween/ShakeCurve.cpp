/*
 * Computes a shake's offset from its progress, settings and seed alone, with no stored state, so
 * moments can be asked for in any order. OffsetAt finds the two swings around the progress and
 * blends them; Swing builds each from numbers that Draw hashes out of the seed and an index.
 */
#include "engine/tween/ShakeCurve.h"

#include <algorithm>
#include <cmath>

namespace coil {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kHalfTurn = 180.0f;
// Draws for the angle and for the z share of one swing use separate streams.
constexpr std::uint32_t kDepthStream = 0x9e3779b9u;

}  // namespace

float ShakeCurve::Draw(std::uint32_t seed, std::uint32_t j) {
  // A 32-bit integer mix: consecutive j give unrelated values.
  std::uint32_t x = seed * 0x85ebca6bu ^ (j + 0x27d4eb2fu) * 0xc2b2ae35u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  // Keeps the upper 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

Vector3 ShakeCurve::Swing(int j, const Vector3& strength, int points, float randomness, bool fadeOut,
                          ShakeRandomness mode, std::uint32_t seed) {
  if (j <= 0 || j >= points) return Vector3::Zero();
  const float spread = std::clamp(randomness, 0.0f, kHalfTurn) * (mode == ShakeRandomness::Harmonic ? 0.5f : 1.0f);
  const auto signedDraw = [&](std::uint32_t stream) { return Draw(seed ^ stream, static_cast<std::uint32_t>(j)) * 2.0f - 1.0f; };
  // The first direction is drawn freely; later ones swing back about half a turn.
  const float start = Draw(seed, 0) * 2.0f * kHalfTurn;
  // Swings count from 1, so draw 0 is free for the start angle. With a start of 30 and no
  // randomness, swings 1, 2 and 3 point to 30, 210 and 390 degrees, back and forth on one line.
  const float degrees = start + static_cast<float>(j - 1) * kHalfTurn + signedDraw(0) * spread;
  const float radians = degrees * kDegreesToRadians;
  const float depth = signedDraw(kDepthStream) * std::sin(spread * kDegreesToRadians);
  const float fade = fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(points) : 1.0f;
  return Vector3{strength.x * std::cos(radians), strength.y * std::sin(radians), strength.z * depth} * fade;
}

Vector3 ShakeCurve::OffsetAt(float p, const Vector3& strength, int points, float randomness, bool fadeOut,
                             ShakeRandomness mode, std::uint32_t seed) {
  points = std::max(points, 1);
  // The negated test sends NaN to no offset as well, before it can reach the integer cast.
  if (!(p > 0.0f) || p >= 1.0f) return Vector3::Zero();
  const float at = p * static_cast<float>(points);
  // For p = 0.25 and 10 points, at is 2.5, so the result lies halfway between swings 2 and 3. The
  // cap holds j in range if the product rounds up to points.
  const int j = std::min(static_cast<int>(at), points - 1);
  const float t = at - static_cast<float>(j);
  const Vector3 a = Swing(j, strength, points, randomness, fadeOut, mode, seed);
  const Vector3 b = Swing(j + 1, strength, points, randomness, fadeOut, mode, seed);
  return a + (b - a) * t;
}

}  // namespace coil
