#pragma once

namespace coil {

// Registers the component classes of the events subsystem ("main").
// Idempotent.
void RegisterEventsComponents();

}  // namespace coil
