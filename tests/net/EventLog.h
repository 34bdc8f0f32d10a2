#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/tcp/Bytes.h"
#include "net/tcp/TcpConnection.h"

namespace coil::test {

using namespace std::chrono_literals;

// Records the events of a socket or connection, with the data they carried and
// whether they were raised on a completion thread, and lets the test wait.
class EventLog {
public:
  struct Entry {
    std::string name;
    Zephcore::Bytes data;
    std::string text;
    bool onCompletionThread = false;
  };

  void Add(std::string name, Zephcore::Bytes data = {}, std::string text = {});

  // Waits until the predicate holds for the entries so far.
  bool WaitFor(const std::function<bool(const std::vector<Entry>&)>& done, std::chrono::milliseconds timeout = 10s);
  bool WaitForCount(std::size_t count, std::chrono::milliseconds timeout = 10s);
  bool WaitForName(const std::string& name, std::chrono::milliseconds timeout = 10s);

  std::vector<Entry> Entries() const;
  std::vector<std::string> Names() const;
  std::size_t Total(const std::string& name) const;  // bytes carried by all events of that name
  static std::size_t Total(const std::vector<Entry>& entries, const std::string& name);
  static std::size_t Count(const std::vector<Entry>& entries, const std::string& name);
  bool WaitForTotal(const std::string& name, std::size_t bytes, std::chrono::milliseconds timeout = 10s);

  // Subscribes to the six socket events.
  void Watch(Zephly::Tcp::ITcpSocket& socket);
  // The six socket events and the two message events.
  void Watch(Zephly::Tcp::TcpConnection& connection);

private:
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<Entry> m_entries;
};

}  // namespace coil::test
