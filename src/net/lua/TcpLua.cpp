#include "net/lua/NetBindings.h"

#include <memory>
#include <string>

#include "bind/Bind.h"
#include "net/tcp/IPackage.h"
#include "net/tcp/IPlugin.h"
#include "net/tcp/PackageExample.h"
#include "net/tcp/TcpConnection.h"
#include "net/tcp/TcpSocket.h"

namespace coil::Zephly::Lua {
namespace {

using Tcp::IPackage;
using Tcp::IPlugin;
using Tcp::TcpConnection;
using Tcp::TcpSocket;
using Zephcore::Bytes;
using Zephcore::BytesCallback;

using SendAll = void (TcpSocket::*)(const Bytes&);
using SendRange = void (TcpSocket::*)(const Bytes&, int, int);
using ConnectNumeric = void (TcpSocket::*)(const std::string&, int);

void BindPackages(Script::Binder& b) {
  b.Class<IPackage>("Zephly.Tcp.IPackage", "Turns outgoing messages into wire bytes and received bytes into messages.")
      .Method("Unpack", &IPackage::Unpack, "Calls onUnpacked(message) for each message in the bytes.",
              Script::Params{"source", "onUnpacked"})
      .Method("Pack", &IPackage::Pack, "Calls onPacked(wireBytes) with the bytes to send for the message.",
              Script::Params{"source", "onPacked"});
  b.Class<PackageExample>("PackageExample", "The pass-through package: one message per chunk, sent unchanged.")
      .Base<IPackage>()
      .Constructor([] { return std::make_shared<PackageExample>(); }, "A new pass-through package.");
}

void BindSockets(Script::Binder& b) {
  b.Class<TcpSocket>("Zephly.Tcp.TcpSocket", "An asynchronous TCP client connection; its events are not scriptable.")
      .Constructor([](int bufferSize) { return std::make_shared<TcpSocket>(bufferSize); },
                   "A socket whose send and receive buffers hold bufferSize bytes.", Script::Params{"bufferSize"})
      .Property("IsConnected", &TcpSocket::IsConnected, "Whether the socket exists and is connected.")
      .Property("SendBacklogLimit", &TcpSocket::SendBacklogLimit, &TcpSocket::SetSendBacklogLimit,
                "The most bytes that may wait to be sent (16 MiB); a send past it is refused, sending nothing.")
      .Method("Connect", static_cast<ConnectNumeric>(&TcpSocket::Connect),
              "Starts connecting to a numeric IPv4 or IPv6 address and a port.", Script::Params{"ip", "port"})
      .Method("ConnectWWW", &TcpSocket::ConnectWWW,
              "Resolves a host name (blocking) and starts connecting to its first address.",
              Script::Params{"www", "port"})
      .Method("Send", static_cast<SendAll>(&TcpSocket::Send), "Starts sending the bytes.", Script::Params{"bytes"})
      .Method("Send", static_cast<SendRange>(&TcpSocket::Send), "Starts sending length bytes from index (0-based).",
              Script::Params{"bytes", "index", "length"})
      .Method("Disconnect", &TcpSocket::Disconnect, "Shuts the connection down and closes it.")
      .Method("Dispose", &TcpSocket::Dispose, "Disconnects and releases the socket; it cannot connect again.");

  b.Class<IPlugin>("Zephly.Tcp.IPlugin", "A named watcher attached to a connection.")
      .Property("Name", &IPlugin::Name, "The plugin's name.")
      .Property(
          "TcpConnection",
          [](const IPlugin& plugin) { return std::dynamic_pointer_cast<TcpConnection>(plugin.TcpConnection()); },
          [](IPlugin& plugin, std::shared_ptr<TcpConnection> connection) { plugin.TcpConnection(connection); },
          "The connection the plugin was last added to, or nil.");

  b.Class<TcpConnection>("Zephly.Tcp.TcpConnection", "A TCP socket whose messages pass through a package.")
      .Base<TcpSocket>()
      .Constructor([](std::shared_ptr<IPackage> package) { return TcpConnection::Create(std::move(package)); },
                   "A connection that packs and unpacks through the package.", Script::Params{"package"})
      .Method("Send", static_cast<void (TcpConnection::*)(const Bytes&)>(&TcpConnection::Send),
              "Packs the message and sends the packed bytes.", Script::Params{"bytes"})
      .Method("Send", static_cast<SendRange>(&TcpSocket::Send),
              "Sends length raw bytes from index (0-based), without the package.",
              Script::Params{"bytes", "index", "length"})
      .Method("AddPlugin", &TcpConnection::AddPlugin, "Attaches a plugin under its name; a taken name is an error.",
              Script::Params{"plugin"})
      .Method("RemovePlugin", &TcpConnection::RemovePlugin, "Removes the plugin of that name, if any.",
              Script::Params{"name"})
      .Method("IsPluginExist", &TcpConnection::IsPluginExist, "Whether a plugin of that name is attached.",
              Script::Params{"name"})
      .Method("GetPlugin", &TcpConnection::GetPlugin, "The plugin of that name; an unknown name is an error.",
              Script::Params{"name"});
}

}  // namespace

void BindTcp(Script::Binder& b) {
  BindPackages(b);
  BindSockets(b);
}

}  // namespace coil::Zephly::Lua
