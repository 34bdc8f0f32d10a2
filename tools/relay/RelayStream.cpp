/*
 * Moves bytes between a client's socket and a handler, either straight over TCP or inside
 * WebSocket messages. A caller runs Open, waits for its handler, and then starts reads and writes.
 * Each stream has one receive buffer that the next Read overwrites, and the read completion
 * captures a bare this, so the stream must outlive a pending read.
 */
#include "RelayStream.h"

#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

namespace coil::Relay {

std::string PeerName(const boost::asio::ip::tcp::socket& socket) {
  boost::system::error_code ignored;
  const auto endpoint = socket.remote_endpoint(ignored);
  return endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
}

// m_peer is read from m_socket, not from the moved-from parameter, which relies on m_socket being
// declared first.
TcpRelayStream::TcpRelayStream(boost::asio::ip::tcp::socket socket)
    : m_socket(std::move(socket)), m_peer(PeerName(m_socket)) {}

// There is no handshake, so done runs before Open returns; the WebSocket version calls it later.
void TcpRelayStream::Open(DoneHandler done) { done({}); }

void TcpRelayStream::Read(ReadHandler handler) {
  m_socket.async_read_some(boost::asio::buffer(m_buffer),
                           [this, handler = std::move(handler)](const boost::system::error_code& error, std::size_t n) {
                             handler(error, std::span<const std::uint8_t>(m_buffer.data(), error ? 0 : n));
                           });
}

void TcpRelayStream::Write(std::span<const std::uint8_t> bytes, DoneHandler handler) {
  // async_write repeats partial sends until all bytes are out or an error occurs, so the handler
  // runs once per call.
  boost::asio::async_write(m_socket, boost::asio::buffer(bytes.data(), bytes.size()),
                           [handler = std::move(handler)](const boost::system::error_code& error, std::size_t) {
                             handler(error);
                           });
}

void TcpRelayStream::Close() {
  boost::system::error_code ignored;
  m_socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  m_socket.close(ignored);
}

WebSocketRelayStream::WebSocketRelayStream(boost::asio::ip::tcp::socket socket)
    : m_ws(std::move(socket)), m_peer(PeerName(m_ws.next_layer())) {
  m_ws.binary(true);
  m_ws.read_message_max(kMaxMessage);
  m_ws.set_option(boost::beast::websocket::stream_base::timeout::suggested(boost::beast::role_type::server));
}

void WebSocketRelayStream::Open(DoneHandler done) {
  m_ws.async_accept([done = std::move(done)](const boost::system::error_code& error) { done(error); });
}

void WebSocketRelayStream::Read(ReadHandler handler) {
  // async_read appends to the buffer, so without this the previous message would be delivered
  // again in front of the new one.
  m_buffer.clear();
  m_ws.async_read(m_buffer, [this, handler = std::move(handler)](const boost::system::error_code& error, std::size_t) {
    const auto data = m_buffer.data();
    handler(error, error ? std::span<const std::uint8_t>()
                         : std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()));
  });
}

void WebSocketRelayStream::Write(std::span<const std::uint8_t> bytes, DoneHandler handler) {
  m_ws.async_write(boost::asio::buffer(bytes.data(), bytes.size()),
                   [handler = std::move(handler)](const boost::system::error_code& error, std::size_t) {
                     handler(error);
                   });
}

void WebSocketRelayStream::Close() {
  boost::system::error_code ignored;
  // This drops the TCP connection directly, without a WebSocket close frame; pending operations
  // then finish with an error.
  m_ws.next_layer().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
  m_ws.next_layer().close(ignored);
}

}  // namespace coil::Relay
