#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace coil::Relay {

// The byte stream under a relay session: plain TCP, or a WebSocket whose
// binary messages carry the protocol's frames. Every handler runs on the
// stream's executor (a strand); one read and one write at a time.
class RelayStream {
public:
  using ReadHandler = std::function<void(const boost::system::error_code&, std::span<const std::uint8_t>)>;
  using DoneHandler = std::function<void(const boost::system::error_code&)>;

  virtual ~RelayStream() = default;
  virtual boost::asio::any_io_executor Executor() = 0;
  virtual std::string Peer() const = 0;
  // Whatever the stream needs before bytes flow (the WebSocket handshake).
  virtual void Open(DoneHandler done) = 0;
  // The bytes are valid until the handler returns.
  virtual void Read(ReadHandler handler) = 0;
  // The bytes must stay valid until the handler runs.
  virtual void Write(std::span<const std::uint8_t> bytes, DoneHandler handler) = 0;
  virtual void Close() = 0;
};

class TcpRelayStream final : public RelayStream {
public:
  explicit TcpRelayStream(boost::asio::ip::tcp::socket socket);
  boost::asio::any_io_executor Executor() override { return m_socket.get_executor(); }
  std::string Peer() const override { return m_peer; }
  void Open(DoneHandler done) override;
  void Read(ReadHandler handler) override;
  void Write(std::span<const std::uint8_t> bytes, DoneHandler handler) override;
  void Close() override;

private:
  boost::asio::ip::tcp::socket m_socket;
  std::string m_peer;
  std::array<std::uint8_t, 16384> m_buffer{};
};

class WebSocketRelayStream final : public RelayStream {
public:
  explicit WebSocketRelayStream(boost::asio::ip::tcp::socket socket);
  boost::asio::any_io_executor Executor() override { return m_ws.get_executor(); }
  std::string Peer() const override { return m_peer; }
  void Open(DoneHandler done) override;
  void Read(ReadHandler handler) override;
  void Write(std::span<const std::uint8_t> bytes, DoneHandler handler) override;
  void Close() override;

  // The largest WebSocket message taken from a client.
  static constexpr std::size_t kMaxMessage = 64u << 10;

private:
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> m_ws;
  std::string m_peer;
  boost::beast::flat_buffer m_buffer;
};

std::string PeerName(const boost::asio::ip::tcp::socket& socket);

}  // namespace coil::Relay
