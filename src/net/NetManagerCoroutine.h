#pragma once

#include "engine/Component.h"

namespace coil {

// The component on "RUV/NetCoroutine" that hosts NetManagerCS's multi-frame
// tasks (its per-frame delivery and its requests); it has no behaviour of its own.
class NetManagerCoroutine : public Component {
public:
  static constexpr const char* kClassName = "NetManagerCoroutine";
  static constexpr const char* kNodeName = "NetCoroutine";
};

}  // namespace coil
