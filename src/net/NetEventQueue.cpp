/*
 * Keeps connection records in arrival order under one mutex and decides by source id which ones
 * still count. Open hands out ids starting at 1, which leaves 0 free to mean no source. A drop
 * runs as BeginClose, then the disconnect itself, then Close, while TakeAll drains whatever was
 * accepted.
 */
#include "net/NetEventQueue.h"

#include <string>
#include <utility>

namespace coil {

NetEventQueue::SourceId NetEventQueue::Open() {
  std::lock_guard lock(m_mutex);
  m_open = ++m_lastSource;
  return m_open;
}

void NetEventQueue::BeginClose(SourceId source) {
  std::lock_guard lock(m_mutex);
  if (m_open == source) m_open = 0;
  m_closing = source;
  m_closingThread = std::this_thread::get_id();
}

void NetEventQueue::Close(SourceId source, bool ensureDisconnected) {
  std::lock_guard lock(m_mutex);
  if (ensureDisconnected && source != 0 && m_disconnected != source) {
    m_records.emplace_back(NetEventMessage::Type::OnDisconnected, std::string(), Zephcore::SharedBytes());
    m_disconnected = source;
  }
  if (m_open == source) m_open = 0;
  if (m_closing == source) {
    m_closing = 0;
    m_closingThread = std::thread::id();
  }
}

bool NetEventQueue::Push(SourceId source, NetEventMessage message) {
  std::lock_guard lock(m_mutex);
  // With source 1 closing on thread A, a push for 1 from A is accepted and the same push from
  // thread B is dropped.
  const bool accepted =
      source != 0 && (source == m_open || (source == m_closing && std::this_thread::get_id() == m_closingThread));
  if (!accepted) return false;
  if (message.type == NetEventMessage::Type::OnDisconnected) m_disconnected = source;
  m_records.push_back(std::move(message));
  return true;
}

// A record left in `into` would land back in the queue through the swap.
void NetEventQueue::TakeAll(std::vector<NetEventMessage>& into) {
  std::lock_guard lock(m_mutex);
  into.swap(m_records);
}

std::size_t NetEventQueue::Count() const {
  std::lock_guard lock(m_mutex);
  return m_records.size();
}

}  // namespace coil
