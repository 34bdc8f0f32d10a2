#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace coil::test {

// A WebSocket server on 127.0.0.1 and an ephemeral port, one thread per
// connection, for the client tests. By default every connection is upgraded
// and echoes each message as it came (text as text, binary as binary), except
// two text commands:
//
//   "close:<message>"   the server closes with code 1000 and that message
//   "big:<n>"           the server sends a binary message of n bytes
//   "flood:<count>:<n>" the server sends count binary messages of n bytes
//
// Options turn the upgrade into a refusal or a broken answer, and serve wss://
// with the certificate of TestCertificate.h.
class LoopbackWebSocketServer {
public:
  struct Options {
    bool tls = false;
    // Answer the upgrade with this status and reason instead of upgrading.
    int refuseStatus = 0;
    std::string refuseReason;
    // Answer 101 with a Sec-WebSocket-Accept that does not match the key.
    bool wrongAcceptKey = false;
    // Wait this long before answering the upgrade.
    std::chrono::milliseconds answerDelay{0};

    static Options Tls() {
      Options options;
      options.tls = true;
      return options;
    }
    static Options Refusing(int status, std::string reason, std::chrono::milliseconds delay = {}) {
      Options options;
      options.refuseStatus = status;
      options.refuseReason = std::move(reason);
      options.answerDelay = delay;
      return options;
    }
    static Options WrongAcceptKey() {
      Options options;
      options.wrongAcceptKey = true;
      return options;
    }
  };

  LoopbackWebSocketServer() : LoopbackWebSocketServer(Options{}) {}
  explicit LoopbackWebSocketServer(Options options);
  ~LoopbackWebSocketServer();
  LoopbackWebSocketServer(const LoopbackWebSocketServer&) = delete;
  LoopbackWebSocketServer& operator=(const LoopbackWebSocketServer&) = delete;

  int Port() const { return m_port; }
  // "ws://127.0.0.1:<port><path>", or wss:// with the tls option.
  std::string Url(const std::string& path = "/") const;
  // Connections accepted so far.
  int Accepted() const { return m_accepted.load(); }
  // Messages received so far, over every connection.
  int MessagesReceived() const { return m_received.load(); }

  struct Impl;

private:
  void AcceptLoop();

  std::unique_ptr<Impl> m_impl;
  int m_port = 0;
  std::atomic<int> m_accepted{0};
  std::atomic<int> m_received{0};
  std::atomic<bool> m_stopping{false};
  std::mutex m_mutex;
  std::vector<int> m_connectionFds;
  std::vector<std::thread> m_sessions;
  std::thread m_acceptor;
};

}  // namespace coil::test
