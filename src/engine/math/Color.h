/*
 * Holds colours in two forms, bytes for storage and floats for arithmetic, and converts between
 * them. The float operators work channel by channel, alpha included, and never clamp; values are
 * brought into range only on the way to bytes.
 */
#pragma once

#include <cstdint>

#include "engine/math/MathUtil.h"

namespace coil {

// Eight-bit RGBA, the texel format of textures.
struct Color32 {
  // A default Color32 is fully transparent, whereas a default Color is opaque black.
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

// A colour with float channels, nominally in [0, 1].
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }

  static constexpr Color FromColor32(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  }
  // Clamps each channel, then adds 0.5 so that the cast, which truncates, rounds to the nearest
  // byte: 0.5 gives 127.5 + 0.5 = 128. A byte that goes through FromColor32 and back comes out
  // unchanged.
  Color32 ToColor32() const {
    const auto channel = [](float v) {
      return static_cast<std::uint8_t>(Math::Clamp01(v) * 255.0f + 0.5f);
    };
    return {channel(r), channel(g), channel(b), channel(a)};
  }

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * t; }
};

}  // namespace coil
