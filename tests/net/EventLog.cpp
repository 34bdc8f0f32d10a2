/*
 * Collects events from whichever threads raise them into one list guarded by a mutex, and lets a
 * test block until the list meets a condition. Watch subscribes handlers that call Add, which
 * appends an entry and wakes the waiters. The waiting methods all go through WaitFor, while the
 * queries work on a copy or on a list passed in.
 */
#include "EventLog.h"

#include "net/tcp/Errors.h"
#include "net/tcp/IoService.h"

namespace coil::test {

void EventLog::Add(std::string name, Zephcore::Bytes data, std::string text) {
  {
    // The inner block releases the mutex before notifying, so a woken waiter need not wait for it.
    // The thread check has to run here, on the thread that raises the event.
    std::lock_guard lock(m_mutex);
    m_entries.push_back(
        Entry{std::move(name), std::move(data), std::move(text), Zephly::Tcp::IoService::OnCompletionThread()});
  }
  m_changed.notify_all();
}

bool EventLog::WaitFor(const std::function<bool(const std::vector<Entry>&)>& done, std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  // The condition is tested before sleeping too, so events logged earlier count. It runs with the
  // mutex held and must not call Entries, Names or the one-argument Total, which would lock it
  // again.
  return m_changed.wait_for(lock, timeout, [&] { return done(m_entries); });
}

bool EventLog::WaitForCount(std::size_t count, std::chrono::milliseconds timeout) {
  return WaitFor([count](const std::vector<Entry>& entries) { return entries.size() >= count; }, timeout);
}

bool EventLog::WaitForName(const std::string& name, std::chrono::milliseconds timeout) {
  return WaitFor(
      [&](const std::vector<Entry>& entries) {
        for (const Entry& entry : entries)
          if (entry.name == name) return true;
        return false;
      },
      timeout);
}

std::vector<EventLog::Entry> EventLog::Entries() const {
  std::lock_guard lock(m_mutex);
  return m_entries;
}

std::vector<std::string> EventLog::Names() const {
  std::vector<std::string> names;
  for (const Entry& entry : Entries()) names.push_back(entry.name);
  return names;
}

std::size_t EventLog::Total(const std::string& name) const { return Total(Entries(), name); }

// Takes the list as an argument and locks nothing, so WaitForTotal can use it inside its
// condition.
std::size_t EventLog::Total(const std::vector<Entry>& entries, const std::string& name) {
  std::size_t total = 0;
  for (const Entry& entry : entries)
    if (entry.name == name) total += entry.data.size();
  return total;
}

std::size_t EventLog::Count(const std::vector<Entry>& entries, const std::string& name) {
  std::size_t count = 0;
  for (const Entry& entry : entries)
    if (entry.name == name) ++count;
  return count;
}

bool EventLog::WaitForTotal(const std::string& name, std::size_t bytes, std::chrono::milliseconds timeout) {
  return WaitFor([&](const std::vector<Entry>& entries) { return Total(entries, name) >= bytes; }, timeout);
}

// The handlers hold a plain pointer to this log, so it must outlive every raise of these events.
void EventLog::Watch(Zephly::Tcp::ITcpSocket& socket) {
  socket.OnConnecting().Add([this] { Add("OnConnecting"); });
  socket.OnConnected().Add([this] { Add("OnConnected"); });
  socket.OnDisconnected().Add([this] { Add("OnDisconnected"); });
  socket.OnError().Add(
      [this](const std::exception_ptr& error) { Add("OnError", {}, Zephcore::DescribeException(error)); });
  socket.OnReceiveBytes().Add([this](const Zephcore::Bytes& bytes) { Add("OnReceiveBytes", bytes); });
  socket.OnSendBytes().Add([this](const Zephcore::Bytes& bytes) { Add("OnSendBytes", bytes); });
}

void EventLog::Watch(Zephly::Tcp::TcpConnection& connection) {
  // The cast selects the socket overload; without it this method would call itself endlessly.
  Watch(static_cast<Zephly::Tcp::ITcpSocket&>(connection));
  connection.OnSendMessage().Add([this](const Zephcore::Bytes& bytes) { Add("OnSendMessage", bytes); });
  connection.OnReceiveMessage().Add([this](const Zephcore::Bytes& bytes) { Add("OnReceiveMessage", bytes); });
}

}  // namespace coil::test
