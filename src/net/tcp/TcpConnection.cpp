#include "net/tcp/TcpConnection.h"

#include <utility>

namespace coil::Zephly::Tcp {
namespace {

// The chunk whose Unpack runs on this thread, if any.
thread_local const Zephcore::SharedBytes* t_unpacking = nullptr;

// Sets the thread's unpacking chunk for one Unpack call and restores the
// previous one, also when the call fails.
class UnpackingScope {
public:
  explicit UnpackingScope(const Zephcore::SharedBytes& chunk) : m_previous(std::exchange(t_unpacking, &chunk)) {}
  ~UnpackingScope() { t_unpacking = m_previous; }
  UnpackingScope(const UnpackingScope&) = delete;
  UnpackingScope& operator=(const UnpackingScope&) = delete;

private:
  const Zephcore::SharedBytes* m_previous;
};

}  // namespace

TcpConnection::TcpConnection(std::shared_ptr<IPackage> package) : TcpSocket(BufferSize), _package(std::move(package)) {
  if (!_package) throw Zephcore::ArgumentNullError("TcpConnection: package is null");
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
  // The relay captures only `this`, which std::function keeps without
  // allocating; the chunk reaches it through the thread's unpacking slot.
  const UnpackingScope unpacking(bytes);
  _package->Unpack(bytes.View(), [this](const Zephcore::Bytes& message) { RelayMessage(message); });
}

void TcpConnection::RelayMessage(const Zephcore::Bytes& message) {
  // A message at the address of a chunk being unpacked on this thread is that
  // chunk (an immutable array that is alive), so it is shared; any other
  // message, also one that a package passes on after Unpack returned, is
  // copied once, and only when somebody listens.
  const Zephcore::SharedBytes* chunk = t_unpacking;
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
