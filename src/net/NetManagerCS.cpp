/*
 * Adapts the protocol client to script callbacks, with each override handing its event to one
 * slot. Instances come from Create, which first obtains the host component for the tasks. It then
 * sets the encoding, and only after that starts the delivery task on the host.
 */
#include "net/NetManagerCS.h"

#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "res/Common.h"

namespace coil {

std::shared_ptr<NetManagerCS> NetManagerCS::Create() {
  // Found by its class name, so the class must be registered first.
  ComponentRegistry::Instance().Register<NetManagerCoroutine>(NetManagerCoroutine::kClassName);
  auto* host = dynamic_cast<NetManagerCoroutine*>(
      Common::AddRUVGameObject(NetManagerCoroutine::kNodeName, NetManagerCoroutine::kClassName));
  // The cast yields null both when no component was made and when it has another type.
  if (host == nullptr) {
    throw std::runtime_error("NetManagerCS: cannot make its task host (is there an engine with \"RUV\"?)");
  }
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<NetManagerCS> manager(new NetManagerCS(*host));
  manager->SetEncodingMode(static_cast<int>(Protocol::EncodingMode::Binary));
  manager->StartPump(*host);
  return manager;
}

NetManagerCS::NetManagerCS(NetManagerCoroutine& host)
    : m_coroutineManager(&host), m_requests(Handle<Component>(&host), "NetManagerCS") {}

void NetManagerCS::ProcessMessage(const Protocol::ProtocolMessage& message) {
  m_onProcessMessage(static_cast<int>(message.type), message.id, message.route, message.data);
}

void NetManagerCS::Disconnect(int err) { m_onDisconnect(err); }

void NetManagerCS::Reset() { m_onReset(); }

}  // namespace coil
