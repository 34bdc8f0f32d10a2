#pragma once

namespace coil {

// Registers the component classes of the networking subsystem ("SocketComp",
// "NetWebSocketComp", "NetManagerCoroutine").
// Idempotent.
void RegisterNetComponents();

}  // namespace coil
