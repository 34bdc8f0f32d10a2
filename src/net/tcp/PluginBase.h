#pragma once

#include <memory>
#include <string>

#include "net/tcp/IPlugin.h"

namespace coil::Zephly::Tcp {

// Holds the plugin's name and, weakly, its connection: the connection owns its
// plugins, so a strong reference back would keep both alive forever.
class PluginBase : public IPlugin {
public:
  explicit PluginBase(std::string name) : m_name(std::move(name)) {}

  const std::string& Name() const override { return m_name; }
  std::shared_ptr<ITcpConnection> TcpConnection() const override { return m_connection.lock(); }
  void TcpConnection(const std::shared_ptr<ITcpConnection>& connection) override { m_connection = connection; }

private:
  std::string m_name;
  std::weak_ptr<ITcpConnection> m_connection;
};

}  // namespace coil::Zephly::Tcp
