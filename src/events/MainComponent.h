#pragma once

#include "engine/Component.h"

namespace coil {

// The start scene's component registered as "main": initialises the
// notification bus when created and pumps it once every rendered frame.
class MainComponent : public Component {
public:
  static constexpr const char* kClassName = "main";

protected:
  void Awake() override;
  void Update() override;
};

}  // namespace coil
