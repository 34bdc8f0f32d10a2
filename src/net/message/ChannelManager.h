#pragma once

#include <memory>
#include <string>

#include "net/tcp/Bytes.h"
#include "net/tcp/ITcpConnection.h"

namespace google::protobuf {
class MessageLite;
}

namespace coil::Zephly::Message {

// Named connections with one current channel that the typed message layer
// sends through. Static state without locks: use it from one thread.
class ChannelManager {
public:
  ChannelManager() = delete;

  // A name already present fails with ArgumentError.
  static void AddConnection(const std::string& name, std::shared_ptr<Tcp::ITcpConnection> tcpConnection);
  // Leaves the current channel alone, even when it was this connection.
  static void RemoveConnection(const std::string& name);
  // A name not present fails with KeyNotFoundError.
  static void SwitchChannel(const std::string& name);
  static std::shared_ptr<Tcp::ITcpConnection> CurrentChannel();

  // Through the current channel's package; nothing without a current channel.
  static void Send(const Zephcore::Bytes& bytes);
  // Raw bytes past the package; nothing without a current channel.
  static void Send(const Zephcore::Bytes& bytes, int index, int length);
  // Sends BuildFrame(obj) through Send(bytes).
  static void Send(const google::protobuf::MessageLite& obj);

  // The typed frame: the type's full name's byte length N (32-bit signed,
  // little-endian), the name in UTF-8, then the serialized message.
  static Zephcore::Bytes BuildFrame(const google::protobuf::MessageLite& obj);

  // Forgets every connection and the current channel.
  static void Reset();
};

}  // namespace coil::Zephly::Message
