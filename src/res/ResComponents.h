#pragma once

namespace coil {

// Registers the resource layer's component class ("ResManager") with the
// component registry and the package manifest's reader. Idempotent.
void RegisterResComponents();

}  // namespace coil
