#pragma once

#include "engine/Component.h"

namespace coil {

// Enlarges its UI node by 1.2 on very long (width over height at least 2)
// or not very wide (under 1.5) screens, once, when created (registered as
// "UIIphonexScale").
class UIIphonexScale : public Component {
public:
  static constexpr const char* kClassName = "UIIphonexScale";
  static constexpr float kScale = 1.2f;

  // Whether a screen of that many pixels gets the larger scale.
  static bool Enlarges(int width, int height);

  void Awake() override;
};

}  // namespace coil
