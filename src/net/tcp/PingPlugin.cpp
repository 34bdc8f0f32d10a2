/*
 * Pings the peer of the plugin's connection and blocks the caller meanwhile; the local shared
 * pointers keep connection and socket alive during the wait.
 */
#include "net/tcp/PingPlugin.h"

#include "diag/Log.h"
#include "net/tcp/Errors.h"
#include "net/tcp/ITcpConnection.h"
#include "net/tcp/StreamSocket.h"

namespace coil::Zephly::Tcp {

void PingPlugin::PingLogic() {
  std::shared_ptr<ITcpConnection> connection = TcpConnection();
  std::shared_ptr<StreamSocket> socket = connection ? connection->Socket() : nullptr;
  if (!socket || !socket->Connected()) {
    throw Zephcore::NullReferenceError("PingPlugin.PingLogic: \"" + Name() + "\" has no connected socket");
  }
  // Stored before the status is tested, so that LastReply also shows a failed echo.
  m_lastReply = IcmpEcho::Send(socket->RemoteEndpoint().address());
  if (m_lastReply.Status == IcmpStatus::Success) {
    Ping = m_lastReply.RoundtripTime;
  } else {
    Halden::Log::Debug("PingPlugin \"" + Name() + "\": echo failed: " + m_lastReply.Error, "Net");
  }
}

}  // namespace coil::Zephly::Tcp
