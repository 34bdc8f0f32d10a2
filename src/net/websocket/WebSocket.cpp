/*
 * Runs a client WebSocket connection as a chain of asynchronous steps on one strand: resolve,
 * connect, TLS handshake for secure addresses, upgrade, then a read loop beside a queue of writes.
 * The public object only forwards to a session, whose calls post to the strand; the phase, queue
 * and buffer therefore need no lock, and only the open flag, read from other threads, is atomic.
 * Pending operations hold a shared_ptr to the session, so it outlives the public object until they
 * finish. Completions check the phase to see whether they still count, and entering Ended keeps
 * onClose or onError from being raised twice.
 */
#include "net/websocket/WebSocket.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "net/tcp/IoService.h"

namespace coil::Web {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

constexpr char kUserAgent[] = "Coil";
// A close frame's reason holds at most 123 bytes.
constexpr std::size_t kMaxCloseReason = 123;

bool IsIpLiteral(const std::string& host) {
  error_code ec;
  asio::ip::make_address(host, ec);
  return !ec;
}

// Runs in the session's constructor, so an unreadable root certificate throws out of the WebSocket
// constructor instead of reaching onError.
std::unique_ptr<ssl::context> MakeTlsContext(const WebSocketSettings& settings) {
  auto context = std::make_unique<ssl::context>(ssl::context::tls_client);
  // With these versions switched off, the handshake needs TLS 1.2 or later.
  context->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                       ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
  context->set_default_verify_paths();
  for (const std::string& root : settings.trustedRoots) {
    error_code ec;
    context->add_certificate_authority(asio::buffer(root), ec);
    if (ec) throw std::invalid_argument("WebSocket: a trusted root certificate cannot be read: " + ec.message());
  }
  // An OpenSSL client does not verify by default; without this the handshake would succeed with a
  // certificate from an unknown issuer.
  context->set_verify_mode(ssl::verify_peer);
  return context;
}

}  // namespace

// One connection's state and work, always on its strand.
class WebSocket::Session {
public:
  virtual ~Session() = default;
  virtual void Start() = 0;
  virtual void Close(int code, std::string reason) = 0;
  virtual void Send(bool text, std::string payload) = 0;
  bool IsOpen() const { return m_open.load(std::memory_order_acquire); }

protected:
  // Written with release and read with acquire, because IsOpen may be called off the strand while
  // the phase may not be read there.
  std::atomic<bool> m_open{false};
};

namespace {

// Secure selects the stream layers at compile time. The TLS-only calls sit under if constexpr
// because a plain tcp_stream has no such members.
template <bool Secure>
class SessionOf final : public WebSocket::Session, public std::enable_shared_from_this<SessionOf<Secure>> {
  using Next = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using Stream = websocket::stream<Next>;

public:
  SessionOf(WebSocketAddress address, WebSocketHandlers handlers, WebSocketSettings settings)
      : m_address(std::move(address)),
        m_handlers(std::move(handlers)),
        m_settings(std::move(settings)),
        m_strand(asio::make_strand(Zephly::Tcp::IoService::Context())),
        m_resolver(m_strand),
        m_timer(m_strand) {
    if constexpr (Secure) {
      m_tls = MakeTlsContext(m_settings);
      m_ws = std::make_unique<Stream>(m_strand, *m_tls);
    } else {
      m_ws = std::make_unique<Stream>(m_strand);
    }
  }

  void Start() override {
    // The work starts here and not in the constructor because shared_from_this needs the owning
    // shared_ptr to exist already.
    asio::post(m_strand, [self = this->shared_from_this()] { self->Resolve(); });
  }

  void Close(int code, std::string reason) override {
    // A 200-byte reason keeps its first 123 bytes; the fixed-capacity string filled in DoClose
    // would throw on more.
    if (reason.size() > kMaxCloseReason) reason.resize(kMaxCloseReason);
    // No longer open from the caller's view at once; the strand catches up.
    m_open.store(false, std::memory_order_release);
    asio::post(m_strand, [self = this->shared_from_this(), code, reason = std::move(reason)]() mutable {
      self->DoClose(code, std::move(reason));
    });
  }

