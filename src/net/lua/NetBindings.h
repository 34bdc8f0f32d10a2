#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Zephly::Lua {

// Declares the networking classes open to scripts: Zephly.Tcp.TcpSocket,
// Zephly.Tcp.TcpConnection, Zephly.Tcp.IPackage, Zephly.Tcp.IPlugin,
// PackageExample, NetManagerZephlyCS and NetManagerCS. Socket-level events are withheld:
// they run on I/O threads, so scripts receive network events only through
// NetManagerZephlyCS's main-thread callbacks.
void BindNet(Script::Binder& b);

void BindTcp(Script::Binder& b);
void BindNetManagerZephlyCS(Script::Binder& b);
void BindNetManagerCS(Script::Binder& b);

}  // namespace coil::Zephly::Lua
