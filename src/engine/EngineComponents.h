#pragma once

namespace coil {

// Registers the engine's own component classes with the component registry
// (idempotent; the registry calls it on first use).
void RegisterEngineComponents();

}  // namespace coil
