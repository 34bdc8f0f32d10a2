#pragma once

#include "engine/Component.h"

namespace coil {

// Marks a UI node's rectangle as laid out by hand; no behaviour (registered
// as "UIRectLayout").
class UIRectLayout : public Component {
public:
  static constexpr const char* kClassName = "UIRectLayout";
};

}  // namespace coil
