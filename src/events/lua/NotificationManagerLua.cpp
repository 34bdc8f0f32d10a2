/*
 * Connects scripts to the queued notification bus. Subscribe wraps a script function and its
 * optional target in a native callback, and UnSubscribe rebuilds the same identity to find it
 * again. Notify gathers its arguments into an array and hands them to the bus, where they wait for
 * Update to deliver them. Message values cross in both directions through one wrapper type, whose
 * converter must be specialized before the bindings that use it.
 */
#include "events/lua/EventsBindings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bind/Bind.h"
#include "events/MessageObject.h"
#include "events/MsgCallback.h"
#include "events/NotificationManager.h"
#include "events/NotificationType.h"
#include "events/TracedError.h"
#include "events/lua/MessageValueLua.h"
#include "events/lua/ScriptListener.h"

namespace coil::Lua {
namespace {

// A message's value as a property or constructor argument.
struct MessageValue {
  // A wrapper of its own lets the converter below apply to message values without defining a
  // conversion for Value everywhere.
  Value value;
};

}  // namespace
}  // namespace coil::Lua

namespace coil::Script {

template <>
struct Convert<Lua::MessageValue> {
  using Holder = Lua::MessageValue;
  static constexpr bool kNullable = true;
  static std::string Describe(const Context&) { return "any"; }
  // Accepts whatever is at the index, because ToMessageValue has a result for scalars, for other
  // script values and for a missing argument, which becomes an empty value.
  static bool Is(lua_State*, int) { return true; }
  static Holder Get(lua_State* L, int index, const ArgRef&) { return {Lua::ToMessageValue(L, index)}; }
  static void Push(lua_State* L, const Holder& value) { Lua::PushMessageValue(L, value.value); }
};

}  // namespace coil::Script

namespace coil::Lua {
namespace {

using Tarnvik::MessageObject;
using Tarnvik::MsgCallback;
using Tarnvik::NotificationManager;

// The subscriber calls function(target, message), or function(message) without a target.
void Subscribe(NotificationManager& manager, const std::string& msgName, Script::LuaFunctionRef function,
               Script::LuaTableRef target) {
  // The function is checked here so that a missing one raises an error at the call instead of
  // entering the bus as a subscriber.
  if (!function.IsSet()) throw std::invalid_argument("needs a function");
  // Joining function and target into one reference before the callback is made puts both into its
  // identity. The same function on two targets therefore counts as two subscribers.
  manager.Subscribe(msgName, MakeScriptCallable<MsgCallback>(Script::LuaFunctionRef(std::move(function), target)));
}

void UnSubscribe(NotificationManager& manager, const std::string& msgName, Script::LuaFunctionRef function,
                 Script::LuaTableRef target) {
  if (!function.IsSet()) throw std::invalid_argument("needs a function");
  const Script::LuaFunctionRef subscriber(std::move(function), std::move(target));
  // The callback has no callable and serves only as a key for the search. Its identity has to be
  // built from function and target just as in Subscribe: after Subscribe("A", f, t), calling
  // UnSubscribe("A", f) without t names a different subscriber.
  manager.UnSubscribe(msgName, MsgCallback(nullptr, ScriptListenerId(subscriber.Identity())));
}

// manager:Notify(name, values...): any number of values, so written by hand.
int Notify(lua_State* L) {
  static const Script::Site site{"Tarnvik.NotificationManager", "Notify"};
  return Script::GuardedCall(L, site, [L] {
    NotificationManager& manager = Script::Check<NotificationManager&>(L, 1, site, 0);
    // The view points into the string Lua owns, which stays valid while the argument is on the
    // stack; nothing here pops it before NotifyParams is called.
    const std::string_view name = Script::Check<std::string_view>(L, 2, site, 1);
    ValueArray values;
    // Values start at index 3, after self and the name. A nil that is passed counts as a value:
    // Notify("A", nil, 5) gives two elements, and Notify("A") an empty array. Tables are held, not
    // copied, so changes made to one before the pump runs are seen by the subscribers.
    for (int i = 3; i <= lua_gettop(L); ++i) values.push_back(ToMessageValue(L, i));
    manager.NotifyParams(name, std::move(values));
    return 0;
  });
}

void BindMessages(Script::Binder& b) {
  // Reading MsgValue while it holds an array builds a new table each time, so edits to that table
  // do not reach the message until it is assigned back. From then on the message holds the
  // script's own table.
  b.Class<MessageObject>("Tarnvik.MessageObject", "A message of the notification bus: a name and a value.")
      .Constructor<>("A message named \"Tarnvik.MessageObject\".")
      .Constructor(
          [](std::string msgName, MessageValue ev) { return MessageObject(std::move(msgName), std::move(ev.value)); },
          "A message of that name and value.", Script::Params{"msgName", "ev"})
      .Field("MsgName", &MessageObject::MsgName, "The message name.")
      .Property(
          "MsgValue", [](const MessageObject& message) { return MessageValue{message.MsgValue}; },
          [](MessageObject& message, MessageValue value) { message.MsgValue = std::move(value.value); },
          "The value: nil, one value, or a table of the values of a Notify with several.");

  auto types = b.Enum<Tarnvik::NotificationType>("Tarnvik.NotificationType", "Message kinds kept for the scripts.");
  using Type = Tarnvik::NotificationType;
  types.Value("Gun_Fire", Type::Gun_Fire, "0.")
      .Value("Gun_KeyUp", Type::Gun_KeyUp, "1.")
      .Value("Throw_Bomb", Type::Throw_Bomb, "2.")
      .Value("Gathering_Stength", Type::Gathering_Stength, "3.")
      .Value("Controller_Change", Type::Controller_Change, "4.")
      .Value("SetGesture_RecongizeState", Type::SetGesture_RecongizeState, "5.")
      .Value("Gesture_Recongnize", Type::Gesture_Recongnize, "6.")
      .Value("Gesture_Recongnize_Result", Type::Gesture_Recongnize_Result, "7.");
}

}  // namespace

// Subscribe and UnSubscribe are bound as the free functions above, not as the manager's own
// methods, because a script function must first be turned into a callback with an identity.
void BindNotificationManager(Script::Binder& b) {
  BindMessages(b);
  b.Class<NotificationManager>("Tarnvik.NotificationManager",
                               "The queued message bus: a notification waits for the next pump (once per rendered "
                               "frame); messages raised during a delivery wait until a pump finds nothing due.")
      .StaticProperty("Instance", &NotificationManager::Instance, "The bus, made on first use.")
      .Method("Subscribe", &Subscribe,
              "Adds function(message) (or function(target, message)) to the name's subscribers, unless it is there.",
              Script::Params{"msgName", "msgCallback", "target"})
      .Method("UnSubscribe", &UnSubscribe, "Removes the subscriber of that function and target.",
              Script::Params{"msgName", "msgCallback", "target"})
      .RawMethod("Notify", &Notify, "(name, values...)",
                 "Queues a message: its value is the one value given, or a table of the values.")
      .Method("Update", &NotificationManager::Update, "The pump: delivers the due messages.")
      .Method("Init", &NotificationManager::Init, "Does nothing.")
      .Method("Reset", &NotificationManager::Reset, "Drops every subscription whose name does not start with \"_\".")
      .Method("Destroy", &NotificationManager::Destroy, "Reset.")
      .Method("PrintMsg", &NotificationManager::PrintMsg, "Does nothing.");
}

}  // namespace coil::Lua
