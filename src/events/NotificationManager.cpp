#include "events/NotificationManager.h"

#include <exception>

#include "engine/EngineLog.h"
#include "events/SingletonProvider.h"
#include "events/TracedError.h"

namespace coil::Tarnvik {

std::shared_ptr<NotificationManager> NotificationManager::Instance() {
  return SingletonProvider<NotificationManager>::Instance();
}

namespace {

// Subscribers whose lifetime ended do nothing when called: they leave the
// list when it next gains a subscriber or delivers, so it does not grow with them.
void DropEnded(std::vector<MsgCallback>& list) {
  std::erase_if(list, [](const MsgCallback& callback) { return callback.Ended(); });
}

}  // namespace

void NotificationManager::Subscribe(const std::string& msgName, MsgCallback msgCallback) {
  std::lock_guard guard(m_lock);
  auto& list = registedCallbacks[msgName];
  if (!list) list = std::make_shared<CallbackList>();
  DropEnded(*list);
  if (!msgCallback) return;
  for (const MsgCallback& existing : *list) {
    if (existing == msgCallback) return;
  }
  list->push_back(std::move(msgCallback));
}

void NotificationManager::UnSubscribe(const std::string& msgName, const MsgCallback& msgCallback) {
  std::lock_guard guard(m_lock);
  const auto found = registedCallbacks.find(msgName);
  if (found == registedCallbacks.end()) return;
  CallbackList& list = *found->second;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == msgCallback) {
      list.erase(it);
      return;
    }
  }
}

std::size_t NotificationManager::SubscriberCount(const std::string& msgName) {
  std::lock_guard guard(m_lock);
  const auto found = registedCallbacks.find(msgName);
  return found == registedCallbacks.end() ? 0 : found->second->size();
}

void NotificationManager::NotifyParams(std::string_view MsgName, std::optional<ValueArray> MsgParam) {
  Value value;
  if (MsgParam) {
    if (MsgParam->size() == 1) {
      value = std::move(MsgParam->front());
    } else {
      value = Value(std::move(*MsgParam));
    }
  }
  std::lock_guard guard(m_lock);
  if (!registedCallbacks.contains(std::string(MsgName))) return;
  auto& queue = isInCalling.load(std::memory_order_acquire) ? delayedNotifyMsgs : realCallbacks;
  queue.emplace_back(std::string(MsgName), std::move(value));
}

void NotificationManager::Update() {
  std::lock_guard guard(m_lock);
  if (m_delivering) return;
  if (realCallbacks.empty()) {
    realCallbacks.swap(delayedNotifyMsgs);
    return;
  }
  // The due messages are taken out for the walk. Messages raised meanwhile
  // are held back, since isInCalling is set; the flag is shared by all
  // managers, so another manager's pump ending on another thread can clear
  // it early, and then they go to the fresh due list, not the one walked.
  std::vector<MessageObject> due;
  due.swap(realCallbacks);
  struct DeliveryScope {
    NotificationManager& manager;
    bool wasInCalling = isInCalling.exchange(true, std::memory_order_acq_rel);
    explicit DeliveryScope(NotificationManager& owner) : manager(owner) { manager.m_delivering = true; }
    ~DeliveryScope() {
      manager.m_delivering = false;
      isInCalling.store(wasInCalling, std::memory_order_release);
    }
  } scope(*this);
  for (MessageObject& message : due) Deliver(message);
}

void NotificationManager::Deliver(MessageObject& message) {
  const auto found = registedCallbacks.find(message.MsgName);
  if (found == registedCallbacks.end()) {
    EngineLog::Write(LogType::Log, "MSG_ALREADY_DELETED:" + message.MsgName);
    return;
  }
  // Subscribers may change the list as it is walked: its length is read
  // afresh at every step, and each callback is copied before it runs.
  const std::shared_ptr<CallbackList> list = found->second;
  DropEnded(*list);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const MsgCallback callback = (*list)[i];
    if (!callback) continue;
    try {
      callback(message);
    } catch (...) {
      const TracedError::Description error = TracedError::Describe(std::current_exception());
      std::string text = "CallbackError:" + message.MsgName + " : " + error.message;
      if (!error.stackTrace.empty()) text += "\n" + error.stackTrace;
      EngineLog::Write(LogType::Error, text);
    }
  }
}

void NotificationManager::Reset() {
  std::lock_guard guard(m_lock);
  CallbackMap kept;
  for (const auto& [name, list] : registedCallbacks) {
    if (!name.starts_with('_')) continue;
    DropEnded(*list);
    kept.emplace(name, list);
  }
  registedCallbacks = std::move(kept);
}

}  // namespace coil::Tarnvik
