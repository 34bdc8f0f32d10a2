#pragma once

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"

namespace coil {

// A 2-D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty). The back end
// composes node, camera and target maps into one per draw, so each corner of a
// quad costs four multiplications.
struct Affine2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  // The x and y rows of a node matrix; z is dropped (the view is along z).
  static Affine2D FromMatrix(const Matrix4x4& m) {
    return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
  }

  // Screen pixels (origin bottom left) to target pixels (origin top left, y down).
  static Affine2D ScreenToTarget(float targetHeight) { return {1.0f, 0.0f, 0.0f, -1.0f, 0.0f, targetHeight}; }

  Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

  // This map applied after inner.
  Affine2D operator*(const Affine2D& inner) const {
    return {a * inner.a + b * inner.c,       a * inner.b + b * inner.d,
            c * inner.a + d * inner.c,       c * inner.b + d * inner.d,
            a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
  }

  // How far a unit step along local y moves in the output: the scale a text
  // height undergoes.
  float YScale() const { return std::sqrt(b * b + d * d); }
  float Determinant() const { return a * d - b * c; }
};

}  // namespace coil
