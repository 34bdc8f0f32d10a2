#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The events subsystem under Native: the notification bus
// (Tarnvik.NotificationManager, Tarnvik.MessageObject and
// Tarnvik.NotificationType), SingletonManager, EventParams, and EventCenter
// with script functions as listeners. Subscribers of the bus are script
// functions, optionally called on a target table; the function and its
// target together say who a subscriber is. Listeners of scene nodes need the
// engine bindings (Node) in the same environment.
void BindEvents(Script::Binder& b);

void BindNotificationManager(Script::Binder& b);
void BindSingletonManager(Script::Binder& b);
void BindEventParams(Script::Binder& b);
void BindEventCenter(Script::Binder& b);

}  // namespace coil::Lua
