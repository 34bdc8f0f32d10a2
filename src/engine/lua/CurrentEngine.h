#pragma once

#include <stdexcept>

#include "engine/Engine.h"

namespace coil::Lua {

// The engine that scripts run in; members that need it raise "there is no
// engine" without one.
inline Engine& CurrentEngine() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) throw std::runtime_error("there is no engine");
  return *engine;
}

}  // namespace coil::Lua
