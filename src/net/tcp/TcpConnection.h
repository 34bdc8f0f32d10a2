#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "net/tcp/IPackage.h"
#include "net/tcp/ITcpConnection.h"
#include "net/tcp/TcpSocket.h"

namespace coil::Zephly::Tcp {

// A TcpSocket whose messages pass through a package: Send(bytes) raises
// OnSendMessage and sends what the package packs, and every received chunk is
// unpacked into OnReceiveMessage events on the completion thread, under the
// receive-buffer lock, so messages arrive one at a time and in order. A message
// that the package passes through unchanged during Unpack shares the received
// chunk's array; every other message is copied.
//
// The plugin map has no lock of its own: add and remove plugins from one thread.
class TcpConnection : public TcpSocket, public ITcpConnection {
public:
  static constexpr int BufferSize = 65536;

  explicit TcpConnection(std::shared_ptr<IPackage> package);
  static std::shared_ptr<TcpConnection> Create(std::shared_ptr<IPackage> package) {
    return std::make_shared<TcpConnection>(std::move(package));
  }

  BytesEvent& OnSendMessage() override { return m_onSendMessage; }
  SharedBytesEvent& OnReceiveMessage() override { return m_onReceiveMessage; }

  // Raises OnSendMessage on the caller's thread, then sends every array the
  // package packs through the socket's own Send. A message that would take
  // the send backlog past its limit raises OnError instead (see TcpSocket::Send).
  void Send(const Zephcore::Bytes& bytes) override;
  // Sends raw bytes: no package and no OnSendMessage.
  using TcpSocket::Send;

  // Sets the plugin's connection, then adds it; a name already present fails
  // with ArgumentError (the plugin's connection is set by then).
  void AddPlugin(const std::shared_ptr<IPlugin>& plugin) override;
  // Removes the name if present; the plugin keeps its connection.
  void RemovePlugin(const std::string& name) override;
  bool IsPluginExist(const std::string& name) const override;
  // Fails with KeyNotFoundError for a name that is not present.
  std::shared_ptr<IPlugin> GetPlugin(const std::string& name) const override;

protected:
  void SocketReceiveHandler(const Zephcore::SharedBytes& bytes);
  // The continuation of Unpack: raises OnReceiveMessage with one message,
  // sharing chunk's array when the message is that chunk (null: copied).
  void RelayMessage(const Zephcore::Bytes& message, const Zephcore::SharedBytes* chunk);
  void SendEvent(const Zephcore::Bytes& bytes);
  void ReceiveEvent(const Zephcore::SharedBytes& bytes);

private:
  class MessageRelay;

  BytesEvent m_onSendMessage;
  SharedBytesEvent m_onReceiveMessage;
  const std::shared_ptr<IPackage> _package;
  std::unordered_map<std::string, std::shared_ptr<IPlugin>> _plugins;
  // The continuation handed to every Unpack (a MessageRelay), made once so
  // that unpacking a chunk allocates nothing.
  Zephcore::BytesCallback m_relay;
};

}  // namespace coil::Zephly::Tcp
