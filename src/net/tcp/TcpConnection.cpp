#include "net/tcp/TcpConnection.h"

#include <utility>

namespace coil::Zephly::Tcp {

// The continuation of Unpack. While the package's Unpack runs it carries the
// chunk being unpacked; a copy, which a package keeps to pass messages on
// after Unpack returned, carries none, since that chunk is gone by then.
class TcpConnection::MessageRelay {
public:
  explicit MessageRelay(TcpConnection& connection) : m_connection(&connection) {}
  MessageRelay(const MessageRelay& other) : m_connection(other.m_connection) {}
  MessageRelay& operator=(const MessageRelay& other) {
    m_connection = other.m_connection;
    m_chunk = nullptr;
    return *this;
  }

  void operator()(const Zephcore::Bytes& message) const { m_connection->RelayMessage(message, m_chunk); }

  // Carries chunk until the scope ends, also when Unpack fails; then the
  // chunk of an Unpack that this one ran inside again.
  class Unpacking {
  public:
    Unpacking(MessageRelay& relay, const Zephcore::SharedBytes& chunk)
        : m_relay(relay), m_outer(std::exchange(relay.m_chunk, &chunk)) {}
    ~Unpacking() { m_relay.m_chunk = m_outer; }
    Unpacking(const Unpacking&) = delete;
    Unpacking& operator=(const Unpacking&) = delete;

  private:
    MessageRelay& m_relay;
    const Zephcore::SharedBytes* m_outer;
  };

private:
  TcpConnection* m_connection;
  const Zephcore::SharedBytes* m_chunk = nullptr;
};

TcpConnection::TcpConnection(std::shared_ptr<IPackage> package) : TcpSocket(BufferSize), _package(std::move(package)) {
  if (!_package) throw Zephcore::ArgumentNullError("TcpConnection: package is null");
  m_relay = MessageRelay(*this);
  OnReceiveBytes().Add([this](const Zephcore::SharedBytes& bytes) { SocketReceiveHandler(bytes); });
}

void TcpConnection::Send(const Zephcore::Bytes& bytes) {
  // Refused before OnSendMessage, so that a message that is not sent is not
  // reported as sent. A package that makes it longer may still see the
  // packed bytes refused.
  if (RefuseOverBacklog(std::ssize(bytes))) return;
  SendEvent(bytes);
  _package->Pack(bytes, [this](const Zephcore::Bytes& packed) { TcpSocket::Send(packed); });
}

void TcpConnection::SocketReceiveHandler(const Zephcore::SharedBytes& bytes) {
  // Receives run one at a time under the receive-buffer lock, so the one
  // relay carries one chunk at a time.
  const MessageRelay::Unpacking unpacking(*m_relay.target<MessageRelay>(), bytes);
  _package->Unpack(bytes.View(), m_relay);
}

void TcpConnection::RelayMessage(const Zephcore::Bytes& message, const Zephcore::SharedBytes* chunk) {
  // The chunk itself passed on is shared (an immutable array that is alive);
  // any other message is copied once, and only when somebody listens.
  if (chunk != nullptr && &message == &chunk->View()) {
    ReceiveEvent(*chunk);
  } else if (m_onReceiveMessage.HasSubscribers()) {
    ReceiveEvent(Zephcore::SharedBytes(Zephcore::Bytes(message)));
  }
}

void TcpConnection::SendEvent(const Zephcore::Bytes& bytes) {
  if (m_onSendMessage.HasSubscribers()) m_onSendMessage.Raise(bytes);
}

void TcpConnection::ReceiveEvent(const Zephcore::SharedBytes& bytes) {
  if (m_onReceiveMessage.HasSubscribers()) m_onReceiveMessage.Raise(bytes);
}

void TcpConnection::AddPlugin(const std::shared_ptr<IPlugin>& plugin) {
  if (!plugin) throw Zephcore::ArgumentNullError("TcpConnection.AddPlugin: plugin is null");
  plugin->TcpConnection(std::dynamic_pointer_cast<ITcpConnection>(shared_from_this()));
  if (!_plugins.emplace(plugin->Name(), plugin).second) {
    throw Zephcore::ArgumentError("TcpConnection.AddPlugin: a plugin named \"" + plugin->Name() +
                                  "\" was already added");
  }
}

void TcpConnection::RemovePlugin(const std::string& name) { _plugins.erase(name); }

bool TcpConnection::IsPluginExist(const std::string& name) const { return _plugins.contains(name); }

std::shared_ptr<IPlugin> TcpConnection::GetPlugin(const std::string& name) const {
  auto it = _plugins.find(name);
  if (it == _plugins.end()) throw Zephcore::KeyNotFoundError("TcpConnection.GetPlugin: no plugin named \"" + name + "\"");
  return it->second;
}

}  // namespace coil::Zephly::Tcp
