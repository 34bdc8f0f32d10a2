#pragma once

#include <cstdint>
#include <string>

#include "net/tcp/IcmpEcho.h"
#include "net/tcp/PluginBase.h"

namespace coil::Zephly::Tcp {

// Measures the round trip to the connection's peer with one ICMP echo per
// PingLogic. It has no timer: its owner decides how often to call Tick.
class PingPlugin : public PluginBase {
public:
  explicit PingPlugin(std::string name) : PluginBase(std::move(name)) {}

  // Round-trip time of the last successful echo in milliseconds; 0 until one succeeds.
  std::int64_t Ping = 0;

  // Sends one echo to the connected peer and waits for it (at most
  // IcmpEcho::DefaultTimeout); a failed echo leaves Ping as it was. Fails with
  // NullReferenceError when the plugin has no connection with a connected socket.
  void PingLogic();
  void Tick() { PingLogic(); }

  // The outcome of the last echo, including why it failed.
  const IcmpReply& LastReply() const { return m_lastReply; }

private:
  IcmpReply m_lastReply;
};

}  // namespace coil::Zephly::Tcp
