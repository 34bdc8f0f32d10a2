#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/tcp/Bytes.h"
#include "net/websocket/WebSocketAddress.h"

namespace coil::Web {

struct WebSocketSettings {
  static constexpr std::size_t kDefaultMaxMessageSize = std::size_t{64} << 20;
  static constexpr std::chrono::seconds kDefaultHandshakeTimeout{30};

  // A received message past this many bytes fails the connection.
  std::size_t maxMessageSize = kDefaultMaxMessageSize;
  // PEM certificates trusted for wss:// besides the system store (for development servers).
  std::vector<std::string> trustedRoots;
  // Resolving, connecting, the TLS handshake and the upgrade each get this long;
  // so does the peer's answer to a close.
  std::chrono::seconds handshakeTimeout = kDefaultHandshakeTimeout;
};

// The HTTP response to the upgrade request.
struct UpgradeResponse {
  int statusCode = 0;
  std::string statusMessage;
};

// Why a connection failed. A declined upgrade (a complete response whose
// status is not 101) comes with the response and no error object: the
// response says why. Every other failure carries an error object, and the
// response too when one was read (a 101 with a wrong accept key, say).
struct WebSocketFailure {
  std::exception_ptr error;
  std::optional<UpgradeResponse> response;
};

// What a connection raises, on the networking layer's I/O threads. After
// onClose or onError nothing more is raised; a connection closed by Close
// before it opened raises nothing.
struct WebSocketHandlers {
  std::function<void()> onOpen;
  std::function<void(std::string text)> onMessage;
  std::function<void(Zephcore::SharedBytes data)> onData;
  std::function<void(int code, std::string reason)> onClose;
  std::function<void(const WebSocketFailure& failure)> onError;
};

// A WebSocket client connection (RFC 6455) for ws:// and wss://, on the
// completion threads of Zephly::Tcp::IoService. wss:// verifies the server's
// certificate and host name against the system store and the settings' roots.
// Opening resolves, connects and upgrades without blocking the caller; frames
// sent before the connection opens wait and go once it is open, and frames
// sent after it has ended are dropped. The object may be dropped at any time:
// the connection is then closed, and work still in flight finishes on its own.
class WebSocket {
public:
  // Parses the address; throws WebSocketAddressError before anything is made.
  WebSocket(std::string_view url, WebSocketHandlers handlers, WebSocketSettings settings = {});
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // Starts opening; does nothing when already started.
  void Open();
  // Closes with the code and reason: an open connection sends its close frame
  // and raises onClose with the peer's answer; one still opening stops silently.
  void Close(int code = kNormalClosure, std::string reason = {});
  void Send(std::string text);
  void Send(Zephcore::Bytes data);

  // Whether the upgrade has completed and the connection has not ended or begun closing.
  bool IsOpen() const;
  const WebSocketAddress& Address() const { return m_address; }

  static constexpr int kNormalClosure = 1000;
  static constexpr int kGoingAway = 1001;

  class Session;

private:
  WebSocketAddress m_address;
  std::shared_ptr<Session> m_session;
};

}  // namespace coil::Web
