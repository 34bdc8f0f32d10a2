#pragma once

namespace coil::Script {
class Binder;
}

namespace coil {

// Declares every subsystem's script bindings in one environment, bases
// before the classes derived from them: the engine, fixed point,
// diagnostics, the notification bus and EventCenter, resources, the UI
// helpers, the match, networking, the script host and the host bridge. The
// app hands it to the script host (CSLuaBridge::AddBindings) in place of the
// subsystems' own registrations.
void BindAllNative(Script::Binder& b);

// Registers the component classes of every subsystem with the component
// registry, so that templates and scripts can add them by name. Idempotent.
void RegisterAllComponents();

}  // namespace coil
