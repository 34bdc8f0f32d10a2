#pragma once

#include <memory>
#include <string>

namespace coil::Zephly::Tcp {

class ITcpConnection;

// A named watcher attached to a connection.
class IPlugin {
public:
  virtual ~IPlugin() = default;

  virtual const std::string& Name() const = 0;
  // The connection the plugin was last added to; empty before that or once it is gone.
  virtual std::shared_ptr<ITcpConnection> TcpConnection() const = 0;
  virtual void TcpConnection(const std::shared_ptr<ITcpConnection>& connection) = 0;
};

}  // namespace coil::Zephly::Tcp
