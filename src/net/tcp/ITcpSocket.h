#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "net/tcp/Bytes.h"
#include "net/tcp/Event.h"
#include "net/tcp/IBlockBuffer.h"

namespace coil::Zephly::Tcp {

class StreamSocket;

// An asynchronous TCP client connection (see TcpSocket).
class ITcpSocket {
public:
  using Endpoint = boost::asio::ip::tcp::endpoint;
  using Address = boost::asio::ip::address;
  using ErrorEvent = Event<const std::exception_ptr&>;
  // Send events carry the caller's or a fresh array for the length of the call.
  using BytesEvent = Event<const Zephcore::Bytes&>;
  // Receive events carry a shared immutable chunk that a subscriber may keep.
  using SharedBytesEvent = Event<const Zephcore::SharedBytes&>;

  virtual ~ITcpSocket() = default;

  virtual std::shared_ptr<StreamSocket> Socket() const = 0;
  virtual bool IsConnected() const = 0;
  virtual Zephcore::IBlockBuffer<std::uint8_t>& SendBuffer() = 0;
  virtual Zephcore::IBlockBuffer<std::uint8_t>& ReceiveBuffer() = 0;

  virtual Event<>& OnConnecting() = 0;
  virtual Event<>& OnConnected() = 0;
  virtual Event<>& OnDisconnected() = 0;
  virtual ErrorEvent& OnError() = 0;
  virtual SharedBytesEvent& OnReceiveBytes() = 0;
  virtual BytesEvent& OnSendBytes() = 0;

  virtual void Connect(const Endpoint& endpoint) = 0;
  virtual void Connect(const std::string& ip, int port) = 0;
  virtual void Connect(const Address& ip, int port) = 0;
  virtual void ConnectWWW(const std::string& www, int port) = 0;
  virtual void Send(const Zephcore::Bytes& bytes) = 0;
  virtual void Send(const Zephcore::Bytes& bytes, int index, int length) = 0;
  virtual void Disconnect() = 0;
  virtual void Dispose() = 0;
};

}  // namespace coil::Zephly::Tcp
