#include "engine/EngineComponents.h"

#include "engine/ComponentRegistry.h"

namespace coil {

void RegisterEngineComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  [[maybe_unused]] ComponentRegistry& registry = ComponentRegistry::Instance();
}

}  // namespace coil
