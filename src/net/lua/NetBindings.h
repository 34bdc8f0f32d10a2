#pragma once

namespace coil::Script {
class Binder;
}

namespace coil::Zephly::Lua {

// Declares the networking classes open to scripts: Zephly.Tcp.TcpSocket,
// Zephly.Tcp.TcpConnection, Zephly.Tcp.IPackage, Zephly.Tcp.IPlugin,
// PackageExample, the HTTP client's HttpRequest, HttpResponse, HttpMethods
// and HttpRequestStates, NetManagerZephlyCS and NetManagerCS with their
// request operations, and NetWebSocket. Socket-level events are withheld:
// they run on I/O threads, so scripts receive network events only through the
// managers' and NetWebSocket's main-thread callbacks. The request operations
// hand their callbacks the engine's WebRequest, bound with the engine classes
// (coil::Lua::BindWebRequest).
void BindNet(Script::Binder& b);

void BindTcp(Script::Binder& b);
void BindHttp(Script::Binder& b);
void BindNetManagerZephlyCS(Script::Binder& b);
void BindNetWebSocket(Script::Binder& b);
void BindNetManagerCS(Script::Binder& b);

}  // namespace coil::Zephly::Lua
