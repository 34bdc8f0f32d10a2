#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Lua {

// The notification bus under Native: Tarnvik.NotificationManager,
// Tarnvik.MessageObject and Tarnvik.NotificationType, and SingletonManager.
// Subscribers are script functions, optionally called on a target table;
// the function and its target together say who a subscriber is.
void BindNotifications(Script::Binder& b);

}  // namespace coil::Lua
