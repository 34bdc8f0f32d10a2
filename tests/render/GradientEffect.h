#pragma once

#include <algorithm>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/MeshModifier.h"

namespace coil::test {

// A mesh effect for the drawing tests: colours each quad from `bottom` at its
// lowest vertex to `top` at its highest, and moves it by `shift`.
class GradientEffect : public Component, public UI::IMeshModifier {
public:
  Color bottom = Color::Red();
  Color top = Color::Blue();
  Vector2 shift;

  void ModifyMesh(std::vector<UI::UIVertex>& triangles) override {
    for (std::size_t i = 0; i + 6 <= triangles.size(); i += 6) {
      float low = triangles[i].position.y, high = low;
      for (std::size_t j = i; j < i + 6; ++j) {
        low = std::min(low, triangles[j].position.y);
        high = std::max(high, triangles[j].position.y);
      }
      for (std::size_t j = i; j < i + 6; ++j) {
        const float t = high > low ? (triangles[j].position.y - low) / (high - low) : 0.0f;
        triangles[j].color = Color::Lerp(bottom, top, t).ToColor32();
        triangles[j].position += shift;
      }
    }
  }
};

}  // namespace coil::test
