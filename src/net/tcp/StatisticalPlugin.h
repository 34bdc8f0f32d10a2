#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "net/tcp/Event.h"
#include "net/tcp/PluginBase.h"

namespace coil::Zephly::Tcp {

// Counts the bytes of every message sent through its connection (lengths
// before packing). It subscribes when it is attached and moves its
// subscription when attached elsewhere; being removed from a connection's map
// does not detach it. Must be owned by a std::shared_ptr to count.
class StatisticalPlugin : public PluginBase, public std::enable_shared_from_this<StatisticalPlugin> {
public:
  explicit StatisticalPlugin(std::string name) : PluginBase(std::move(name)) {}
  ~StatisticalPlugin() override;

  // Wraps around past the 32-bit range, as the field's width implies.
  std::atomic<std::int32_t> HowManyBytesSend{0};

  using PluginBase::TcpConnection;
  void TcpConnection(const std::shared_ptr<ITcpConnection>& connection) override;

private:
  void Unsubscribe();

  std::weak_ptr<ITcpConnection> m_subscribedTo;
  Event<>::SubscriberId m_subscription = 0;
};

}  // namespace coil::Zephly::Tcp
