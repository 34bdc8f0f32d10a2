/*
 * Connects script callbacks to the socket component and forwards script operations to it. The
 * callbacks live in a shared Callbacks object rather than in the manager, so events keep their
 * destination when the manager is destroyed before the component. Events travel from the component
 * through the forwarders set up in the constructor into a slot. Operations go the other way
 * through LiveComponent, which turns them into a logged warning once the component is gone.
 */
#include "net/NetManagerZephlyCS.h"

#include <stdexcept>
#include <utility>

#include "diag/Log.h"
#include "events/CallbackSlot.h"

namespace coil {

struct NetManagerZephlyCS::Callbacks {
  CallbackSlot<> onConnecting;
  CallbackSlot<> onConnected;
  CallbackSlot<> onDisconnected;
  CallbackSlot<const std::string&> onError;
  CallbackSlot<const Zephcore::Bytes&> onSendMessage;
  CallbackSlot<const Zephcore::Bytes&> onReceiveMessage;
  CallbackSlot<> onReset;
  CallbackSlot<const Zephcore::Bytes&, const Zephcore::BytesCallback&> onPack;
  CallbackSlot<const Zephcore::Bytes&, const Zephcore::BytesCallback&> onUnpack;
};

namespace {

// Turns a null component into an exception, so that the delegating constructor below can bind a
// reference and the member initializers never see a missing component.
SocketComp& CreateSocketComp() {
  SocketComp* component = SocketComp::CreateSocket();
  if (component == nullptr) {
    throw std::runtime_error("NetManagerZephlyCS: cannot make the socket component (is there an engine with \"RUV\"?)");
  }
  return *component;
}

}  // namespace

NetManagerZephlyCS::NetManagerZephlyCS() : NetManagerZephlyCS(CreateSocketComp()) {}

NetManagerZephlyCS::NetManagerZephlyCS(SocketComp& socketComp)
    : m_socketComp(&socketComp),
      m_pack(std::make_shared<PackageExample>()),
      m_callbacks(std::make_shared<Callbacks>()),
      m_requests(Handle<Component>(&socketComp), "NetManagerZephlyCS") {
  SocketComp* component = &socketComp;
  component->SetPackage(m_pack);
  // The forwarders capture this shared pointer and not `this`, because the component can outlive
  // the manager. They look the slot up on each event, so a callback registered or replaced later
  // takes effect without touching the component again.
  std::shared_ptr<Callbacks> callbacks = m_callbacks;
  component->OnConnecting([callbacks] { callbacks->onConnecting(); });
  component->OnConnected([callbacks] { callbacks->onConnected(); });
  component->OnDisconnected([callbacks] { callbacks->onDisconnected(); });
  component->OnSendMessage([callbacks](const Zephcore::Bytes& bytes) { callbacks->onSendMessage(bytes); });
  component->OnReceiveMessage(
      [callbacks](const Zephcore::Bytes& bytes) { callbacks->onReceiveMessage(bytes); });
  component->OnError([callbacks](const std::string& text) { callbacks->onError(text); });
}

void NetManagerZephlyCS::RegConnectingCallback(Callback cb) { m_callbacks->onConnecting.Set(std::move(cb)); }
void NetManagerZephlyCS::RegConnectedCallback(Callback cb) { m_callbacks->onConnected.Set(std::move(cb)); }
void NetManagerZephlyCS::RegDisconnectedCallback(Callback cb) { m_callbacks->onDisconnected.Set(std::move(cb)); }
void NetManagerZephlyCS::RegOnErrorallback(ErrorCallback cb) { m_callbacks->onError.Set(std::move(cb)); }
void NetManagerZephlyCS::RegOnSendMessageMessage(BytesCallback cb) { m_callbacks->onSendMessage.Set(std::move(cb)); }
void NetManagerZephlyCS::RegOnReceiveMessageMessage(BytesCallback cb) {
  m_callbacks->onReceiveMessage.Set(std::move(cb));
}
void NetManagerZephlyCS::RegResetCallback(Callback cb) { m_callbacks->onReset.Set(std::move(cb)); }

void NetManagerZephlyCS::RegOnPack(PackCallback cb) {
  // Tested before the move, since a moved-from std::function is left in an unspecified state and
  // could no longer tell whether a callback was given.
  const bool set = static_cast<bool>(cb);
  m_callbacks->onPack.Set(std::move(cb));
  // The script function stays in the slot and the package gets only a relay to it. An empty
  // callback gives the package an empty function too, instead of a relay that leads to an empty
  // slot.
  m_pack->SetPackCB(set ? Relay(&Callbacks::onPack) : PackCallback());
}

void NetManagerZephlyCS::RegOnUnpack(PackCallback cb) {
  const bool set = static_cast<bool>(cb);
  m_callbacks->onUnpack.Set(std::move(cb));
  m_pack->SetUnPackCB(set ? Relay(&Callbacks::onUnpack) : PackCallback());
}

// The pointer to member picks the slot, so one relay body serves both directions: RegOnPack passes
// &Callbacks::onPack and RegOnUnpack passes &Callbacks::onUnpack. The weak pointer keeps the
// package from owning the script functions; a strong one could make the package's last release,
// possibly on an I/O thread, destroy them.
NetManagerZephlyCS::PackCallback NetManagerZephlyCS::Relay(PackSlot Callbacks::*slot) const {
  return [callbacks = std::weak_ptr<Callbacks>(m_callbacks), slot](const Zephcore::Bytes& bytes,
                                                                   const Zephcore::BytesCallback& reply) {
    // Once the callbacks are gone the lock yields null and the relay returns without calling
    // `reply`.
    if (std::shared_ptr<Callbacks> held = callbacks.lock()) (held.get()->*slot)(bytes, reply);
  };
}

void NetManagerZephlyCS::Reset() { m_callbacks->onReset(); }

// Returns null after logging, so callers must test the result before using it. The operation name
// appears only in the warning text.
SocketComp* NetManagerZephlyCS::LiveComponent(const char* operation) const {
  SocketComp* component = m_socketComp.Get();
  if (component == nullptr) {
    Halden::Log::Waring(std::string("NetManagerZephlyCS.") + operation +
                            ": ignored, a newer NetManagerZephlyCS has replaced this one's socket component",
                        "SocketComp");
  }
  return component;
}

void NetManagerZephlyCS::ConnectIPPort(const std::string& ip, int port) {
  if (SocketComp* component = LiveComponent("ConnectIPPort")) component->Connect(ip, port);
}

void NetManagerZephlyCS::ConnectWWW(const std::string& ip, int port) {
  if (SocketComp* component = LiveComponent("ConnectWWW")) component->ConnectWWW(ip, port);
}

void NetManagerZephlyCS::Disconnect() {
  if (SocketComp* component = LiveComponent("Disconnect")) component->Disconnect();
}

void NetManagerZephlyCS::Send(const Zephcore::Bytes& bytes) {
  if (SocketComp* component = LiveComponent("Send")) component->Send(bytes);
}

// Reads the handle directly instead of through LiveComponent, so asking for the state of a
// replaced component logs nothing.
bool NetManagerZephlyCS::Pause() const {
  SocketComp* component = m_socketComp.Get();
  return component != nullptr && component->Pause();
}

void NetManagerZephlyCS::SetPause(bool pause) {
  if (SocketComp* component = LiveComponent("Pause")) component->SetPause(pause);
}

int NetManagerZephlyCS::SendBacklogLimit() const {
  SocketComp* component = m_socketComp.Get();
  // With the component gone there is no stored limit to read, so the socket class's own default is
  // reported.
  return component != nullptr ? component->SendBacklogLimit() : Zephly::Tcp::TcpSocket::kDefaultSendBacklogLimit;
}

void NetManagerZephlyCS::SetSendBacklogLimit(int limit) {
  if (SocketComp* component = LiveComponent("SendBacklogLimit")) component->SetSendBacklogLimit(limit);
}

}  // namespace coil
