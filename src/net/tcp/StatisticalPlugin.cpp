/*
 * Adds each sent message's length to a running total through one handler on the connection's send
 * event, dropping the old handler on every attach so that attaching again never counts a message
 * twice.
 */
#include "net/tcp/StatisticalPlugin.h"

#include "net/tcp/ITcpConnection.h"

namespace coil::Zephly::Tcp {

StatisticalPlugin::~StatisticalPlugin() { Unsubscribe(); }

void StatisticalPlugin::TcpConnection(const std::shared_ptr<ITcpConnection>& connection) {
  Unsubscribe();
  PluginBase::TcpConnection(connection);
  if (!connection) return;
  // A weak capture keeps the handler from holding the plugin alive.
  std::weak_ptr<StatisticalPlugin> self = weak_from_this();
  if (self.expired()) return;
  m_subscription = connection->OnSendMessage().Add([self](const Zephcore::Bytes& message) {
    // Atomic signed addition wraps instead of overflowing.
    if (auto plugin = self.lock()) plugin->HowManyBytesSend.fetch_add(static_cast<std::int32_t>(message.size()));
  });
  m_subscribedTo = connection;
}

void StatisticalPlugin::Unsubscribe() {
  if (auto previous = m_subscribedTo.lock()) previous->OnSendMessage().Remove(m_subscription);
  m_subscribedTo.reset();
  m_subscription = 0;
}

}  // namespace coil::Zephly::Tcp
