#include "bind/Bind.h"
#include "net/NetManagerCS.h"
#include "net/lua/NetBindings.h"
#include "net/lua/RequestOperationsLua.h"

namespace coil::Zephly::Lua {

void BindNetManagerCS(Script::Binder& b) {
  using M = NetManagerCS;
  using Client = Protocol::ProtocolClient;
  auto c = b.Class<M>("NetManagerCS", "The game-server client; its callbacks run on the main thread, once per frame.")
      .Constructor([] { return M::Create(); }, "A client whose delivery runs on \"RUV/NetCoroutine\"; binary encoding.")
      .Method("RegResetCallback", &M::RegResetCallback, "fn() when the server's Welcome opens a new session.",
              Script::Params{"cb"})
      .Method("RegProcessMessage", &M::RegProcessMessage,
              "fn(type, id, route, json) for every message received (0 request, 1 notify, 2 response, 3 push).",
              Script::Params{"cb"})
      .Method("RegDisconnect", &M::RegDisconnect, "fn(err) when the connection ends; err names the cause.",
              Script::Params{"cb"})
      .Method("Connect", &Client::Connect, "Connects to a numeric address or host name and port unless connected.",
              Script::Params{"ip", "port"})
      .Method("Request", &Client::Request,
              "Sends a request with route and data (JSON object text); fn(json) gets the response's data. "
              "Returns its id.",
              Script::Params{"route", "data", "reply"})
      .Method("Notify", &Client::Notify, "Sends a notify with route and data (JSON object text).",
              Script::Params{"route", "data"})
      .Method("Close", &Client::Close, "Ends the connection; the disconnect callback follows with 0.")
      .Method("Reset", &M::Reset, "Calls the reset callback.")
      .Method("Disconnect", &M::Disconnect, "Calls the disconnect callback with err.", Script::Params{"err"})
      .Property("IsConnected", &Client::IsConnected, "True from the server's Welcome until the connection ends.")
      .Property("EncodingMode", &Client::EncodingMode, &Client::SetEncodingMode,
                "0 JSON, 1 binary: how messages are written from the next Connect on.")
      .Property(
          "MaxFrameBody", [](const M& m) { return static_cast<double>(m.MaxFrameBody()); },
          [](M& m, double bytes) {
            m.SetMaxFrameBody(bytes < 0 ? 0 : static_cast<std::size_t>(bytes));
          },
          "The largest frame body taken from the server (1 MiB); a larger one ends the connection.")
      .Property("HandshakeTimeout", &Client::HandshakeTimeoutMilliseconds, &Client::SetHandshakeTimeoutMilliseconds,
                "Milliseconds a connect and the server's Welcome may take together (10000).");
  BindRequestOperations(c, "\"RUV/NetCoroutine\" is destroyed");
}

}  // namespace coil::Zephly::Lua
