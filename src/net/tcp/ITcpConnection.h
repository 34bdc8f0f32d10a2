#pragma once

#include <memory>
#include <string>

#include "net/tcp/IPlugin.h"
#include "net/tcp/ITcpSocket.h"

namespace coil::Zephly::Tcp {

// A TCP socket with a package that frames messages and a registry of plugins.
class ITcpConnection : public virtual ITcpSocket {
public:
  virtual BytesEvent& OnSendMessage() = 0;
  virtual SharedBytesEvent& OnReceiveMessage() = 0;

  virtual void AddPlugin(const std::shared_ptr<IPlugin>& plugin) = 0;
  virtual void RemovePlugin(const std::string& name) = 0;
  virtual bool IsPluginExist(const std::string& name) const = 0;
  virtual std::shared_ptr<IPlugin> GetPlugin(const std::string& name) const = 0;
};

}  // namespace coil::Zephly::Tcp
