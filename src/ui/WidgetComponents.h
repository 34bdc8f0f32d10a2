#pragma once

namespace coil {

// Registers the component classes of the UI widgets with the component
// registry, and how each reads its fields from node templates. Idempotent.
void RegisterWidgetComponents();

}  // namespace coil