  void Send(bool text, std::string payload) override {
    asio::post(m_strand, [self = this->shared_from_this(), text, payload = std::move(payload)]() mutable {
      // Checked on the strand, not in the caller, so it sees the phase as it is when the frame's
      // turn comes. Before the connection opens the frame is queued and WriteNext returns at once;
      // OnUpgraded starts the queue.
      if (self->m_phase == Phase::Closing || self->m_phase == Phase::Ended) return;
      self->m_outgoing.push_back(Frame{text, std::move(payload)});
      self->WriteNext();
    });
  }

private:
  enum class Phase { Idle, Opening, Open, Closing, Ended };
  // Owns its payload, since async_write is given only a view of the bytes.
  struct Frame {
    bool text;
    std::string payload;
  };

  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(*m_ws); }

  void Resolve() {
    // A second Open finds a later phase and does nothing, and so does an Open after Close, which
    // finds Ended.
    if (m_phase != Phase::Idle) return;
    m_phase = Phase::Opening;
    // The resolver has no time-out of its own.
    m_timer.expires_after(m_settings.handshakeTimeout);
    m_timer.async_wait([self = this->shared_from_this()](error_code ec) {
      // An error here means the timer was cancelled, either by OnResolved or by DoClose.
      if (ec) return;
      self->m_resolveTimedOut = true;
      self->m_resolver.cancel();
    });
    m_resolver.async_resolve(m_address.host, m_address.port,
                             [self = this->shared_from_this()](error_code ec, tcp::resolver::results_type results) {
                               self->OnResolved(ec, std::move(results));
                             });
  }

  void OnResolved(error_code ec, tcp::resolver::results_type results) {
    m_timer.cancel();
    // DoClose may have ended the session while the resolver's completion was already on its way.
    if (m_phase != Phase::Opening) return;
    if (ec) {
      // Cancelling the resolver yields operation_aborted; the flag turns that into the time-out it
      // really was.
      if (m_resolveTimedOut) ec = beast::error::timeout;
      return Fail(ec);
    }
    // A fresh deadline for this step, so time spent resolving does not count against it. The
    // addresses found are tried in turn until one accepts.
    Lowest().expires_after(m_settings.handshakeTimeout);
    Lowest().async_connect(results, [self = this->shared_from_this()](error_code ec, const tcp::endpoint&) {
      self->OnConnected(ec);
    });
  }

