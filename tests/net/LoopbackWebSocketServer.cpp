#include "LoopbackWebSocketServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

#include "TestCertificate.h"

namespace coil::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Options = LoopbackWebSocketServer::Options;

constexpr std::string_view kCloseCommand = "close:";
constexpr std::string_view kBigCommand = "big:";
constexpr std::string_view kFloodCommand = "flood:";
// A Sec-WebSocket-Accept value that matches no key.
constexpr char kWrongAcceptKey[] = "bm90IHRoZSByaWdodCBrZXk=";

template <class Stream>
void AnswerWithoutUpgrade(Stream& stream, const http::request<http::string_body>& request, const Options& options) {
  if (options.wrongAcceptKey) {
    http::response<http::empty_body> response{http::status::switching_protocols, request.version()};
    response.set(http::field::upgrade, "websocket");
    response.set(http::field::connection, "upgrade");
    response.set(http::field::sec_websocket_accept, kWrongAcceptKey);
    http::write(stream, response);
    return;
  }
  http::response<http::string_body> response{static_cast<http::status>(options.refuseStatus), request.version()};
  response.reason(options.refuseReason);
  response.body() = "refused";
  response.keep_alive(false);
  response.prepare_payload();
  http::write(stream, response);
}

template <class Next>
void Serve(websocket::stream<Next>& ws, std::atomic<int>& received, const Options& options) {
  if constexpr (!std::is_same_v<Next, tcp::socket>) ws.next_layer().handshake(ssl::stream_base::server);
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  http::read(ws.next_layer(), buffer, request);
  std::this_thread::sleep_for(options.answerDelay);
  if (options.wrongAcceptKey || options.refuseStatus != 0) {
    AnswerWithoutUpgrade(ws.next_layer(), request, options);
    // Until the client gives up.
    beast::error_code ignored;
    http::read(ws.next_layer(), buffer, request, ignored);
    return;
  }
  ws.accept(request);
  for (;;) {
    beast::flat_buffer message;
    ws.read(message);
    ++received;
    const bool text = ws.got_text();
    const std::string payload = beast::buffers_to_string(message.data());
    if (text && payload.starts_with(kCloseCommand)) {
      ws.close(websocket::close_reason(websocket::close_code::normal, payload.substr(kCloseCommand.size())));
      return;
    }
    if (text && payload.starts_with(kBigCommand)) {
      ws.binary(true);
      ws.write(asio::buffer(std::string(std::stoul(payload.substr(kBigCommand.size())), 'x')));
      continue;
    }
    if (text && payload.starts_with(kFloodCommand)) {
      const std::size_t separator = payload.find(':', kFloodCommand.size());
      const std::size_t count = std::stoul(payload.substr(kFloodCommand.size(), separator - kFloodCommand.size()));
      const std::string flood(std::stoul(payload.substr(separator + 1)), 'f');
      ws.binary(true);
      for (std::size_t i = 0; i < count; ++i) ws.write(asio::buffer(flood));
      continue;
    }
    ws.text(text);
    ws.write(message.data());
  }
}

}  // namespace

struct LoopbackWebSocketServer::Impl {
  asio::io_context context;
  tcp::acceptor acceptor{context};
  std::optional<ssl::context> tls;
  Options options;
  int listenFd = -1;
};

LoopbackWebSocketServer::LoopbackWebSocketServer(Options options) : m_impl(std::make_unique<Impl>()) {
  m_impl->options = std::move(options);
  if (m_impl->options.tls) {
    m_impl->tls.emplace(ssl::context::tls_server);
    m_impl->tls->use_certificate_chain(asio::buffer(std::string_view(kTestCertificatePem)));
    m_impl->tls->use_private_key(asio::buffer(std::string_view(kTestPrivateKeyPem)), ssl::context::pem);
  }
  const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  m_impl->acceptor.open(endpoint.protocol());
  m_impl->acceptor.bind(endpoint);
  m_impl->acceptor.listen();
  m_impl->listenFd = m_impl->acceptor.native_handle();
  m_port = m_impl->acceptor.local_endpoint().port();
  m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackWebSocketServer::~LoopbackWebSocketServer() {
  m_stopping = true;
  ::shutdown(m_impl->listenFd, SHUT_RDWR);
  m_acceptor.join();
  {
    std::lock_guard lock(m_mutex);
    for (int fd : m_connectionFds) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& session : m_sessions) session.join();
}

std::string LoopbackWebSocketServer::Url(const std::string& path) const {
  return std::string(m_impl->options.tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackWebSocketServer::AcceptLoop() {
  for (;;) {
    beast::error_code ec;
    tcp::socket socket = m_impl->acceptor.accept(ec);
    if (ec || m_stopping) return;
    const int fd = socket.native_handle();
    ++m_accepted;
    std::lock_guard lock(m_mutex);
    m_connectionFds.push_back(fd);
    m_sessions.emplace_back([this, fd, socket = std::move(socket)]() mutable {
      const auto run = [&](auto& ws) {
        try {
          Serve(ws, m_received, m_impl->options);
        } catch (const std::exception&) {
          // The client went away or broke the protocol: the connection ends.
        }
        // Off the list before the socket closes, so that its number, once
        // reused, is never shut down by the destructor.
        std::lock_guard lock(m_mutex);
        m_connectionFds.erase(std::find(m_connectionFds.begin(), m_connectionFds.end(), fd));
      };
      if (m_impl->tls) {
        websocket::stream<beast::ssl_stream<tcp::socket>> ws(std::move(socket), *m_impl->tls);
        run(ws);
      } else {
        websocket::stream<tcp::socket> ws(std::move(socket));
        run(ws);
      }
    });
  }
}

}  // namespace coil::test
