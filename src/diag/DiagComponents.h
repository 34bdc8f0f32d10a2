#pragma once

namespace coil::Halden {

// Registers the component classes of the diagnostics subsystem
// ("Halden.Console", "ShowFPS", "ServerConsole"). Idempotent.
void RegisterDiagComponents();

}  // namespace coil::Halden