  void OnConnected(error_code ec) {
    if (m_phase != Phase::Opening) return;
    if (ec) return Fail(ec);
    if constexpr (Secure) {
      SSL* native = m_ws->next_layer().native_handle();
      // The server name extension carries host names only, so a numeric address skips it. The call
      // returns 0 on failure and leaves its reason in OpenSSL's error queue.
      if (!IsIpLiteral(m_address.host) && !SSL_set_tlsext_host_name(native, m_address.host.c_str())) {
        return Fail(error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      }
      // Must be set before the handshake. Chain verification alone would accept a valid
      // certificate issued for a different host.
      m_ws->next_layer().set_verify_callback(ssl::host_name_verification(m_address.host));
      Lowest().expires_after(m_settings.handshakeTimeout);
      m_ws->next_layer().async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](error_code ec) {
        if (self->m_phase != Phase::Opening) return;
        if (ec) return self->Fail(ec);
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    // From here on the WebSocket stream keeps its own time-outs.
    Lowest().expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = m_settings.handshakeTimeout;
    // A quiet connection may stay open indefinitely. Pings would be sent only with an idle
    // time-out, so they are off too.
    timeouts.idle_timeout = websocket::stream_base::none();
    timeouts.keep_alive_pings = false;
    m_ws->set_option(timeouts);
    m_ws->set_option(websocket::stream_base::decorator(
        [](websocket::request_type& request) { request.set(beast::http::field::user_agent, kUserAgent); }));
    // A longer message makes the read fail with message_too_big, which OnRead reports in its own
    // words. A setting of 0 lifts the limit.
    m_ws->read_message_max(m_settings.maxMessageSize);
    // A default response reads as "200 OK": status 0 marks one never received.
    m_response.result(beast::http::status::unknown);
    m_ws->async_handshake(m_response, m_address.hostHeader, m_address.target,
                          [self = this->shared_from_this()](error_code ec) { self->OnUpgraded(ec); });
  }

  void OnUpgraded(error_code ec) {
    if (m_phase != Phase::Opening) {
      // Closed while upgrading: leave quietly.
      if (!ec) Lowest().close();
      return;
    }
    if (ec) {
      WebSocketFailure failure;
      const int status = static_cast<int>(m_response.result_int());
      if (status != 0) failure.response = UpgradeResponse{status, std::string(m_response.reason())};
      // A 403 gives a failure with the response and a null error. A time-out before any response
      // leaves the status at 0, so just the error is set.
      const bool declined = ec == websocket::error::upgrade_declined && status != 0 &&
                            m_response.result() != beast::http::status::switching_protocols;
      if (!declined) failure.error = std::make_exception_ptr(boost::system::system_error(ec));
      return End(std::move(failure));
    }
    m_response = {};
    m_phase = Phase::Open;
    // Set before onOpen so that the handler already sees IsOpen as true. Reading starts after
    // onOpen returns, so no message can precede it. A Close or Send made inside the handler is
    // posted and runs after this method, leaving the phase Open for Read and WriteNext.
    m_open.store(true, std::memory_order_release);
    if (m_handlers.onOpen) m_handlers.onOpen();
    Read();
    WriteNext();
  }

  void Read() {
    // Completes with one whole message, its fragments joined. Pings and the peer's close frame are
    // also handled inside this read, so one must stay pending while the connection is open.
    m_ws->async_read(m_buffer,
                     [self = this->shared_from_this()](error_code ec, std::size_t) { self->OnRead(ec); });
  }

  void OnRead(error_code ec) {
    if (m_phase == Phase::Ended) return;
    // A close of ours ends the pending read; the close's completion reports the end.
    if (m_phase == Phase::Closing && (ec == asio::error::operation_aborted || ec == websocket::error::closed)) return;
    if (ec == websocket::error::closed) return EndClosed();
    if (ec == websocket::error::message_too_big) {
      return End(WebSocketFailure{
          std::make_exception_ptr(std::length_error(
              "WebSocket: a received message is larger than the maximum message size of " +
              std::to_string(m_settings.maxMessageSize) + " bytes; the connection is closed")),
          std::nullopt});
    }
    if (ec) return Fail(ec);
    // A flat_buffer keeps its bytes contiguous, so one pointer and a size cover the message.
    const auto bytes = static_cast<const std::uint8_t*>(m_buffer.data().data());
    const std::size_t size = m_buffer.size();
    if (m_ws->got_text()) {
      if (m_handlers.onMessage) m_handlers.onMessage(std::string(reinterpret_cast<const char*>(bytes), size));
    } else if (m_handlers.onData) {
      m_handlers.onData(Zephcore::SharedBytes(Zephcore::Bytes(bytes, bytes + size)));
    }
    // The handlers got copies, so the bytes can go; left in place, they would be joined to the
    // front of the next message.
    m_buffer.consume(size);
    Read();
  }

  void WriteNext() {
    // The stream allows one write at a time. Send and OnWritten both come through here, and
    // m_writing keeps the second from starting early.
    if (m_writing || m_outgoing.empty() || m_phase != Phase::Open) return;
    m_writing = true;
    // The reference stays valid during the write: adding to the back of a deque does not move its
    // elements, and the front is popped only in OnWritten.
    const Frame& frame = m_outgoing.front();
    m_ws->text(frame.text);
    m_ws->async_write(asio::buffer(frame.payload),
                      [self = this->shared_from_this()](error_code ec, std::size_t) { self->OnWritten(ec); });
  }

  void OnWritten(error_code ec) {
    m_writing = false;
    m_outgoing.pop_front();
    if (ec) {
      // While closing, a failed write is left to the close's completion to report.
      if (m_phase == Phase::Open) Fail(ec);
      return;
    }
    WriteNext();
  }

  void DoClose(int code, std::string reason) {
    switch (m_phase) {
      case Phase::Idle:
      case Phase::Opening:
        // No handler is called here; completions that arrive later find Ended and return.
        m_phase = Phase::Ended;
        m_resolver.cancel();
        m_timer.cancel();
        Lowest().close();
        return;
      case Phase::Open: {
        m_phase = Phase::Closing;
        // Stored again because OnUpgraded may have run after Close cleared the flag and set it
        // back to true.
        m_open.store(false, std::memory_order_release);
        // Frames not yet started are dropped; one being written finishes first.
        if (m_writing) {
          m_outgoing.erase(m_outgoing.begin() + 1, m_outgoing.end());
        } else {
          m_outgoing.clear();
        }
        websocket::close_reason closeReason;
        closeReason.code = static_cast<std::uint16_t>(code);
        closeReason.reason.assign(reason.data(), reason.size());
        m_ws->async_close(closeReason,
                          [self = this->shared_from_this()](error_code ec) {
                            if (self->m_phase != Phase::Closing) return;
                            if (ec && ec != websocket::error::closed) return self->Fail(ec);
                            self->EndClosed();
                          });
        return;
      }
      // The first close wins: the destructor's going-away close after an explicit Close changes
      // nothing.
      case Phase::Closing:
      case Phase::Ended:
        return;
    }
  }

  // Ended by a close handshake, either side's: onClose with the peer's code and reason.
  void EndClosed() {
    m_phase = Phase::Ended;
    m_open.store(false, std::memory_order_release);
    const websocket::close_reason& reason = m_ws->reason();
    if (m_handlers.onClose) m_handlers.onClose(static_cast<int>(reason.code), std::string(reason.reason.data(), reason.reason.size()));
  }

  void Fail(error_code ec) {
    End(WebSocketFailure{std::make_exception_ptr(boost::system::system_error(ec)), std::nullopt});
  }

  // Closes the socket without a close frame. The phase changes first, so operations aborted by
  // that close find Ended and report nothing more.
  void End(WebSocketFailure failure) {
    if (m_phase == Phase::Ended) return;
    m_phase = Phase::Ended;
    m_open.store(false, std::memory_order_release);
    error_code ignored;
    Lowest().socket().close(ignored);
    if (m_handlers.onError) m_handlers.onError(failure);
  }

  const WebSocketAddress m_address;
  const WebSocketHandlers m_handlers;
  const WebSocketSettings m_settings;
  asio::strand<asio::io_context::executor_type> m_strand;
  tcp::resolver m_resolver;
  asio::steady_timer m_timer;
  // Declared before m_ws so that it is destroyed after the stream that refers to it.
  std::unique_ptr<ssl::context> m_tls;
  std::unique_ptr<Stream> m_ws;
  websocket::response_type m_response;
  beast::flat_buffer m_buffer;
  // While m_writing is set, the front element is the frame being written and must not be removed.
  std::deque<Frame> m_outgoing;
  bool m_writing = false;
  bool m_resolveTimedOut = false;
  Phase m_phase = Phase::Idle;
};

}  // namespace

WebSocket::WebSocket(std::string_view url, WebSocketHandlers handlers, WebSocketSettings settings)
    : m_address(WebSocketAddress::Parse(url)) {
  if (m_address.secure) {
    m_session = std::make_shared<SessionOf<true>>(m_address, std::move(handlers), std::move(settings));
  } else {
    m_session = std::make_shared<SessionOf<false>>(m_address, std::move(handlers), std::move(settings));
  }
}

// Posts the close and does not wait for it. The session owns the handlers and may still call them
// after this returns, so what they capture must not depend on this object.
WebSocket::~WebSocket() { m_session->Close(kGoingAway, {}); }

void WebSocket::Open() { m_session->Start(); }

void WebSocket::Close(int code, std::string reason) { m_session->Close(code, std::move(reason)); }

void WebSocket::Send(std::string text) { m_session->Send(true, std::move(text)); }

// The string serves as a plain byte container here; its stored length keeps zero bytes intact.
void WebSocket::Send(Zephcore::Bytes data) { m_session->Send(false, std::string(data.begin(), data.end())); }

bool WebSocket::IsOpen() const { return m_session->IsOpen(); }

}  // namespace coil::Web
