/*
 * Directs outgoing traffic to one selected connection out of a named set. Connections are added
 * first, SwitchChannel selects one, and the Send overloads then forward to it; a Protocol Buffers
 * message is serialized and framed on the way. The map and the selection share one static object.
 */
#include "net/message/ChannelManager.h"

#include <google/protobuf/message_lite.h>

#include <limits>
#include <unordered_map>

#include "net/message/ProtobufSerializer.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

struct Channels {
  std::unordered_map<std::string, std::shared_ptr<Tcp::ITcpConnection>> _connections;
  // Holds its own share, so the selected connection stays alive and in use after its name is
  // removed from the map.
  std::shared_ptr<Tcp::ITcpConnection> _tcpConnection;
};

Channels& State() {
  static Channels channels;
  return channels;
}

}  // namespace

void ChannelManager::AddConnection(const std::string& name, std::shared_ptr<Tcp::ITcpConnection> tcpConnection) {
  if (!tcpConnection) throw Zephcore::ArgumentNullError("ChannelManager.AddConnection: tcpConnection is null");
  // On a duplicate name the connection added earlier stays in the map.
  if (!State()._connections.emplace(name, std::move(tcpConnection)).second) {
    throw Zephcore::ArgumentError("ChannelManager.AddConnection: a connection named \"" + name +
                                  "\" was already added");
  }
}

void ChannelManager::RemoveConnection(const std::string& name) { State()._connections.erase(name); }

// A failed lookup throws before the assignment, so the previous channel stays selected.
void ChannelManager::SwitchChannel(const std::string& name) {
  auto& connections = State()._connections;
  auto it = connections.find(name);
  if (it == connections.end()) {
    throw Zephcore::KeyNotFoundError("ChannelManager.SwitchChannel: no connection named \"" + name + "\"");
  }
  State()._tcpConnection = it->second;
}

std::shared_ptr<Tcp::ITcpConnection> ChannelManager::CurrentChannel() { return State()._tcpConnection; }

void ChannelManager::Send(const Zephcore::Bytes& bytes) {
  // The local shared_ptr keeps the connection alive through the call, even if the selection
  // changes meanwhile.
  if (auto channel = State()._tcpConnection) channel->Send(bytes);
}

void ChannelManager::Send(const Zephcore::Bytes& bytes, int index, int length) {
  if (auto channel = State()._tcpConnection) channel->Send(bytes, index, length);
}

// The frame is built before the channel is looked up, so a message that cannot be serialized
// throws even without a current channel.
void ChannelManager::Send(const google::protobuf::MessageLite& obj) { Send(BuildFrame(obj)); }

Zephcore::Bytes ChannelManager::BuildFrame(const google::protobuf::MessageLite& obj) {
  const std::string name = obj.GetTypeName();
  const Zephcore::Bytes body = ProtobufSerializer::Serialize(obj);
  // Keeps the length within the signed 32-bit prefix and makes the narrowing below lossless.
  if (name.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw Zephcore::ArgumentError("ChannelManager.BuildFrame: type name too long");
  }
  const auto length = static_cast<std::uint32_t>(name.size());
  Zephcore::Bytes frame;
  frame.reserve(4 + name.size() + body.size());
  // Lowest byte first: a 300-byte name gives 2C 01 00 00. The body gets no length of its own and
  // runs to the end of the frame.
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  frame.insert(frame.end(), name.begin(), name.end());
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

void ChannelManager::Reset() {
  State()._connections.clear();
  State()._tcpConnection.reset();
}

}  // namespace coil::Zephly::Message
