#pragma once

#include <concepts>

namespace coil {

// Plain float vectors in world units, the counterparts of VInt2 and VInt3.
struct Float2 {
  float x = 0.0f;
  float y = 0.0f;
};

struct Float3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

// Any vector type with public float fields converts to the integer vectors,
// so engine vectors need no adapter.
template <class V>
concept FloatVector3Like = requires(const V& v) {
  { v.x } -> std::same_as<const float&>;
  { v.y } -> std::same_as<const float&>;
  { v.z } -> std::same_as<const float&>;
};

template <class V>
concept FloatVector2Like = !requires(const V& v) { v.z; } && requires(const V& v) {
  { v.x } -> std::same_as<const float&>;
  { v.y } -> std::same_as<const float&>;
};

}  // namespace coil
