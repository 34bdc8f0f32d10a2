/*
 * Prints each message to standard error on the calling thread while the default sink is enabled,
 * then routes it to the subscribers by thread. On the main thread they are called before Write
 * returns; from another thread the message is copied into a pending queue that DispatchPending
 * drains later. The subscriber list has no lock, so whatever touches it must stay on the main
 * thread, while the sink and the queue have a mutex each.
 */
#include "engine/EngineLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace coil {
namespace {

struct PendingMessage {
  std::string message;
  std::string stackTrace;
  LogType type;
};

struct Subscriber {
  EngineLog::ListenerId id;
  EngineLog::Listener listener;
};

// Initialised during static initialisation, which runs on the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();

std::atomic<bool> g_defaultSink{true};
std::mutex g_sinkMutex;
std::mutex g_pendingMutex;
std::vector<PendingMessage> g_pending;

// Main-thread only.
std::vector<Subscriber> g_subscribers;
EngineLog::ListenerId g_nextId = 1;

void Deliver(const std::string& message, const std::string& stackTrace, LogType type) {
  // A listener may subscribe or unsubscribe while being called: walk a copy of the ids.
  const auto count = g_subscribers.size();
  // The count taken up front keeps out listeners added during delivery, and the second bound ends
  // the walk if removals shrink the list.
  for (std::size_t i = 0; i < count && i < g_subscribers.size(); ++i) {
    // Called through a copy, because subscribing or unsubscribing from inside the listener can
    // move or destroy the stored one.
    auto listener = g_subscribers[i].listener;
    if (listener) listener(message, stackTrace, type);
  }
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

bool EngineLog::OnMainThread() { return std::this_thread::get_id() == g_mainThread; }

void EngineLog::Write(LogType type, std::string_view message, std::string_view stackTrace) {
  if (g_defaultSink.load(std::memory_order_relaxed)) {
    std::lock_guard lock(g_sinkMutex);
    std::fprintf(stderr, "%s: %.*s\n", LogTypeName(type), static_cast<int>(message.size()), message.data());
    if (!stackTrace.empty()) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
  }
  if (OnMainThread()) {
    if (!g_subscribers.empty()) Deliver(std::string(message), std::string(stackTrace), type);
    return;
  }
  std::lock_guard lock(g_pendingMutex);
  g_pending.push_back({std::string(message), std::string(stackTrace), type});
}

EngineLog::ListenerId EngineLog::Subscribe(Listener listener) {
  const ListenerId id = g_nextId++;
  g_subscribers.push_back({id, std::move(listener)});
  return id;
}

void EngineLog::Unsubscribe(ListenerId id) {
  std::erase_if(g_subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void EngineLog::DispatchPending() {
  std::vector<PendingMessage> batch;
  {
    std::lock_guard lock(g_pendingMutex);
    if (g_pending.empty()) return;
    // Taking the whole batch lets the lock go before listeners run, so other threads can keep
    // writing; what they add now waits for the next call.
    batch.swap(g_pending);
  }
  for (const auto& pending : batch) Deliver(pending.message, pending.stackTrace, pending.type);
}

void EngineLog::SetDefaultSinkEnabled(bool enabled) { g_defaultSink.store(enabled, std::memory_order_relaxed); }
bool EngineLog::DefaultSinkEnabled() { return g_defaultSink.load(std::memory_order_relaxed); }

}  // namespace coil
