/*
 * Recolours a mesh in place, one group of six vertices at a time, by each vertex's height within
 * its group.
 */
#include "ui/Gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace coil {
namespace {

// Two triangles of three vertices each, with the shared corners repeated.
constexpr std::size_t kQuadVertices = 6;

std::uint8_t Channel(std::uint8_t from, std::uint8_t to, float t) {
  // Rounds to nearest: 0 to 255 at t 0.5 is 127.5 and gives 128. With t from 0 to 1 the result
  // stays within a byte.
  return static_cast<std::uint8_t>(std::lround(static_cast<float>(from) + (static_cast<float>(to) - from) * t));
}

}  // namespace

void Gradient::ModifyMesh(std::vector<UI::UIVertex>& triangles) {
  if (!IsActiveAndEnabled()) return;
  for (std::size_t start = 0; start < triangles.size(); start += kQuadVertices) {
    const std::size_t end = std::min(start + kQuadVertices, triangles.size());
    float minY = triangles[start].position.y;
    float maxY = minY;
    for (std::size_t i = start; i < end; ++i) {
      minY = std::min(minY, triangles[i].position.y);
      maxY = std::max(maxY, triangles[i].position.y);
    }
    const float height = maxY - minY;
    for (std::size_t i = start; i < end; ++i) {
      // The test avoids dividing by zero for a flat group.
      const float t = height > 0.0f ? (triangles[i].position.y - minY) / height : 0.0f;
      Color32& c = triangles[i].color;
      c = {Channel(m_bottomColor.r, m_topColor.r, t), Channel(m_bottomColor.g, m_topColor.g, t),
           Channel(m_bottomColor.b, m_topColor.b, t), Channel(m_bottomColor.a, m_topColor.a, t)};
    }
  }
}

}  // namespace coil
