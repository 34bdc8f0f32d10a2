/*
 * Binds each networking component type to its kClassName, the name that creation code such as
 * NetManagerCS::Create passes when it adds a component to a node.
 */
#include "net/NetComponents.h"

#include "engine/ComponentRegistry.h"
#include "net/NetWebSocketComp.h"
#include "net/NetManagerCoroutine.h"
#include "net/SocketComp.h"

namespace coil {

void RegisterNetComponents() {
  ComponentRegistry::Instance().Register<SocketComp>(SocketComp::kClassName);
  ComponentRegistry::Instance().Register<NetWebSocketComp>(NetWebSocketComp::kClassName);
  ComponentRegistry::Instance().Register<NetManagerCoroutine>(NetManagerCoroutine::kClassName);
}

}  // namespace coil
