#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "events/MessageObject.h"
#include "events/MsgCallback.h"
#include "events/Value.h"

namespace coil::Tarnvik {

// The queued message bus. A notification is not delivered at once: it waits
// for the next pump (Update, once per rendered frame). A message raised while
// a pump delivers is held back until a pump finds nothing due, so a delivery
// never feeds itself within one pump.
//
// Subscribers whose lifetime ended (ListenerLifetime: those of a disposed
// script environment) leave their name's list when it next gains a
// subscriber or delivers, and at Reset.
//
// Subscribe, UnSubscribe, Notify and Update hold the manager's re-entrant
// lock for their whole run: other threads may subscribe and notify, and
// subscribers (called on the pumping thread) may do so again from inside.
class NotificationManager {
public:
  using MsgCallback = Tarnvik::MsgCallback;

  static std::shared_ptr<NotificationManager> Instance();

  NotificationManager() = default;
  NotificationManager(const NotificationManager&) = delete;
  NotificationManager& operator=(const NotificationManager&) = delete;

  // Appends msgCallback to msgName's subscribers unless an equal one is there.
  void Subscribe(const std::string& msgName, MsgCallback msgCallback);
  // Removes the first subscriber equal to msgCallback; msgName stays known.
  void UnSubscribe(const std::string& msgName, const MsgCallback& msgCallback);
  // The subscribers in msgName's list, those whose lifetime ended and that
  // have not left it yet included.
  std::size_t SubscriberCount(const std::string& msgName);

  // Queues a message for msgName's subscribers, with the single value as its
  // value, or else the values as an array. Dropped when nobody ever
  // subscribed to msgName.
  template <class... Values>
  void Notify(std::string_view MsgName, Values&&... MsgParam) {
    NotifyParams(MsgName, ValueArray{Value(std::forward<Values>(MsgParam))...});
  }
  // The same with the values as one array; no array at all makes the value none.
  void NotifyParams(std::string_view MsgName, std::optional<ValueArray> MsgParam);

  // The pump: delivers every due message, or, when none is due, makes the
  // held-back messages due for the next pump.
  void Update();

  void Init() {}
  // Drops every subscription whose name does not start with "_".
  void Reset();
  void Destroy() { Reset(); }
  void PrintMsg() {}

private:
  using CallbackList = std::vector<MsgCallback>;
  // Lists are shared so that a delivery walking one keeps it while a
  // subscriber resets the map.
  using CallbackMap = std::unordered_map<std::string, std::shared_ptr<CallbackList>>;

  void Deliver(MessageObject& message);

  std::recursive_mutex m_lock;
  CallbackMap registedCallbacks;
  std::vector<MessageObject> delayedNotifyMsgs;
  std::vector<MessageObject> realCallbacks;
  // Set while this manager delivers: a pump from inside a subscriber does nothing.
  bool m_delivering = false;
  static inline std::atomic<bool> isInCalling{false};
};

}  // namespace coil::Tarnvik
